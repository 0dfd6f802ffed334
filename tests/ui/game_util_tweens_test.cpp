#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/camera.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/player.h"
#include "runtime/core/transform.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/tween/tweens.h"
#include "ui/game_util.h"

namespace {

using Quillory::GameUtil;
using rt::Vector3;

class GameUtilTweensTest : public ::testing::Test {
 protected:
  GameUtilTweensTest() { rt::Tweens::Attach(player); }
  void Frames(int count, float seconds = 0.05f) {
    for (int i = 0; i < count; ++i) player.Step(seconds);
  }
  rt::Player player;
  rt::LogCapture log;
  rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("thing");
};

TEST_F(GameUtilTweensTest, ParabolaPassesItsArcAndLandsWithItsVelocity) {
  std::vector<Vector3> landed;
  auto tween = GameUtil::DoParabolaMove(object, {0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f},
                                        [&](const Vector3& v) { landed.push_back(v); });
  ASSERT_TRUE(tween);
  Frames(1, 0.0f);
  EXPECT_FLOAT_EQ(tween->Duration(), 0.5f) << "distance 8.66 / 25 is below the floor";
  Frames(5);
  const Vector3 middle = object->transform()->position();
  EXPECT_NEAR(middle.x, 7.5f, 1e-4f);
  EXPECT_NEAR(middle.y, 5.625f, 1e-4f);
  EXPECT_NEAR(middle.z, -2.5f, 1e-4f);
  Frames(5);
  EXPECT_EQ(object->transform()->position(), (Vector3{10.0f, 0.0f, 0.0f}));
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_NEAR(landed[0].x, 5.0f, 1e-4f);
  EXPECT_NEAR(landed[0].y, -5.0f + 12.5f - 25.0f * 0.5f, 1e-4f);
  EXPECT_NEAR(landed[0].z, 5.0f, 1e-4f);
}

TEST_F(GameUtilTweensTest, ParabolaOfSomethingElseLogsAndCallsBackWithZero) {
  auto material = std::make_shared<rt::Material>(rt::Ref<rt::Shader>(), "m");
  for (const rt::Ref<rt::Object>& obj : {rt::Ref<rt::Object>(material), rt::Ref<rt::Object>()}) {
    std::vector<Vector3> got;
    EXPECT_FALSE(GameUtil::DoParabolaMove(obj, {}, {1.0f, 0.0f, 0.0f},
                                          [&](const Vector3& v) { got.push_back(v); }));
    EXPECT_EQ(got, (std::vector<Vector3>{Vector3::zero()}));
  }
  EXPECT_EQ(log.Count(rt::LogType::Error), 2u);
}

TEST_F(GameUtilTweensTest, ADestroyedParabolaObjectStopsTheMoveWithoutLanding) {
  bool landed = false;
  GameUtil::DoParabolaMove(object, {}, {10.0f, 0.0f, 0.0f}, [&](const Vector3&) { landed = true; });
  Frames(2);
  rt::Object::Destroy(object);
  Frames(20);
  EXPECT_FALSE(landed);
  EXPECT_EQ(rt::Tweens::ActiveCount(), 0);
}

TEST_F(GameUtilTweensTest, FadePicksTheFadeForWhatItIsGiven) {
  auto image_object = rt::SceneObject::Create("img");
  rt::Ref<rt::Image> image = image_object->AddComponent<rt::Image>();
  auto text_object = rt::SceneObject::Create("txt");
  rt::Ref<rt::Text> text = text_object->AddComponent<rt::Text>();
  auto sprite_object = rt::SceneObject::Create("spr");
  rt::Ref<rt::SpriteRenderer> sprite = sprite_object->AddComponent<rt::SpriteRenderer>();
  auto material = std::make_shared<rt::Material>(rt::Ref<rt::Shader>(), "m");
  material->SetColor("_Color", rt::Color::white());
  auto bare = rt::SceneObject::Create("bare");

  struct Case {
    rt::Ref<rt::Object> given;
    std::function<float()> alpha;
  };
  const std::vector<Case> cases = {
      {image, [&] { return image->color().a; }},
      {text_object, [&] { return text->color().a; }},
      {sprite_object->transform(), [&] { return sprite->color().a; }},
      {sprite, [&] { return sprite->color().a; }},
      {rt::Ref<rt::Object>(material), [&] { return material->GetColor("_Color").a; }},
  };
  for (const Case& c : cases) EXPECT_TRUE(GameUtil::DoFade(c.given, 0.0f, 0.5f));
  Frames(10);
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_FLOAT_EQ(cases[i].alpha(), 0.0f) << i;

  EXPECT_FALSE(GameUtil::DoFade(bare, 0.0f, 0.5f));
  EXPECT_FALSE(GameUtil::DoFade(rt::Ref<rt::Object>(), 0.0f, 0.5f));
  EXPECT_EQ(log.Messages(rt::LogType::Error),
            (std::vector<std::string>{"Graphic or Renderer or Material is required!!! bare"}));
}

TEST_F(GameUtilTweensTest, FadeRungsOfCanvasGroupsAndBareRectangles) {
  // An image's object with a canvas group fades the group; the image given itself fades itself.
  auto panel = rt::SceneObject::Create("panel");
  rt::Ref<rt::Image> image = panel->AddComponent<rt::Image>();
  rt::Ref<rt::CanvasGroup> group = panel->AddComponent<rt::CanvasGroup>();
  auto grouped = rt::SceneObject::Create("grouped");
  rt::Ref<rt::CanvasGroup> only = grouped->AddComponent<rt::CanvasGroup>();
  auto bareRect = rt::SceneObject::Create("rect");
  bareRect->AddComponent<rt::RectTransform>();

  EXPECT_TRUE(GameUtil::DoFade(panel, 0.0f, 0.5f));
  EXPECT_TRUE(GameUtil::DoFade(image, 0.5f, 0.5f));
  EXPECT_TRUE(GameUtil::DoFade(only, 0.25f, 0.5f));
  auto rectFade = GameUtil::DoFade(bareRect->transform(), 0.0f, 1.0f);
  ASSERT_TRUE(rectFade);
  rectFade->SetEase(rt::Ease::Linear);
  rt::Ref<rt::CanvasGroup> added = bareRect->GetComponent<rt::CanvasGroup>();
  ASSERT_TRUE(added);
  Frames(10);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(image->color().a, 0.5f);
  EXPECT_FLOAT_EQ(only->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(added->alpha(), 0.5f) << "from 1, halfway";
  EXPECT_TRUE(log.Messages(rt::LogType::Error).empty());
}

TEST_F(GameUtilTweensTest, CanvasGroupFadesAndTheirCallbacks) {
  rt::Ref<rt::CanvasGroup> group = object->AddComponent<rt::CanvasGroup>();
  int done = 0;
  auto first = GameUtil::DoCanvasGroupFade(group, 0.5f, 0.25f);
  ASSERT_TRUE(first);
  Frames(5);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  EXPECT_TRUE(GameUtil::DoFadeCanvasGroup(object, 0.0f, 0.25f, [&] { ++done; }));
  Frames(5);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_EQ(done, 1);

  auto child = rt::SceneObject::Create("child");
  child->transform()->SetParent(object->transform());
  EXPECT_FALSE(GameUtil::DoFadeCanvasGroup(child, 0.0f, 0.25f, [&] { ++done; }))
      << "only the object's own group";
  EXPECT_FALSE(GameUtil::DoFadeCanvasGroup(nullptr, 0.0f, 0.25f, nullptr));
  EXPECT_FALSE(GameUtil::DoCanvasGroupFade(nullptr, 0.0f, 0.25f));
  EXPECT_EQ(done, 1);
}

TEST_F(GameUtilTweensTest, LookAtCameraPitchesTowardsTheCameraAtEyeHeight) {
  EXPECT_FALSE(GameUtil::DoLookAtCamera(object->transform(), 0.5f, nullptr)) << "no main camera";
  auto cameraObject = rt::SceneObject::Create("camera");
  cameraObject->SetTag(rt::Camera::kMainCameraTag);
  cameraObject->AddComponent<rt::Camera>();
  cameraObject->transform()->SetPosition({7.0f, 30.0f, 15.0f});
  object->transform()->SetPosition({0.0f, 0.0f, 5.0f});
  int done = 0;
  ASSERT_TRUE(GameUtil::DoLookAtCamera(object->transform(), 0.5f, [&] { ++done; }));
  Frames(12);
  // The point (7, 1.6, 15) - (0, 0, 5), seen from (0, 0, 5) with x left out: up 1.6 over 5.
  const Vector3 angles = object->transform()->eulerAngles();
  EXPECT_NEAR(angles.x, 360.0f - std::atan2(1.6f, 5.0f) * 180.0f / 3.14159265f, 1e-2f);
  EXPECT_NEAR(angles.y, 0.0f, 1e-3f);
  EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
  EXPECT_EQ(done, 1);
}

TEST_F(GameUtilTweensTest, FadeReachesRenderersThroughTheirOwnMaterials) {
  // A renderer whose shared material holds only the given property.
  auto renderer_with = [](const char* name, const char* property) {
    auto go = rt::SceneObject::Create(name);
    auto renderer = go->AddComponent<rt::MeshRenderer>();
    auto shared = std::make_shared<rt::Material>(rt::Shader::Find("Standard"), name);
    if (property) shared->SetColor(property, rt::Color(0.2f, 0.4f, 0.6f, 1.0f));
    renderer->SetSharedMaterial(rt::Ref<rt::Material>(shared));
    return std::pair{renderer, shared};
  };
  auto [main, main_shared] = renderer_with("main", "_Color");
  auto [tint, tint_shared] = renderer_with("tint", "_TintColor");
  auto [plain, plain_shared] = renderer_with("plain", nullptr);
  auto [on_object, object_shared] = renderer_with("object", "_Color");
  auto skinned_root = rt::SceneObject::Create("character");
  auto body = rt::SceneObject::Create("body");
  body->transform()->SetParent(skinned_root->transform());
  auto skinned = body->AddComponent<rt::SkinnedMeshRenderer>();
  auto skin = std::make_shared<rt::Material>(rt::Shader::Find("Standard"), "skin");
  skin->SetColor("Alpha", rt::Color::white());
  skinned->SetSharedMaterial(rt::Ref<rt::Material>(skin));

  struct Case {
    rt::Ref<rt::Object> given;
    rt::Ref<rt::Renderer> renderer;
    const char* property;
  };
  const std::vector<Case> cases = {
      {main, main, "_Color"},           {tint, tint, "_TintColor"},
      {plain, plain, "_Color"},         {on_object->gameObject(), on_object, "_Color"},
      {skinned_root, skinned, "Alpha"},
  };
  for (const Case& c : cases) EXPECT_TRUE(GameUtil::DoFade(c.given, 0.25f, 0.5f));
  Frames(10);
  for (const Case& c : cases) {
    const rt::Color color = c.renderer->sharedMaterial()->GetColor(c.property);
    EXPECT_FLOAT_EQ(color.a, 0.25f) << c.renderer->name();
    EXPECT_NE(c.renderer->sharedMaterial()->name().find("(Instance)"), std::string::npos)
        << "the renderer's own copy fades";
  }
  EXPECT_FLOAT_EQ(tint->sharedMaterial()->GetColor("_TintColor").g, 0.4f) << "colour kept";
  EXPECT_FLOAT_EQ(main_shared->GetColor("_Color").a, 1.0f) << "the shared material is untouched";
  EXPECT_EQ(log.Count(rt::LogType::Error), 0u);
}

TEST_F(GameUtilTweensTest, FloatAndColourTweensUseTheFirstRenderersOwnMaterial) {
  auto child = rt::SceneObject::Create("child");
  child->transform()->SetParent(object->transform());
  auto renderer = child->AddComponent<rt::MeshRenderer>();
  EXPECT_FALSE(GameUtil::DoFloat(object, "_Progress", 1.0f, 0.5f)) << "no material yet";
  auto shared = std::make_shared<rt::Material>(rt::Shader::Find("Standard"), "m");
  renderer->SetSharedMaterial(rt::Ref<rt::Material>(shared));
  ASSERT_TRUE(GameUtil::DoFloat(object, "_Progress", 1.0f, 0.5f));
  ASSERT_TRUE(GameUtil::DoColor(object, rt::Color::red(), 0.5f));
  Frames(10);
  EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_Progress"), 1.0f);
  EXPECT_EQ(renderer->sharedMaterial()->GetColor("_Color"), rt::Color::red());
  EXPECT_EQ(shared->GetFloat("_Progress"), 0.0f);
  EXPECT_FALSE(GameUtil::DoFloat(rt::SceneObject::Create("empty"), "_Progress", 1.0f, 0.5f));
}

TEST_F(GameUtilTweensTest, LocalRotateZTurnsBackThroughHalfway) {
  object->transform()->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
  auto tween = GameUtil::DoLocalRotateZ(object->transform(), 10.0f, 1.0f);
  ASSERT_TRUE(tween);
  tween->SetEase(rt::Ease::Linear);
  Frames(10);
  EXPECT_NEAR(object->transform()->localEulerAngles().z, 180.0f, 0.01f);
  auto material = std::make_shared<rt::Material>(rt::Ref<rt::Shader>(), "m");
  EXPECT_FALSE(GameUtil::DoLocalRotateZ(rt::Ref<rt::Object>(material), 1.0f, 1.0f));
}

TEST_F(GameUtilTweensTest, KillFirstFormsCancelTheEarlierTweenWithoutItsCallback) {
  rt::Ref<rt::Image> image = object->AddComponent<rt::Image>();
  auto first = GameUtil::ImageDoFade(image, 0.0f, 1.0f);
  bool first_completed = false;
  first->OnComplete([&] { first_completed = true; });
  Frames(2);
  GameUtil::ImageDoFade(image, 1.0f, 0.2f);
  EXPECT_FALSE(first->IsActive());
  Frames(10);
  EXPECT_FALSE(first_completed);
  EXPECT_FLOAT_EQ(image->color().a, 1.0f);
}

TEST_F(GameUtilTweensTest, KillTweenFindsTheExactTarget) {
  bool completed = false;
  GameUtil::DoLocalMoveX(object->transform(), 5.0f, 1.0f, [&] { completed = true; });
  GameUtil::KillTween(object);
  EXPECT_EQ(rt::Tweens::ActiveCount(), 1) << "the tween targets the transform, not the object";
  GameUtil::KillTween(object->transform());
  EXPECT_EQ(rt::Tweens::ActiveCount(), 0);
  Frames(30);
  EXPECT_FALSE(completed);
}

TEST_F(GameUtilTweensTest, MoveLocalXMovesTheWorldX) {
  auto parent = rt::SceneObject::Create("parent");
  parent->transform()->SetPosition({100.0f, 0.0f, 0.0f});
  object->transform()->SetParent(parent->transform(), false);
  GameUtil::DoMoveLocalX(object->transform(), 0.0f, 0.5f, rt::Ease::Linear, 1,
                         rt::LoopType::Restart);
  Frames(10);
  EXPECT_NEAR(object->transform()->position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(object->transform()->localPosition().x, -100.0f, 1e-4f);
}

TEST_F(GameUtilTweensTest, SizeDeltaTakesItsEaseAndScaleWaitsItsDelay) {
  rt::Ref<rt::RectTransform> rect = object->AddComponent<rt::RectTransform>();
  EXPECT_FALSE(GameUtil::DoSizeDelta(nullptr, {}, 1.0f, rt::Ease::Linear, nullptr));
  rect->SetSizeDelta({0.0f, 0.0f});
  GameUtil::DoSizeDelta(rect, {100.0f, 0.0f}, 1.0f, rt::Ease::InQuad, nullptr);
  auto scaled = rt::SceneObject::Create("scaled");
  GameUtil::DoScale(scaled, {3.0f, 3.0f, 3.0f}, 0.5f, nullptr, 0.5f);
  Frames(9);
  EXPECT_EQ(scaled->transform()->localScale(), Vector3::one());
  Frames(1);
  EXPECT_NEAR(rect->sizeDelta().x, 25.0f, 1e-3f);
  Frames(11);
  EXPECT_EQ(scaled->transform()->localScale(), (Vector3{3.0f, 3.0f, 3.0f}));
}

TEST_F(GameUtilTweensTest, FillRunsUpdateAndCompleteCallbacks) {
  rt::Ref<rt::Image> image = object->AddComponent<rt::Image>();
  int updates = 0;
  int completions = 0;
  GameUtil::DoFill(
      image, 0.0f, 0.2f, [&] { ++updates; }, [&] { ++completions; });
  Frames(10);
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
}

}  // namespace
