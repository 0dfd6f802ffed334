#pragma once

// An object a ClassObjPoolWithoutKey keeps while it is idle.
class IClassObjWithoutKey {
 public:
  virtual ~IClassObjWithoutKey() = default;
  // Makes the object idle, ready to be handed out again.
  virtual void Recycle() = 0;
  // Ends the object for good.
  virtual void Clear() = 0;
};
