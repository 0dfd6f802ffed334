/*
 * Hands out a state's name and tag by reference, or one shared empty string.
 */
#include "runtime/anim/animator_state_info.h"

namespace rt {
namespace {
const std::string kNone;
}  // namespace

const std::string& AnimatorStateInfo::name() const { return state ? state->name : kNone; }
const std::string& AnimatorStateInfo::tag() const { return state ? state->tag : kNone; }

}  // namespace rt
