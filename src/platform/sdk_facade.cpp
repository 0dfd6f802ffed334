/*
 * Checks init arguments as text: " ab " and a blank pass, while "a b" and a missing value fail; an
 * inner tab passes, since only the space character is searched for.
 */
#include "platform/sdk_facade.h"

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

}  // namespace

bool ValidSdkInitParams(std::initializer_list<std::optional<std::string_view>> params) {
  for (const std::optional<std::string_view>& param : params) {
    if (!param) return false;
    const std::size_t first = param->find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) continue;
    const std::size_t last = param->find_last_not_of(kWhiteSpace);
    if (param->substr(first, last - first + 1).find(' ') != std::string_view::npos) return false;
  }
  return true;
}
