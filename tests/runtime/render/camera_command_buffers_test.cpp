#include "runtime/render/camera_command_buffers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/render/camera_rendering.h"
#include "runtime/render/mesh_renderer.h"

namespace {

using rt::CameraEvent;
using rt::CameraCommandBuffers;
using rt::CommandBuffer;

// Records what the painted image looked like to an image hook.
class ImageProbe : public rt::CameraHook {
 public:
  rt::Color32 seen;

 protected:
  void OnRenderImage(const rt::Ref<rt::RenderTexture>& source,
                     const rt::Ref<rt::RenderTexture>& destination) override {
    seen = source->GetPixel(0, 0);
    CameraHook::OnRenderImage(source, destination);
  }
};

class CameraCommandBuffersTest : public ::testing::Test {
 protected:
  CameraCommandBuffersTest() { rt::Screen::SetSize(4, 4); }
  ~CameraCommandBuffersTest() override { rt::CameraRendering::SetScenePainter({}); }

  rt::Player player;
  rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("camera");
  rt::Ref<rt::Camera> camera = object->AddComponent<rt::Camera>();
};

TEST_F(CameraCommandBuffersTest, AttachedBuffersRunInOrderAtTheirStage) {
  rt::CameraRendering::SetScenePainter([](const rt::Camera&, rt::RenderTexture& image) {
    image.Clear(rt::Color(1, 0, 0, 1));
  });
  auto probe = object->AddComponent<ImageProbe>();
  auto renderer = rt::SceneObject::Create("mesh")->AddComponent<rt::SkinnedMeshRenderer>();
  auto depth = std::make_shared<CommandBuffer>();
  depth->ClearRenderTarget(true, false, rt::Color::white());
  depth->DrawRenderer(renderer, {});
  auto paint = std::make_shared<CommandBuffer>();
  paint->ClearRenderTarget(true, true, rt::Color(0, 0, 1, 1));
  auto late = std::make_shared<CommandBuffer>();
  late->ClearRenderTarget(false, true, rt::Color(0, 1, 0, 1));
  CameraCommandBuffers::Add(*camera, CameraEvent::AfterImageEffects, late);
  CameraCommandBuffers::Add(*camera, CameraEvent::AfterImageEffectsOpaque, depth);
  CameraCommandBuffers::Add(*camera, CameraEvent::AfterImageEffectsOpaque, paint);
  EXPECT_EQ(CameraCommandBuffers::Count(*camera), 3);

  rt::CameraRendering::Render(*camera);
  const auto& ran = CameraCommandBuffers::LastRun(*camera);
  ASSERT_EQ(ran.size(), 4u);
  EXPECT_EQ(ran[0].buffer, depth);
  EXPECT_EQ(ran[1].command.kind, CommandBuffer::Kind::DrawRenderer);
  EXPECT_EQ(ran[1].command.renderer, rt::Ref<rt::Renderer>(renderer));
  EXPECT_EQ(ran[2].buffer, paint);
  EXPECT_EQ(ran[3].stage, CameraEvent::AfterImageEffects);
  // The opaque-stage colour clear reached the image hooks; the late one reached the screen.
  EXPECT_EQ(probe->seen, rt::Color32(0, 0, 255, 255));
  EXPECT_EQ(rt::CameraRendering::Screen()->GetPixel(2, 2), rt::Color32(0, 255, 0, 255));

  CameraCommandBuffers::Remove(*camera, CameraEvent::AfterImageEffectsOpaque, paint.get());
  CameraCommandBuffers::Remove(*camera, CameraEvent::AfterImageEffects, depth.get());
  EXPECT_EQ(CameraCommandBuffers::Get(*camera, CameraEvent::AfterImageEffectsOpaque),
            (std::vector<std::shared_ptr<CommandBuffer>>{depth}));
  CameraCommandBuffers::Remove(*camera, CameraEvent::AfterImageEffects, late.get());
  rt::CameraRendering::Render(*camera);
  EXPECT_EQ(CameraCommandBuffers::LastRun(*camera).size(), 2u);
  EXPECT_EQ(probe->seen, rt::Color32(255, 0, 0, 255));
}

}  // namespace
