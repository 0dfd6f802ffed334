#include "test_font.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace test {

const std::string& DejaVuSansBytes() {
  static const std::string bytes = [] {
    const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("missing test font ") + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  return bytes;
}

rt::Ref<rt::Font> DejaVuSans() {
  return rt::Ref<rt::Font>(std::make_shared<rt::Font>("DejaVuSans", DejaVuSansBytes()));
}

}  // namespace test
