#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/status.h"

namespace Quillory {

// The reader of one text-table file: UTF-8 lines "<any>|<key>|<any>|<text>[|...]". Lines are
// split at "\n" and lose one trailing "\r" (CRLF files); empty lines and lines of 3 characters
// or fewer are skipped; fields are not trimmed, and a byte-order mark stays in the first field.
// A later line of a key replaces the text of an earlier one.
class TextTable {
 public:
  struct Entry {
    std::string key;
    std::string text;
  };

  // The keys in the order of their first line, each with the text of its last line. An error
  // naming the line when a line that is not skipped has fewer than four fields.
  static rt::Result<std::vector<Entry>> Parse(std::string_view bytes);

  TextTable() = delete;
};

}  // namespace Quillory
