/*
 * Looks the bone up once in Start, then copies its world position every Update; when no bone was
 * found, the object stays where it is.
 */
#include "ui/bone_follower.h"

namespace Quillory {

void BoneFollower::Start() {
  if (!target) {
    if (auto parent = transform()->parent()) {
      if (auto render = parent->Find("render")) target = render->gameObject();
    }
  }
  if (!target) return;
  trans_bone = bone.empty() ? target->transform() : target->transform()->Find(bone);
  Place();
}

void BoneFollower::Place() {
  if (!trans_bone) return;
  transform()->SetPosition(trans_bone->position() + rt::Vector3(distance, distance, -distance) +
                           offset);
}

}  // namespace Quillory
