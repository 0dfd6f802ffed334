#include "runtime/render/renderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/assets/shader.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/render/mesh_filter.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/sprite_renderer.h"

namespace {

class RendererTest : public ::testing::Test {
 protected:
  rt::Player player;
  rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("drawn");
  std::shared_ptr<rt::Material> shared =
      std::make_shared<rt::Material>(rt::Shader::Find("Sprites/Default"), "shared");
};

TEST_F(RendererTest, TheOwnMaterialIsACopyMadeOnFirstAccessAndDestroyedWithTheRenderer) {
  auto renderer = object->AddComponent<rt::MeshRenderer>();
  EXPECT_FALSE(renderer->material()) << "no material to copy";
  shared->SetFloat("_Alpha", 1.0f);
  renderer->SetSharedMaterial(rt::Ref<rt::Material>(shared));
  rt::Ref<rt::Material> own = renderer->material();
  ASSERT_TRUE(own);
  EXPECT_FALSE(own == rt::Ref<rt::Material>(shared));
  EXPECT_EQ(own->name(), "shared (Instance)");
  EXPECT_TRUE(renderer->material() == own) << "made once";
  EXPECT_TRUE(renderer->sharedMaterial() == own);
  own->SetFloat("_Alpha", 0.5f);
  EXPECT_EQ(shared->GetFloat("_Alpha"), 1.0f);

  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(object));
  EXPECT_FALSE(own) << "the copy goes with its renderer";
  EXPECT_TRUE(rt::Ref<rt::Material>(shared)) << "the shared one stays";
}

TEST_F(RendererTest, ReplacingAnOwnCopyReleasesItAndACloneOwnsNothing) {
  auto renderer = object->AddComponent<rt::SpriteRenderer>();
  renderer->SetSharedMaterial(rt::Ref<rt::Material>(shared));
  rt::Ref<rt::Material> own = renderer->material();
  rt::Ref<rt::SceneObject> clone = rt::Object::Instantiate(object);
  rt::Ref<rt::SpriteRenderer> copy = clone->GetComponent<rt::SpriteRenderer>();
  EXPECT_TRUE(copy->sharedMaterial() == own);
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(clone));
  EXPECT_TRUE(own) << "the clone did not own the original's copy";
  renderer->SetSharedMaterial(rt::Ref<rt::Material>(shared));
  EXPECT_FALSE(own);
}

TEST_F(RendererTest, PropertyBlocksAreCopiedInAndOut) {
  auto renderer = object->AddComponent<rt::SpriteRenderer>();
  rt::MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block);
  EXPECT_TRUE(block.isEmpty());
  block.SetFloat("_Packed", 1.0f);
  renderer->SetPropertyBlock(block);
  block.SetFloat("_Packed", 2.0f);
  rt::MaterialPropertyBlock read;
  renderer->GetPropertyBlock(read);
  EXPECT_EQ(read.GetFloat("_Packed"), 1.0f);
}

TEST_F(RendererTest, SortingLayersAreFoundByName) {
  auto renderer = object->AddComponent<rt::SpriteRenderer>();
  EXPECT_EQ(renderer->sortingLayerName(), "Default");
  EXPECT_EQ(renderer->sortingLayerID(), 0);
  renderer->SetSortingLayerName("nowhere");
  EXPECT_EQ(renderer->sortingLayerID(), -1);
}

TEST_F(RendererTest, SpriteBoundsFollowThePivotPixelsPerUnitAndTheTransform) {
  auto texture = std::make_shared<rt::Texture2D>(150, 75);
  rt::Ref<rt::Sprite> sprite =
      rt::Sprite::Create(rt::Ref<rt::Texture2D>(texture), rt::Rect(0, 0, 150, 75), {0.0f, 0.0f});
  EXPECT_EQ(sprite->bounds().size(), rt::Vector3(1.5f, 0.75f, 0.0f));
  EXPECT_EQ(sprite->bounds().center, rt::Vector3(0.75f, 0.375f, 0.0f)) << "pivot at a corner";
  auto renderer = object->AddComponent<rt::SpriteRenderer>();
  EXPECT_EQ(renderer->bounds().size(), rt::Vector3());
  renderer->SetSprite(sprite);
  object->transform()->SetPosition({10, 0, 0});
  object->transform()->SetLocalScale({2, 2, 1});
  EXPECT_EQ(renderer->bounds().size(), rt::Vector3(3.0f, 1.5f, 0.0f));
  EXPECT_EQ(renderer->bounds().min(), rt::Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(RendererTest, MeshesKeepValidTrianglesAndTheirBounds) {
  rt::LogCapture log;
  auto filter = object->AddComponent<rt::MeshFilter>();
  auto renderer = object->AddComponent<rt::MeshRenderer>();
  rt::Ref<rt::Mesh> mesh = filter->mesh();
  mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->SetTriangles({0, 1, 4});
  mesh->SetTriangles({0, 1});
  EXPECT_EQ(mesh->triangles().size(), 6u);
  EXPECT_EQ(log.Count(rt::LogType::Error), 2u);
  mesh->RecalculateNormals();
  EXPECT_EQ(mesh->normals()[0], rt::Vector3(0, 0, -1)) << "clockwise seen from -z faces -z";
  object->transform()->SetPosition({0, 5, 0});
  EXPECT_EQ(renderer->bounds().center, rt::Vector3(0, 5, 0));
  EXPECT_EQ(renderer->bounds().size(), rt::Vector3(2, 2, 0));
}

}  // namespace
