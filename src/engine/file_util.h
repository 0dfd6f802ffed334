#pragma once

#include <string>
#include <string_view>

#include "runtime/io/file_system.h"

namespace Tessary {

// Path joining, folder creation and removal, and MD5 digests for the content files. Everything
// goes through the process's rt::FileSystem; failures are logged, never thrown.
class FileUtil {
 public:
  // "a/b" when both are non-empty, else the non-empty one, else the empty text. Separators are
  // not normalised ("x/" and "y" give "x//y").
  static std::string PathCombine(std::string_view path1, std::string_view path2);
  static std::string PathCombine(std::string_view path1, std::string_view path2,
                                 std::string_view path3);

  // Makes the folder of a file path (a last part with an extension) or the folder itself; true
  // when it exists afterwards.
  static bool CreateDirectory(const std::string& fileOrPathName);

  // Removes the folder with everything below it; true also when there is none, and also when
  // the removal failed (the failure is logged).
  static bool DeleteDirectory(const std::string& url);

  // MD5 of the text's UTF-8 bytes as 32 upper-case hexadecimal digits.
  static std::string StringMD5(std::string_view message);
  // MD5 of the rest of the stream; the empty text when reading fails.
  static std::string GetMD5(rt::FileReader& stream);
  // MD5 of the file; the empty text when it does not exist or cannot be read (logged).
  static std::string GetMD5(const std::string& path);

  FileUtil() = delete;
};

}  // namespace Tessary
