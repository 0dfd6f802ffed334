#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/texture2d.h"
#include "runtime/math/rect_int.h"
#include "runtime/math/vector2_int.h"
#include "runtime/render/render_texture.h"
#include "ui/greedy_packer.h"

class SubTextureAgent;

// A square render texture that textures are copied into, each in a region handed out by a
// greedy packer, with a transparent border of 2 pixels around it. A texture packed again while
// some agent shows it from here is not drawn again: the new agent shares its region.
class TextureAtlas : public std::enable_shared_from_this<TextureAtlas> {
 public:
  static constexpr int margin = 2;
  static constexpr rt::Vector2Int padding{2, 2};
  static constexpr rt::Vector2Int paddingSize{4, 4};
  // The largest side an atlas gets.
  static constexpr int kMaxSide = 2048;

  // Called with the atlas and the image region when a texture was placed.
  using OnSuccess = std::function<void(TextureAtlas& atlas, const rt::RectInt& position)>;

  // A side of min(size, 2048) pixels; the format when the platform supports it, else the
  // default one. size must be at least 1 (the manager checks it).
  TextureAtlas(int size, rt::RenderTextureFormat format, std::string name);

  // Places subTexture (width by height pixels) for agent: shares the region of an agent that
  // shows the same texture, else packs and draws it. Nothing is called when the atlas is full.
  // A missing agent or texture logs a warning; a size below 1 or above the side logs an error.
  void NewSubTexture(SubTextureAgent* agent, const rt::Ref<rt::Texture>& subTexture, int width,
                     int height, const OnSuccess& onSuccess);
  // The agent lets its region go; the region returns to the packer when no agent shows it.
  void ReleaseSubTexture(SubTextureAgent* agent);
  // The sharing key of the agent: its texture's instance id, else the key of the first list
  // that holds it, else -1.
  std::int64_t GetId(const SubTextureAgent* agent) const;
  // Destroys the render texture.
  void Destroy();
  // The shared 2 by 2 texture of transparent pixels.
  static rt::Ref<rt::Texture2D> GetClearTexture();

  rt::Ref<rt::RenderTexture> RT() const { return rt::Ref<rt::RenderTexture>(rt_); }
  const std::string& atlasName() const { return atlasName_; }
  bool inited() const { return inited_; }
  const GreedyPacker& packer() const { return packer_; }
  // The agents that show a texture, by key (tests and diagnosis).
  std::size_t ReferrerCount(std::int64_t key) const;

 private:
  GreedyPacker packer_;
  bool inited_ = false;
  std::string atlasName_;
  std::shared_ptr<rt::RenderTexture> rt_;
  // Agents are compared by identity only: an agent lets go of its region before it is freed.
  std::map<std::int64_t, std::vector<SubTextureAgent*>> referrers;
};
