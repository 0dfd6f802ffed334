#include "runtime/audio/audio_mixer_clock.h"

#include <limits>
#include <stdexcept>

#include "runtime/core/player.h"
#include "runtime/core/time.h"

namespace rt {
namespace {

// First of the frame, so every sound reads the frame's position from Update on.
constexpr int kClockOrder = std::numeric_limits<int>::min();

std::weak_ptr<AudioMixerClock> g_clock;
Player* g_player = nullptr;

}  // namespace

std::shared_ptr<const AudioMixerClock> AudioMixerClock::Current() {
  Player* player = Player::Current();
  if (!player) throw std::logic_error("AudioMixerClock: sounds need a running rt::Player");
  std::shared_ptr<AudioMixerClock> clock = g_clock.lock();
  if (!clock || g_player != player) {
    clock = std::make_shared<AudioMixerClock>();
    player->AddFrameHook(
        FramePhase::Input, [clock] { clock->now_ += Time::unscaledDeltaTime(); }, kClockOrder);
    g_clock = clock;
    g_player = player;
  }
  return clock;
}

}  // namespace rt
