// The deep-link switch rules on an argument text another application sent: the first line is
// the key, the rest the arguments.

#include <string>

#include "app/rules.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string_view text = fuzz::Text(data, size);
  const std::size_t line = text.find('\n');
  const std::string key(text.substr(0, line));
  const std::string args(line == std::string_view::npos ? std::string_view()
                                                        : text.substr(line + 1));
  const bool enabled = Quillory::Rules::IsEnable(args, key);
  if (enabled && args.find(key + "=true") == std::string::npos) {
    fuzz::Fail("a switch is on without key=true in the arguments");
  }
  return 0;
}
