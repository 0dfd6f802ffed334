/*
 * Checks how textures are packed into shared atlases and how their regions are handed out, shared
 * and given back. `Pack()` sends an image and a texture through `DynamicAtlasUtil`, then fetches
 * the agent left on the image's object; the tests read the region and the atlas from that agent.
 * Agents that hold the same texture share one region, and destroying the last of them frees it for
 * another texture. Atlases come by name from a single manager, and the first request for a name
 * settles the size. The later tests cover the exchange of components and the manager's own
 * lifetime.
 */
#include "ui/texture_atlas.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/render/default_textures.h"
#include "runtime/render/mesh_filter.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/ui_components.h"
#include "ui/dynamic_atlas_util.h"
#include "ui/mesh_renderer_agent.h"
#include "ui/raw_image_agent.h"
#include "ui/texture_atlas_manager.h"

namespace {

using rt::Color32;
using rt::RectInt;

bool Same(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// An opaque texture whose every pixel differs from its neighbours and from other textures'.
std::shared_ptr<rt::Texture2D> Pattern(int width, int height, std::uint8_t seed) {
  auto texture = std::make_shared<rt::Texture2D>(width, height, "pattern" + std::to_string(seed));
  // Red holds x and green holds y, both modulo 256, so column 256 of a wide texture repeats column
  // 0. The seed in blue tells textures apart at the same coordinates.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      texture->SetPixel(
          x, y, Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), seed, 255));
  return texture;
}

// Widens an image's region by the 2 pixels of border on each side: a 20x12 image takes up 24x16 of
// the atlas. `position()` of an agent leaves this border out.
RectInt Outer(const RectInt& image) {
  return {image.x - 2, image.y - 2, image.width + 4, image.height + 4};
}

// The maximum edges are exclusive, so a region at x = 2 with width 20 covers columns 2 to 21.
bool Inside(const RectInt& r, int x, int y) {
  return x >= r.x && x < r.xMax() && y >= r.y && y < r.yMax();
}

// The fixture is built anew for each test, with the player before the log. Both exist before the
// test body creates its first object.
class TextureAtlasTest : public ::testing::Test {
 protected:
  rt::Ref<rt::RawImage> RawImage(const std::string& name) {
    return rt::SceneObject::Create(name)->AddComponent<rt::RawImage>();
  }
  // The agent is fetched after packing because packing is what attaches it. It is there even when
  // the texture was refused; then its `textureAtlas()` is empty, which the tests use to recognise
  // a refusal.
  rt::Ref<RawImageAgent> Pack(const rt::Ref<rt::RawImage>& image,
                              const std::shared_ptr<rt::Texture2D>& texture,
                              const std::string& atlas = "A", int size = 256) {
    DynamicAtlasUtil::PackTexture(image, rt::Ref<rt::Texture>(texture), atlas, size);
    return image->gameObject()->GetComponent<RawImageAgent>();
  }
  // The size given here has no effect on an atlas that already exists under the name.
  std::shared_ptr<TextureAtlas> Atlas(const std::string& name = "A") {
    return TextureAtlasManager::Instance()->GetAtlas(name, 256);
  }

  rt::Player player;
  rt::LogCapture log;
};

TEST_F(TextureAtlasTest, AnImageLandsInItsRegionWithATransparentBorderAndNothingElseChanges) {
  auto first = Pattern(20, 12, 1);
  rt::Ref<RawImageAgent> agent = Pack(RawImage("one"), first);
  ASSERT_TRUE(agent->textureAtlas());
  rt::Ref<rt::RenderTexture> atlas = agent->textureAtlas()->RT();
  EXPECT_EQ(agent->position().width, 20);
  EXPECT_EQ(agent->position().height, 12);
  // Overwriting the whole atlas, the first image included, makes any later write visible: a pixel
  // that is no longer the marker was touched by the second packing.
  const Color32 marker(9, 9, 9, 9);
  std::fill(atlas->pixels().begin(), atlas->pixels().end(), marker);

  auto second = Pattern(30, 7, 2);
  rt::Ref<rt::RawImage> image = RawImage("two");
  rt::Ref<RawImageAgent> next = Pack(image, second);
  const RectInt region = next->position();
  const RectInt outer = Outer(region);
  for (int y = 0; y < atlas->height(); ++y) {
    for (int x = 0; x < atlas->width(); ++x) {
      // The region is tested before the outer rectangle because it lies within it; the other way
      // round, image pixels would be expected to be transparent. Subtracting the region's origin
      // turns atlas coordinates into texture coordinates.
      const Color32 want = Inside(region, x, y)  ? second->GetPixel(x - region.x, y - region.y)
                           : Inside(outer, x, y) ? Color32(0, 0, 0, 0)
                                                 : marker;
      ASSERT_TRUE(Same(atlas->GetPixel(x, y), want)) << x << "," << y;
    }
  }
  EXPECT_TRUE(image->texture() == rt::Ref<rt::Texture>(atlas));
  // The UV rectangle is the region divided by the atlas side, the same for both axes as the atlas
  // is square. With a side of 256, the width of 30 becomes 0.1171875, without rounding.
  const float side = static_cast<float>(atlas->width());
  EXPECT_EQ(image->uvRect(),
            rt::Rect(region.x / side, region.y / side, region.width / side, region.height / side));
}

TEST_F(TextureAtlasTest, ATexturePackedTwiceIsDrawnOnceAndItsRegionFreedByTheLastHolder) {
  auto texture = Pattern(16, 16, 3);
  rt::Ref<rt::RawImage> a = RawImage("a");
  rt::Ref<RawImageAgent> first = Pack(a, texture);
  rt::Ref<rt::RenderTexture> atlas = first->textureAtlas()->RT();
  const RectInt region = first->position();
  // Changes the region's first pixel, which the pattern had set to (0, 0, 3, 255). If the second
  // packing copied the texture again, this value would be lost.
  atlas->pixels()[region.y * atlas->width() + region.x] = Color32(1, 2, 3, 4);

  rt::Ref<RawImageAgent> second = Pack(RawImage("b"), texture);
  EXPECT_EQ(second->position(), region);
  EXPECT_TRUE(Same(atlas->GetPixel(region.x, region.y), Color32(1, 2, 3, 4))) << "not drawn again";
  // Regions are counted by the texture's instance id, so two images showing one texture are two
  // referrers of one key.
  const std::int64_t key = texture->GetInstanceID();
  EXPECT_EQ(Atlas()->ReferrerCount(key), 2u);

  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(first));
  EXPECT_EQ(Atlas()->ReferrerCount(key), 1u);
  // A texture of the same size is the strictest probe: it would fit the region exactly, so landing
  // elsewhere shows that the remaining referrer still holds it.
  EXPECT_NE(Pack(RawImage("c"), Pattern(16, 16, 4))->position(), region) << "still held";
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(second));
  EXPECT_EQ(Pack(RawImage("d"), Pattern(16, 16, 5))->position(), region) << "reused once free";
  EXPECT_EQ(log.Count(rt::LogType::Error), 0u);
}

// The holder's agent outlives its texture and keeps the region, so the new texture has to get one
// of its own.
TEST_F(TextureAtlasTest, ANewTextureNeverSharesTheRegionOfADestroyedOne) {
  auto gone = Pattern(8, 8, 6);
  rt::Ref<RawImageAgent> holder = Pack(RawImage("holder"), gone);
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(gone));
  // Drops this test's last reference, so the new texture may be given the same address. Telling
  // textures apart by address could then mistake it for the old one.
  gone.reset();
  auto fresh = Pattern(8, 8, 7);
  rt::Ref<RawImageAgent> agent = Pack(RawImage("fresh"), fresh);
  EXPECT_NE(agent->position(), holder->position());
  rt::Ref<rt::RenderTexture> atlas = agent->textureAtlas()->RT();
  // The two patterns differ in blue, 7 against 6, so this pixel shows that the new texture was
  // really drawn.
  EXPECT_TRUE(
      Same(atlas->GetPixel(agent->position().x, agent->position().y), fresh->GetPixel(0, 0)));
}

TEST_F(TextureAtlasTest, PackingAnotherTextureOnTheSameImageFreesTheFirstRegion) {
  rt::Ref<rt::RawImage> image = RawImage("image");
  rt::Ref<RawImageAgent> agent = Pack(image, Pattern(10, 10, 8));
  const RectInt first = agent->position();
  Pack(image, Pattern(40, 40, 9));
  // `agent` comes from the first packing and now reports the second region: an image keeps one
  // agent, which moves on to the new texture. The freed 10x10 region then goes to the next texture
  // of that size.
  EXPECT_NE(agent->position(), first);
  EXPECT_EQ(Pack(RawImage("other"), Pattern(10, 10, 10))->position(), first);
}

// The fixed seed repeats the same sizes from run to run. The images are not destroyed in the loop,
// so regions stay taken and the atlas fills up.
TEST_F(TextureAtlasTest, RegionsNeverOverlapAndStayInsideTheAtlas) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> side(1, 40);
  std::vector<RectInt> outers;
  for (int i = 0; i < 60; ++i) {
    rt::Ref<RawImageAgent> agent = Pack(RawImage("r"), Pattern(side(random), side(random), 11));
    // A texture that finds no room leaves its agent without an atlas and has no region to compare.
    // A smaller one may still fit later, so the loop goes on.
    if (!agent->textureAtlas()) continue;
    const RectInt outer = Outer(agent->position());
    EXPECT_TRUE(outer.x >= 0 && outer.y >= 0 && outer.xMax() <= 256 && outer.yMax() <= 256);
    for (const RectInt& other : outers) {
      // Two rectangles are apart if one ends before the other begins on either axis. Equal edges
      // count as apart since the maximum is exclusive, so borders may touch.
      const bool apart = outer.xMax() <= other.x || other.xMax() <= outer.x ||
                         outer.yMax() <= other.y || other.yMax() <= outer.y;
      ASSERT_TRUE(apart) << outer.x << "," << outer.y << " meets " << other.x << "," << other.y;
    }
    outers.push_back(outer);
  }
  // Keeps the loop from passing with hardly any region compared. Even the largest outer size, 40 +
  // 4 = 44, would go 5 by 5 = 25 times into 256.
  EXPECT_GT(outers.size(), 20u);
}

TEST_F(TextureAtlasTest, TheSideIsCappedAt2048AndFixedByTheFirstRequest) {
  rt::Ref<rt::RawImage> image = RawImage("wide");
  auto wide = Pattern(2045, 10, 12);
  rt::Ref<RawImageAgent> agent = Pack(image, wide, "big", 4096);
  // Asking for 512 after the request for 4096 returns the existing atlas, whose side was capped at
  // 2048. A texture 2044 wide needs 2044 + 4 = 2048 and just fits, one pixel less than the refused
  // one.
  std::shared_ptr<TextureAtlas> atlas = TextureAtlasManager::Instance()->GetAtlas("big", 512);
  EXPECT_EQ(atlas->RT()->width(), 2048);
  EXPECT_FALSE(agent->textureAtlas()) << "2045 + 4 does not fit in 2048";
  EXPECT_TRUE(image->texture() == rt::Ref<rt::Texture>(wide)) << "it shows the texture itself";
  EXPECT_EQ(image->uvRect(), rt::Rect(0, 0, 1, 1));
  EXPECT_TRUE(Pack(RawImage("fits"), Pattern(2044, 10, 13), "big", 512)->textureAtlas());
}

TEST_F(TextureAtlasTest, SizesTheAtlasCannotTakeAreRefusedWithALogLine) {
  rt::Ref<RawImageAgent> tooBig = Pack(RawImage("big"), Pattern(300, 4, 14));
  EXPECT_FALSE(tooBig->textureAtlas());
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "300x4"));
  rt::Ref<RawImageAgent> noAtlas = Pack(RawImage("zero"), Pattern(4, 4, 15), "Z", 0);
  EXPECT_FALSE(noAtlas->textureAtlas());
  EXPECT_FALSE(TextureAtlasManager::Instance()->GetAtlas("Z", 0));
  // The total spans the three refusals: the 300x4 texture, the packing into "Z" and the direct
  // request for "Z". A further line from one of them would break it.
  EXPECT_EQ(log.Count(rt::LogType::Error), 3u);
}

TEST_F(TextureAtlasTest, ASpriteRendererBecomesAMeshQuadOfItsTexturesRegion) {
  rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("sprite");
  rt::Ref<rt::SpriteRenderer> sprite = object->AddComponent<rt::SpriteRenderer>();
  sprite->SetSortingLayerName("UI");
  sprite->SetSortingOrder(7);
  // The sprite renderer is destroyed within the call, without waiting for a frame, so its sorting
  // layer and order have to be carried over to the mesh renderer.
  rt::Ref<rt::Component> changed = DynamicAtlasUtil::ChangeComponent(sprite);
  auto* renderer = dynamic_cast<rt::MeshRenderer*>(changed.get());
  ASSERT_TRUE(renderer);
  EXPECT_FALSE(sprite);
  EXPECT_EQ(renderer->sortingLayerName(), "UI");
  EXPECT_EQ(renderer->sortingOrder(), 7);

  DynamicAtlasUtil::PackTexture(changed, rt::Ref<rt::Texture>(Pattern(50, 20, 16)), "A", 256);
  rt::Ref<MeshRendererAgent> agent = object->GetComponent<MeshRendererAgent>();
  ASSERT_TRUE(agent && agent->textureAtlas());
  const rt::Ref<rt::Mesh> mesh = object->GetComponent<rt::MeshFilter>()->sharedMesh();
  // The quad is centred on the object at 100 pixels per unit: 50x20 pixels become 0.5 by 0.2,
  // hence ±0.25 and ±0.1. The corners run lower left, upper left, upper right, lower right, and
  // the UVs must follow the same order.
  EXPECT_EQ(mesh->vertices(),
            (std::vector<rt::Vector3>{
                {-0.25f, -0.1f, 0}, {-0.25f, 0.1f, 0}, {0.25f, 0.1f, 0}, {0.25f, -0.1f, 0}}));
  const rt::Rect uv = agent->uvRect;
  EXPECT_EQ(mesh->uv(), (std::vector<rt::Vector2>{{uv.xMin(), uv.yMin()},
                                                  {uv.xMin(), uv.yMax()},
                                                  {uv.xMax(), uv.yMax()},
                                                  {uv.xMax(), uv.yMin()}}));
  EXPECT_EQ(uv.x, agent->position().x / 256.0f);
  // Both triangles share the diagonal from corner 0 to corner 2.
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
  EXPECT_TRUE(renderer->sharedMaterial()->GetTexture("_MainTex") ==
              rt::Ref<rt::Texture>(agent->textureAtlas()->RT()));
  EXPECT_EQ(renderer->sharedMaterial()->shader()->name(), "Sprites/Default");
  EXPECT_THROW(agent->GetSize(), std::logic_error);
  // The handle is taken before the agent goes; it turns false once the object behind it is
  // destroyed.
  rt::Ref<rt::Material> material = renderer->sharedMaterial();
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(agent));
  EXPECT_FALSE(material) << "the agent's material goes with it";
}

TEST_F(TextureAtlasTest, ComponentsAreChangedRestoredOrRefusedByKind) {
  rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("ui");
  rt::Ref<rt::Image> image = object->AddComponent<rt::Image>();
  image->SetColor(rt::Color(1, 0, 0, 0.5f));
  // The colour moves over to the new component, while the texture starts as the default black one
  // until something is packed.
  rt::Ref<rt::Component> raw = DynamicAtlasUtil::ChangeComponent(image);
  auto* rawImage = dynamic_cast<rt::RawImage*>(raw.get());
  ASSERT_TRUE(rawImage);
  EXPECT_FALSE(object->GetComponent<rt::Image>());
  EXPECT_EQ(rawImage->color(), rt::Color(1, 0, 0, 0.5f));
  EXPECT_TRUE(rawImage->texture() == rt::Ref<rt::Texture>(rt::DefaultTextures::black()));

  rt::Ref<rt::Component> restored = DynamicAtlasUtil::RestoreComponent(raw);
  EXPECT_TRUE(dynamic_cast<rt::Image*>(restored.get()));
  EXPECT_FALSE(DynamicAtlasUtil::RestoreComponent({}));

  rt::Ref<rt::Text> text = rt::SceneObject::Create("t")->AddComponent<rt::Text>();
  // A text component and an empty reference are both refused. The component's kind is what the
  // error names, although the texture is empty as well.
  for (const rt::Ref<rt::Component>& bad :
       {rt::Ref<rt::Component>(text), rt::Ref<rt::Component>()}) {
    // Caught by hand because the message is checked too: it ends in the type's name, or in nothing
    // for an empty reference. `ADD_FAILURE` covers a call that does not throw.
    try {
      DynamicAtlasUtil::PackTexture(bad, {}, "A", 256);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), bad ? "PackTexture => Unsupported Component Type:Text"
                                           : "PackTexture => Unsupported Component Type:");
    }
  }
  EXPECT_THROW(DynamicAtlasUtil::ChangeComponent(text), std::invalid_argument);
}

TEST_F(TextureAtlasTest, OneManagerPerRunOwnsTheAtlasesRenderTextures) {
  rt::Ref<TextureAtlasManager> manager = TextureAtlasManager::Instance();
  EXPECT_TRUE(TextureAtlasManager::Instance() == manager);
  EXPECT_EQ(manager->gameObject()->name(), "TextureAtlasManager");
  rt::Ref<TextureAtlasManager> extra =
      rt::SceneObject::Create("extra")->AddComponent<TextureAtlasManager>();
  // The second manager is gone after this step, and the first stays the instance.
  player.Step(0.0f);
  EXPECT_FALSE(extra);
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "TextureAtlasManager已存在，请勿重复创建!"));

  rt::Ref<RawImageAgent> agent = Pack(RawImage("held"), Pattern(4, 4, 17));
  rt::Ref<rt::RenderTexture> atlas = agent->textureAtlas()->RT();
  // Destroying the manager's object takes the render texture with it, and the agent then reports
  // no atlas. The agent is destroyed afterwards to show that it can go when there is no atlas left
  // to give its region back to.
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(manager->gameObject()));
  EXPECT_FALSE(atlas);
  EXPECT_FALSE(agent->textureAtlas());
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(agent));
  EXPECT_FALSE(TextureAtlasManager::Instance() == manager);
}

TEST_F(TextureAtlasTest, PackingNoTextureRemovesTheAgent) {
  rt::Ref<rt::RawImage> image = RawImage("empty");
  rt::Ref<RawImageAgent> agent = Pack(image, Pattern(4, 4, 18));
  // Called on the agent itself with an empty texture. By the end of the next step the agent is
  // gone, and nothing has been counted under id 0.
  agent->PackTexture({}, "A", 256);
  player.Step(0.0f);
  EXPECT_FALSE(agent);
  EXPECT_TRUE(Atlas()->ReferrerCount(0) == 0u);
}

}  // namespace
