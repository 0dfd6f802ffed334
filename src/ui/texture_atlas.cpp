/*
 * Packs textures into one render texture and tracks which agents show each of them. NewSubTexture
 * looks the texture up by instance id, reuses the region of the first agent listed for it or packs
 * and draws a new one, and reports the region through the callback. ReleaseSubTexture takes the
 * agent off that list and frees the region with the last one. The lists therefore act as reference
 * counts for the regions.
 */
#include "ui/texture_atlas.h"

#include <algorithm>

#include "runtime/core/debug_log.h"
#include "ui/sub_texture_agent.h"
#include "ui/texture_util.h"

TextureAtlas::TextureAtlas(int size, rt::RenderTextureFormat format, std::string name)
    : packer_(std::min(size, kMaxSide), std::min(size, kMaxSide), margin),
      atlasName_(std::move(name)) {
  const int side = std::min(size, kMaxSide);
  if (!rt::RenderTexture::SupportsRenderTextureFormat(format)) {
    format = rt::RenderTextureFormat::Default;
  }
  // The name was moved into atlasName_, so the member is used here. The side has the same cap as
  // the packer's, which keeps packed regions inside the texture.
  rt_ = std::make_shared<rt::RenderTexture>(side, side, 0, format, atlasName_);
  rt_->SetFilterMode(rt::FilterMode::Bilinear);
  rt_->SetUseMipMap(false);
  rt_->SetWrapMode(rt::TextureWrapMode::Clamp);
}

rt::Ref<rt::Texture2D> TextureAtlas::GetClearTexture() {
  static const std::shared_ptr<rt::Texture2D> clearTex =
      std::make_shared<rt::Texture2D>(2, 2, "RuntimeTextureAtlas/Clear");
  return rt::Ref<rt::Texture2D>(clearTex);
}

void TextureAtlas::NewSubTexture(SubTextureAgent* agent, const rt::Ref<rt::Texture>& subTexture,
                                 int width, int height, const OnSuccess& onSuccess) {
  if (!agent || !subTexture) {
    rt::Debug::LogWarning("NewSubTexture参数错误!");
    return;
  }
  const int side = rt_->width();
  if (width < 1 || height < 1 || width > side || height > side) {
    rt::Debug::LogError("NewSubTexture: a texture of " + std::to_string(width) + "x" +
                        std::to_string(height) + " cannot go into the atlas '" + atlasName_ +
                        "' of side " + std::to_string(side));
    return;
  }
  if (!inited_) {
    rt_->Clear(rt::Color(0.0f, 0.0f, 0.0f, 0.0f));
    inited_ = true;
  }
  const std::int64_t key = subTexture->GetInstanceID();
  auto found = referrers.find(key);
  // An empty list counts as not placed: it is left behind by a full atlas or by the last release.
  if (found != referrers.end() && !found->second.empty()) {
    const rt::RectInt shared = found->second.front()->position();
    if (onSuccess) onSuccess(*this, shared);
    found->second.push_back(agent);
    return;
  }
  // References into a std::map survive insertions, so list stays valid if the callback places
  // another texture.
  std::vector<SubTextureAgent*>& list = referrers[key];
  const rt::RectInt outer = packer_.Insert(width, height);
  if (outer.x < 0) return;
  TextureUtil::DrawTexture(rt::Ref<rt::Texture>(GetClearTexture()), RT(), outer);
  // The image is inset by 2 pixels on each side: an outer region of 64 by 32 at (0, 0) gives an
  // image of 60 by 28 at (2, 2). The border gets just the transparent draw above.
  const rt::RectInt image(outer.x + padding.x, outer.y + padding.y, outer.width - paddingSize.x,
                          outer.height - paddingSize.y);
  TextureUtil::DrawTexture(subTexture, RT(), image);
  if (onSuccess) onSuccess(*this, image);
  list.push_back(agent);
}

void TextureAtlas::ReleaseSubTexture(SubTextureAgent* agent) {
  if (!agent) {
    rt::Debug::LogError("ReleaseSubTexture参数错误! SubTextureAgent不存在!!");
    return;
  }
  const std::int64_t key = GetId(agent);
  if (key == -1) {
    rt::Debug::LogError("ReleaseSubTexture错误! 获取id失败!! " + agent->ToString());
    return;
  }
  auto found = referrers.find(key);
  if (found == referrers.end()) {
    rt::Debug::LogError("ReleaseSubTexture错误! key已经被移除!! " + agent->ToString());
    return;
  }
  std::vector<SubTextureAgent*>& list = found->second;
  auto held = std::find(list.begin(), list.end(), agent);
  if (held == list.end()) return;
  // One entry goes per call, so an agent listed twice must release twice.
  list.erase(held);
  if (list.empty()) packer_.Remove(agent->position());
}

std::int64_t TextureAtlas::GetId(const SubTextureAgent* agent) const {
  if (agent->texture()) return agent->texture()->GetInstanceID();
  // Without a texture the agent is searched for in the lists, in ascending key order.
  for (const auto& [key, list] : referrers) {
    if (std::find(list.begin(), list.end(), agent) != list.end()) return key;
  }
  return -1;
}

void TextureAtlas::Destroy() { rt::Object::DestroyImmediate(rt::Ref<rt::Object>(rt_)); }

std::size_t TextureAtlas::ReferrerCount(std::int64_t key) const {
  auto found = referrers.find(key);
  // An unknown key and an emptied list both give 0.
  return found == referrers.end() ? 0 : found->second.size();
}
