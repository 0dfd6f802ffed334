/*
 * Checks a component that keeps a particle system's particles inside a rectangle of the camera's
 * viewport by moving those that leave it to the opposite side. Each test places particles by
 * viewport point, attaches the component, steps one frame at a time and reads the particles back
 * in viewport coordinates. The screen size, the played platform and the gizmo lines are shared
 * state, so the tests set or reset what they rely on.
 */
#include "ui/particle_move.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/runtime_platform.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/screen.h"
#include "runtime/core/transform.h"
#include "runtime/render/gizmos.h"

namespace {

// An orthographic camera whose viewport spans world x and y from -5 to 5, and a still particle
// system whose particles the test places by viewport point.
class ParticleMoveTest : public ::testing::Test {
 protected:
  // The square screen makes the view equally wide and high. With the camera at z = -10, points at
  // depth 10 lie on the plane z = 0.
  ParticleMoveTest() {
    rt::Screen::SetSize(100, 100);
    camera->SetOrthographic(true);
    camera->transform()->SetPosition(rt::Vector3(0, 0, -10));
  }
  // Undoes the editor platform that one test sets, which would otherwise carry over into later
  // tests.
  ~ParticleMoveTest() override { rt::SetPlayedPlatform(std::nullopt); }

  // One particle per viewport point, 10 units in front of the camera, living 8 s of 8 s.
  void Place(const std::vector<rt::Vector2>& points) {
    std::vector<rt::Particle> particles;
    for (const auto& p : points) {
      particles.push_back({camera->ViewportToWorldPoint(rt::Vector3(p.x, p.y, 10)), {}, 8, 8});
    }
    system->SetParticles(particles, static_cast<int>(particles.size()));
  }
  // The viewport point of particle i and its remaining lifetime.
  rt::Vector3 Viewport(int i) { return camera->WorldToViewportPoint(Read()[i].position); }
  std::vector<rt::Particle> Read() {
    // The buffer is sized to the current count first, so that there is room for each particle to
    // be copied.
    std::vector<rt::Particle> particles(static_cast<std::size_t>(system->particleCount()));
    system->GetParticles(particles);
    return particles;
  }

  rt::Player player;
  rt::Ref<rt::Camera> camera = rt::SceneObject::Create("cam")->AddComponent<rt::Camera>();
  rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("snow");
  rt::Ref<rt::ParticleSystem> system = object->AddComponent<rt::ParticleSystem>();
};

TEST_F(ParticleMoveTest, ParticlesLeavingTheRectangleWrapToTheOtherSide) {
  struct Case {
    rt::Vector2 from;
    rt::Vector2 to;
    float lifetime;  // remaining before the frame's ageing
  };
  // viewRect (0.2, 0.1, 0.6, 0.8): x in [0.2, 0.8], y in [0.1, 0.9], 0.01 of slack.
  const std::vector<Case> cases = {
      {{0.85f, 0.5f}, {0.45f, 0.5f}, 8.0f},             // 0.85 - 0.6 + 0.2
      {{0.5f, 0.95f}, {0.5f, 0.25f}, (0.25f - 0.1f) / 0.8f * 8.0f},
      {{0.85f, 0.95f}, {0.45f, 0.25f}, (0.25f - 0.1f) / 0.8f * 8.0f},
      {{0.1f, 0.5f}, {0.3f, 0.5f}, 8.0f},               // below xMin: 0.1 + 0.2
      {{0.805f, 0.905f}, {0.805f, 0.905f}, 8.0f},       // inside the slack: left alone
      {{0.5f, 0.5f}, {0.5f, 0.5f}, 8.0f},
  };
  std::vector<rt::Vector2> points;
  for (const Case& c : cases) points.push_back(c.from);
  Place(points);
  auto mover = object->AddComponent<ParticleMove>();
  mover->cam = camera;
  mover->viewRect = rt::Rect(0.2f, 0.1f, 0.6f, 0.8f);
  player.Step(0.25f);
  // These counts are asserted because the loop below indexes the particles by case.
  ASSERT_EQ(mover->maxParCount, static_cast<int>(cases.size()));
  const auto particles = Read();
  ASSERT_EQ(particles.size(), cases.size());
  for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
    SCOPED_TRACE(i);
    const rt::Vector3 p = Viewport(i);
    EXPECT_NEAR(p.x, cases[i].to.x, 1e-4f);
    EXPECT_NEAR(p.y, cases[i].to.y, 1e-4f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f) << "the depth is kept";
    // The frame's own ageing of 0.25 s comes on top, so the 1.5 s after a vertical wrap reads as
    // 1.25 s.
    EXPECT_NEAR(particles[i].remainingLifetime, cases[i].lifetime - 0.25f, 1e-4f);
  }
}

// The particle lies outside both rectangles, so it would move if the missing camera or the zero
// width did not stop the wrapping.
TEST_F(ParticleMoveTest, NoCameraOrAnEmptyRectangleMovesNothing) {
  Place({{0.95f, 0.95f}});
  auto mover = object->AddComponent<ParticleMove>();
  mover->viewRect = rt::Rect(0.2f, 0.1f, 0.6f, 0.8f);
  player.Step(0.25f);
  EXPECT_NEAR(Viewport(0).x, 0.95f, 1e-4f) << "no camera";
  mover->cam = camera;
  mover->viewRect = rt::Rect(0.2f, 0.1f, 0.0f, 0.8f);
  player.Step(0.25f);
  EXPECT_NEAR(Viewport(0).x, 0.95f, 1e-4f) << "no width";
}

TEST_F(ParticleMoveTest, TheEditorDrawsALineToEachWrappedParticle) {
  rt::SetPlayedPlatform(rt::RuntimePlatform::Editor);
  // The lines are collected globally, so earlier ones are cleared before counting.
  rt::Gizmos::Clear();
  Place({{0.95f, 0.5f}, {0.5f, 0.5f}});
  auto mover = object->AddComponent<ParticleMove>();
  mover->cam = camera;
  // The right edge is at 0.5: the first particle wraps to 0.95 - 0.5 = 0.45, and the second sits
  // on the edge and stays. The line must end at the position after the wrap, not before it.
  mover->viewRect = rt::Rect(0.0f, 0.0f, 0.5f, 1.0f);
  player.Step(0.25f);
  ASSERT_FALSE(rt::Gizmos::lines().empty());
  EXPECT_EQ(rt::Gizmos::lines()[0].from, object->transform()->position());
  EXPECT_NEAR(rt::Gizmos::lines()[0].to.x, camera->ViewportToWorldPoint({0.45f, 0.5f, 10}).x,
              1e-4f);
  EXPECT_EQ(rt::Gizmos::lines().size(), 1u) << "the particle inside is not marked";
}

}  // namespace
