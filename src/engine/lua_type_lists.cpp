#include "engine/lua_type_lists.h"

#include <stdexcept>

namespace Tessary::LuaType {

void ThrowIndexOutOfRange() {
  throw std::out_of_range(
      "Index was out of range. Must be non-negative and less than the size of the collection.");
}

const std::string& StringList::GetItemEx(int i) const {
  if (i < 1) ThrowIndexOutOfRange();
  return GetItem(i - 1);
}

}  // namespace Tessary::LuaType
