#include "resources/file_indices.h"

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

}  // namespace

FileIndices::FileIndices() { fileInfos.reserve(kInitialCapacity); }

void FileIndices::AddLine(std::string_view data) {
  if (auto info = BundleFileInfo::FromCsv(data)) fileInfos.push_back(std::move(info));
}

void FileIndices::Load(std::string_view content) {
  if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
  try {
    while (!content.empty()) {
      std::size_t end = LineEnd(content);
      AddLine(content.substr(0, end));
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
