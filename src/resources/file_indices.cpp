#include "resources/file_indices.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "engine/log.h"

namespace Tessary {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kInitialCapacity = 1500;

// Offset of the first "\n" or "\r" (the size when there is none). Two memchr scans: a
// character-set search would test every byte against the set one call at a time.
std::size_t LineEnd(std::string_view text) {
  const void* lf = std::memchr(text.data(), '\n', text.size());
  std::size_t end = lf ? static_cast<const char*>(lf) - text.data() : text.size();
  const void* cr = std::memchr(text.data(), '\r', end);
  return cr ? static_cast<const char*>(cr) - text.data() : end;
}

// Records are made in chunks that never grow past their reserve, so they never move; the
// chunks grow from a few records for a small index to this many.
constexpr std::size_t kFirstChunkRecords = 16;
constexpr std::size_t kChunkRecords = 1024;

}  // namespace

// An index text and the records read from it; each record's shared_ptr shares this block's.
struct FileIndices::Storage {
  std::string text;
  std::vector<std::vector<BundleFileInfo>> chunks;

  BundleFileInfo& Make(std::string fileName) {
    if (chunks.empty() || chunks.back().size() == chunks.back().capacity()) {
      const std::size_t previous = chunks.empty() ? 0 : chunks.back().capacity();
      chunks.emplace_back().reserve(std::clamp(previous * 2, kFirstChunkRecords, kChunkRecords));
    }
    return chunks.back().emplace_back(std::move(fileName));
  }
};

FileIndices::FileIndices() { fileInfos.reserve(kInitialCapacity); }

void FileIndices::AddLine(std::string_view data) {
  if (auto info = BundleFileInfo::FromCsv(data)) fileInfos.push_back(std::move(info));
}

void FileIndices::Load(std::string text) {
  // The text stays as long as its records: without room to spare.
  if (text.capacity() - text.size() > text.size() / 8) text.shrink_to_fit();
  auto storage = std::make_shared<Storage>();
  storage->text = std::move(text);
  std::string_view content = storage->text;
  if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
  try {
    while (!content.empty()) {
      std::size_t end = LineEnd(content);
      BundleFileInfo::CsvFields fields;
      if (BundleFileInfo::SplitCsv(content.substr(0, end), fields)) {
        BundleFileInfo& info = storage->Make(std::string(fields.field[0]));
        info.FillFromCsv(fields, true);
        fileInfos.emplace_back(storage, &info);
      }
      if (end == content.size()) break;
      std::size_t next = end + 1;
      if (content[end] == '\r' && next < content.size() && content[next] == '\n') ++next;
      content.remove_prefix(next);
    }
  } catch (const std::exception& e) {
    Log::LogException(e);
  }
}

std::string FileIndices::ToText(bool atStart) const {
  std::string text;
  if (atStart) text.append(kByteOrderMark);
  for (const auto& info : fileInfos) {
    if (!info) continue;
    info->AppendCsv(text);
    text += '\n';
  }
  return text;
}

bool FileIndices::Save(rt::FileWriter& stream) const {
  rt::Status status = stream.Write(ToText(stream.Position() == 0));
  if (!status) {
    Log::LogException(std::runtime_error(status.message()));
    return false;
  }
  return true;
}

}  // namespace Tessary
