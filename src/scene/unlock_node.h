#pragma once

#include <string>

#include "scene/unlock_action_base.h"

enum class UnlockType { X_Forward = 0, X_Back = 1, Z_Forward = 2, Z_Back = 3, Point_Spread = 4, Point_Shrink = 5 };

// One unlock step of a controller: the kind of sweep and its settings as a JSON object keyed by
// the sweep's field names.
struct UnlockNode {
  UnlockType type = UnlockType::X_Forward;
  std::string args;

  // Builds a fresh sweep from args and runs it over items (once the effect pool holds its effect,
  // when it names one). A kind outside the six, empty args or args that do not read as a sweep
  // (logged) end the step at once.
  void Do(const AnimatorItems& items, ACTION onFinish) const;
  // The sweep args describe, or none (a bad text is logged).
  std::shared_ptr<UnlockActionBase> MakeAction() const;

  // Registers the sweeps' fields with the type registry, once.
  static void RegisterActionTypes();
};
