// The screen effects in the composed host: scene files name them, and the host's gray pass
// draws a main camera's image gray.

#include <gtest/gtest.h>

#include <string>

#include "app/composition.h"
#include "runtime/core/camera.h"
#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/render/camera_rendering.h"
#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"
#include "ui/effect_extension.h"

namespace {

TEST(PostEffectsHostTest, TheHostAddsTheEffectsByNameAndDrawsGray) {
  rt::Player player;
  Quillory::RegisterHostTypes();
  auto holder = rt::SceneObject::Create("holder");
  for (const char* name : {"XEffect.tools.CircleWipe", "XEffect.tools.CircleWipeCircle",
                           "XEffect.tools.DissolveWipe", "XEffect.tools.GrayEffect",
                           "XEffect.tools.BlurEffect"}) {
    SCOPED_TRACE(name);
    const rt::TypeInfo* type = rt::TypeRegistry::Global().Find(std::string(name));
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(rt::ComponentAdders::AddTo(*holder, type->cpp_type()));
  }
  rt::Object::DestroyImmediate(rt::Ref<rt::Object>(holder));

  rt::Screen::SetSize(4, 4);
  auto camera_object = rt::SceneObject::Create("Main Camera");
  camera_object->SetTag(rt::Camera::kMainCameraTag);
  auto camera = camera_object->AddComponent<rt::Camera>();
  rt::CameraRendering::SetScenePainter([](const rt::Camera&, rt::RenderTexture& image) {
    for (auto& pixel : image.pixels()) pixel = rt::Color32(255, 0, 0, 255);
  });
  Tessary::EffectExtension::AddGrayEffect();
  for (int i = 0; i < 30; ++i) player.Step(0.25f);
  rt::CameraRendering::Render(*camera);
  const rt::Color32 pixel = rt::CameraRendering::Screen()->GetPixel(1, 1);
  EXPECT_EQ(pixel.g, pixel.b);
  EXPECT_LT(pixel.r, 100);
  rt::CameraRendering::SetScenePainter({});
}

}  // namespace
