/*
 * Turns a node's kind and JSON text into a sweep object and starts it. MakeAction registers the
 * field tables, then Read parses the text and fills a new object through them. Do runs the result,
 * going through the effect pool first when an effect is named, and passes the finish callback
 * along on each path.
 */
#include "scene/unlock_node.h"

#include <mutex>
#include <utility>

#include "runtime/core/debug_log.h"
#include "runtime/types/json_record.h"
#include "runtime/types/type_registry.h"
#include "scene/effect_pool.h"
#include "scene/unlock_actions.h"

namespace {

// Parsing and filling share one status, so a syntax error and a field that cannot be filled are
// logged in the same way and both give null.
template <class T>
std::shared_ptr<UnlockActionBase> Read(const std::string& args) {
  auto action = std::make_shared<T>();
  rt::Result<rapidjson::Document> json = rt::ParseJson(args);
  rt::Status status = json ? rt::FillRecord<T>(*action, json.value()) : json.status();
  if (!status) {
    rt::Debug::LogError("UnlockNode: bad args " + args + ": " + status.message());
    return nullptr;
  }
  return action;
}

// These kinds add no fields of their own; naming the base gives them the common ones.
template <class T>
void RegisterKind(const char* name) {
  rt::TypeRegistry::Register<T>(name).template Base<UnlockActionBase>();
}

}  // namespace

// The point kinds name PointActionBase as their base, which adds point to the common fields.
void UnlockNode::RegisterActionTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    rt::TypeRegistry::Register<UnlockActionBase>("UnlockActionBase")
        .Property("delay", &UnlockActionBase::delay)
        .Property("duration", &UnlockActionBase::duration)
        .Property("start", &UnlockActionBase::start)
        .Property("end", &UnlockActionBase::end)
        .Property("check_step", &UnlockActionBase::check_step)
        .Property("effectPath", &UnlockActionBase::effectPath)
        .Property("effect_delay", &UnlockActionBase::effect_delay)
        .Property("effect_duration", &UnlockActionBase::effect_duration);
    RegisterKind<X_ForwardAction>("X_ForwardAction");
    RegisterKind<X_BackAction>("X_BackAction");
    RegisterKind<Z_ForwardAction>("Z_ForwardAction");
    RegisterKind<Z_BackAction>("Z_BackAction");
    rt::TypeRegistry::Register<PointActionBase>("PointActionBase")
        .Base<UnlockActionBase>()
        .Property("point", &PointActionBase::point);
    rt::TypeRegistry::Register<Point_SpreadAction>("Point_SpreadAction").Base<PointActionBase>();
    rt::TypeRegistry::Register<Point_ShrinkAction>("Point_ShrinkAction").Base<PointActionBase>();
  });
}

std::shared_ptr<UnlockActionBase> UnlockNode::MakeAction() const {
  // Empty args give null without a log entry, unlike args that fail to read.
  if (args.empty()) return nullptr;
  RegisterActionTypes();
  switch (type) {
    case UnlockType::X_Forward: return Read<X_ForwardAction>(args);
    case UnlockType::X_Back: return Read<X_BackAction>(args);
    case UnlockType::Z_Forward: return Read<Z_ForwardAction>(args);
    case UnlockType::Z_Back: return Read<Z_BackAction>(args);
    case UnlockType::Point_Spread: return Read<Point_SpreadAction>(args);
    case UnlockType::Point_Shrink: return Read<Point_ShrinkAction>(args);
  }
  // Reached when type holds a number outside the enumerators.
  return nullptr;
}

void UnlockNode::Do(const AnimatorItems& items, ACTION onFinish) const {
  std::shared_ptr<UnlockActionBase> action = MakeAction();
  if (!action) {
    // The callback still runs when there is no sweep, so a caller waiting for this step can go on.
    if (onFinish) onFinish();
    return;
  }
  if (action->effectPath.empty()) {
    action->Excute(items, std::move(onFinish));
    return;
  }
  // The lambda owns the action and a copy of the items, since it may run after Do has returned. It
  // is mutable so that onFinish can be moved out of it.
  EffectPool::Instance().Cache({action->effectPath},
                               [action, items, onFinish = std::move(onFinish)]() mutable {
                                 action->Excute(items, std::move(onFinish));
                               });
}
