/*
 * Looks tags up by a linear, case-sensitive search of one list that only grows.
 */
#include "runtime/core/tags.h"

#include <algorithm>
#include <vector>

namespace rt {
namespace {

std::vector<std::string>& Table() {
  // Built on the first call, so static initialisers in other files can already use the table.
  static std::vector<std::string> tags = {"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                          "MainCamera", "Player",  "GameController"};
  return tags;
}

}  // namespace

bool Tags::IsDefined(std::string_view tag) {
  const std::vector<std::string>& tags = Table();
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void Tags::AddTag(std::string tag) {
  if (tag.empty() || IsDefined(tag)) return;
  Table().push_back(std::move(tag));
}

}  // namespace rt
