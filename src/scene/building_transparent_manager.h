#pragma once

#include <vector>

#include "engine/singleton.h"
#include "runtime/physics/collider.h"

namespace Quillory {

// Fades the buildings that hide an actor: the actors' probes report the buildings they meet each
// frame, and in the late frame buildings newly reported fade to half transparency while those no
// longer reported fade back. Kept across scene loads. Main thread only.
class BuildingTransparentManager : public Singleton<BuildingTransparentManager> {
 public:
  // Turning detection on or off forgets what is faded and what was reported; buildings faded at
  // that moment keep their colour.
  void SetDetectEnabled(bool enable);
  bool detectEnabled() const { return detect_enabled_; }
  // Reports a building hiding an actor this frame; ignored while detection is off.
  void SetHitCollider(const rt::Ref<rt::Collider>& c);

  // The buildings faded now.
  const std::vector<rt::Ref<rt::Collider>>& changed() const { return changed_; }

 protected:
  void LateUpdate() override;

 private:
  void Clear();

  std::vector<rt::Ref<rt::Collider>> changed_;
  std::vector<rt::Ref<rt::Collider>> hit_this_frame_;
  bool detect_enabled_ = true;
};

}  // namespace Quillory
