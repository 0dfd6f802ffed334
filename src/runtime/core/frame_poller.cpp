#include "runtime/core/frame_poller.h"

#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime/core/guarded_call.h"
#include "runtime/core/player.h"
#include "runtime/core/time.h"

namespace rt {
namespace {

constexpr int kPollOrder = std::numeric_limits<int>::min() + 1;

struct Pending {
  int added_frame;
  std::function<bool()> poll;
};

// Owned by the running player's frame hook, so it ends with the player.
struct PollerState {
  std::vector<Pending> pending;

  void Poll() {
    const int frame = Time::frameCount();
    std::vector<Pending> current = std::exchange(pending, {});
    std::vector<Pending> still;
    for (Pending& work : current) {
      if (work.added_frame == frame) {
        still.push_back(std::move(work));
        continue;
      }
      // A poll that throws is logged and dropped.
      bool done = true;
      GuardedCall([&] { done = work.poll(); });
      if (!done) still.push_back(std::move(work));
    }
    // Work added by the polls goes after the work that was already waiting.
    still.insert(still.end(), std::make_move_iterator(pending.begin()),
                 std::make_move_iterator(pending.end()));
    pending = std::move(still);
  }
};

std::weak_ptr<PollerState> g_state;
Player* g_player = nullptr;

}  // namespace

void FramePoller::Add(std::function<bool()> poll) {
  Player* player = Player::Current();
  if (!player)
    throw std::logic_error("FramePoller: work that finishes later needs a running rt::Player");
  std::shared_ptr<PollerState> state = g_state.lock();
  if (!state || g_player != player) {
    state = std::make_shared<PollerState>();
    player->AddFrameHook(
        FramePhase::Input, [state] { state->Poll(); }, kPollOrder);
    g_state = state;
    g_player = player;
  }
  state->pending.push_back({Time::frameCount(), std::move(poll)});
}

}  // namespace rt
