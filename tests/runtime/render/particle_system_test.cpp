#include "runtime/render/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/player.h"
#include "runtime/core/scene_object.h"
#include "runtime/core/transform.h"

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() {
    system->main().startLifetime = 1.0f;
    system->main().startSpeed = 2.0f;
    system->emission().rateOverTime = 8.0f;
    emitter->transform()->SetPosition(rt::Vector3(1, 2, 3));
  }

  rt::Player player;
  rt::Ref<rt::SceneObject> emitter = rt::SceneObject::Create("emitter");
  rt::Ref<rt::ParticleSystem> system = emitter->AddComponent<rt::ParticleSystem>();
};

TEST_F(ParticleSystemTest, PlayingEmitsParticlesThatMoveAgeAndDie) {
  // Frames of 1/8 s: one particle a frame, each living eight frames.
  player.Step(0.125f);
  EXPECT_EQ(system->particleCount(), 0) << "nothing before Play";
  system->Play();
  for (int i = 0; i < 5; ++i) player.Step(0.125f);
  ASSERT_EQ(system->particleCount(), 5);
  std::vector<rt::Particle> buffer(8);
  ASSERT_EQ(system->GetParticles(buffer), 5);
  EXPECT_EQ(buffer[0].remainingLifetime, 0.5f) << "born before the last four frames";
  EXPECT_EQ(buffer[0].position, rt::Vector3(1, 2, 4)) << "along the forward axis at speed 2";
  EXPECT_EQ(buffer[4].remainingLifetime, 1.0f);
  EXPECT_EQ(buffer[4].startLifetime, 1.0f);
  for (int i = 0; i < 20; ++i) player.Step(0.125f);
  EXPECT_EQ(system->particleCount(), 8) << "a second's worth";
  system->Stop();
  for (int i = 0; i < 8; ++i) player.Step(0.125f);
  EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, WrittenParticlesReplaceTheLiveOnes) {
  system->Emit(3);
  std::vector<rt::Particle> small(2);
  EXPECT_EQ(system->GetParticles(small), 2) << "at most the buffer's length";
  small[0].position = rt::Vector3(9, 9, 9);
  system->SetParticles(small, 1);
  ASSERT_EQ(system->particleCount(), 1);
  std::vector<rt::Particle> read(4);
  ASSERT_EQ(system->GetParticles(read), 1);
  EXPECT_EQ(read[0].position, rt::Vector3(9, 9, 9));
  system->SetParticles(small, 5);
  EXPECT_EQ(system->particleCount(), 2) << "no more than the buffer holds";
  emitter->SetActive(false);
  player.Step(0.5f);
  ASSERT_EQ(system->GetParticles(read), 2);
  EXPECT_EQ(read[1].remainingLifetime, 1.0f) << "an inactive system does not age";
}

}  // namespace
