#include "runtime/tween/ease.h"

namespace rt {

bool IsEase(int value) {
  return value >= static_cast<int>(Ease::Unset) && value <= static_cast<int>(Ease::InOutBounce);
}

}  // namespace rt
