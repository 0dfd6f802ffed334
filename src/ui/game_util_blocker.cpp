/*
 * Blocks UI input with one invisible full-screen mask that stays shown while at least one key
 * holds a lock. BlockAll takes, renews or drops the lock of a key, and Release hides the mask once
 * the last key is gone. The mask, the lock table and the scheduler source live in one
 * function-local static. The scheduler source has to be set before a timed lock is asked for,
 * since without it such a request ends in a release.
 */
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/scheduler.h"
#include "runtime/core/debug_log.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_components.h"
#include "ui/game_util.h"

namespace Quillory {
namespace {

constexpr int kHeld = -1;

struct Blocker {
  rt::Ref<rt::SceneObject> canvas;
  // Per key: the scheduler's time-out id, or kHeld.
  std::map<std::string, int, std::less<>> lockedKeys;
  GameUtil::SchedulerSource schedulerSource;
};

Blocker& TheBlocker() {
  static Blocker blocker;
  return blocker;
}

rt::Ref<Scheduler> CurrentScheduler() {
  const auto& source = TheBlocker().schedulerSource;
  return source ? source() : rt::Ref<Scheduler>();
}

void MakeBlockCanvas() {
  Blocker& blocker = TheBlocker();
  // CreateCanvas returns an object already bearing this name if there is one, so the sorting layer
  // applies just to a newly made canvas.
  blocker.canvas = GameUtil::CreateCanvas("BLOCK_CANVAS", "UI_EFFECT");
  auto mask = rt::SceneObject::Create("BLOCK_MASK");
  auto rect = mask->AddComponent<rt::RectTransform>();
  rect->SetParent(blocker.canvas->transform(), false);
  auto image = mask->AddComponent<rt::Image>();
  image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  // Alpha zero keeps the image unseen, yet as a raycast target it still takes the pointer events
  // meant for the UI beneath.
  image->SetRaycastTarget(true);
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetSizeDelta({100.0f, 100.0f});
  rect->SetLocalPosition(rt::Vector3::zero());
}

void ShowBlocker(bool shown) {
  if (const auto& canvas = TheBlocker().canvas) canvas->SetActive(shown);
}

void Release(std::string_view key) {
  Blocker& blocker = TheBlocker();
  // An unknown key is no error: nothing is erased, and the mask still goes if no lock is left.
  if (auto found = blocker.lockedKeys.find(key); found != blocker.lockedKeys.end()) {
    blocker.lockedKeys.erase(found);
  }
  if (blocker.lockedKeys.empty()) ShowBlocker(false);
}

}  // namespace

void GameUtil::SetSchedulerSource(SchedulerSource source) {
  TheBlocker().schedulerSource = std::move(source);
}

rt::Ref<rt::SceneObject> GameUtil::blockCanvas() { return TheBlocker().canvas; }

bool GameUtil::IsBlockKeyHeld(std::string_view key) {
  return TheBlocker().lockedKeys.contains(key);
}

void GameUtil::BlockAll(float duration, std::string_view key, const std::string& traceBack) {
  Blocker& blocker = TheBlocker();
  if (!blocker.canvas) MakeBlockCanvas();
  // NaN compares false with everything, so it would slip past both duration tests below and reach
  // the scheduler.
  if (std::isnan(duration)) {
    rt::Debug::LogWarning("BlockAll: a NaN duration for the key \"" + std::string(key) +
                          "\" releases it");
    duration = 0.0f;
  }
  rt::Ref<Scheduler> scheduler = CurrentScheduler();
  auto found = blocker.lockedKeys.find(key);
  // The old time-out must go before the key is renewed. With a lock of 5 renewed to 10, the first
  // time-out would otherwise still fire and release the key early.
  if (found != blocker.lockedKeys.end() && found->second != kHeld && scheduler) {
    scheduler->CancelTimeout(found->second, traceBack);
  }
  if (duration == 0.0f) {
    Release(key);
    return;
  }
  if (duration <= -1.0f) {
    blocker.lockedKeys.insert_or_assign(std::string(key), kHeld);
    ShowBlocker(true);
    return;
  }
  if (!scheduler) {
    rt::Debug::LogError("BlockAll: no scheduler for the time-out of the key \"" +
                        std::string(key) + "\"; released");
    Release(key);
    return;
  }
  ShowBlocker(true);
  // The callback owns a copy of the key because the view passed in may be gone by the time it
  // runs.
  int id = scheduler->AddTimeout([released = std::string(key)](float) { Release(released); },
                                 duration, "");
  blocker.lockedKeys.insert_or_assign(std::string(key), id);
}

}  // namespace Quillory
