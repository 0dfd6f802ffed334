#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "resources/bundle_file_info.h"
#include "runtime/io/file_system.h"

namespace Tessary {

// A list of file-index records with the index file's line reader and writer. The file is UTF-8,
// one record per line, with a byte-order mark only at its very start.
class FileIndices {
 public:
  using Records = std::vector<std::shared_ptr<BundleFileInfo>>;

  FileIndices();

  const Records& FileList() const { return fileInfos; }
  Records& FileList() { return fileInfos; }
  void SetFileList(Records records) { fileInfos = std::move(records); }

  // Appends the records of an index file's bytes, in file order. A leading byte-order mark is
  // skipped and any line end accepted; lines without a record are skipped; an error raised by
  // a line is logged and ends the reading, keeping the records before it. The records of one
  // Load share one block with the text, which their name lists view: a record costs little
  // more than its line.
  void Load(std::string content);
  // Parses one line and appends its record when there is one.
  void AddLine(std::string_view data);
  // Writes every record as a line, after a byte-order mark when the writer is at offset 0. The
  // writer stays open. False (logged) when writing fails.
  bool Save(rt::FileWriter& stream) const;
  // The bytes Save writes at the given offset.
  std::string ToText(bool atStart) const;

 private:
  Records fileInfos;
  // An index text with the records read from it.
  struct Storage;
};

}  // namespace Tessary
