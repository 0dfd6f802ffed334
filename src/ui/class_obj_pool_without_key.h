#pragma once

#include <concepts>
#include <deque>
#include <memory>
#include <unordered_set>
#include <utility>

#include "ui/i_class_obj_without_key.h"

// A first-in first-out pool of idle objects of one type. Main thread only.
template <class T>
requires std::derived_from<T, IClassObjWithoutKey> && std::default_initializable<T>
class ClassObjPoolWithoutKey {
 public:
  // The oldest idle object, or a new T when none is idle.
  std::shared_ptr<T> GetObj() {
    if (_classObjQue.empty()) return std::make_shared<T>();
    std::shared_ptr<T> object = std::move(_classObjQue.front());
    _classObjQue.pop_front();
    queued_.erase(object.get());
    return object;
  }

  // Recycles the object, then queues it unless it is queued already.
  void RecycleCloneObj(const std::shared_ptr<T>& objValue) {
    objValue->Recycle();
    if (queued_.insert(objValue.get()).second) _classObjQue.push_back(objValue);
  }

  // Clears every idle object and empties the pool.
  void Clear() {
    std::deque<std::shared_ptr<T>> idle = std::exchange(_classObjQue, {});
    queued_.clear();
    for (const std::shared_ptr<T>& object : idle) object->Clear();
  }

 private:
  std::deque<std::shared_ptr<T>> _classObjQue;
  std::unordered_set<const T*> queued_;
};
