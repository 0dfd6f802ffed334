#pragma once

#include <string>

#include "runtime/assets/font.h"
#include "runtime/core/object.h"

namespace test {

// The bytes of the DejaVu Sans font Debian's fonts-dejavu-core installs.
const std::string& DejaVuSansBytes();
// A font asset over those bytes (each call a new asset).
rt::Ref<rt::Font> DejaVuSans();

}  // namespace test
