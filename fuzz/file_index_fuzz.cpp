// The file-index line reader on a downloaded index; what it reads writes back as text that
// reads to the same records.

#include "fuzz_support.h"
#include "resources/file_indices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  Tessary::FileIndices indices;
  indices.Load(std::string(fuzz::Text(data, size)));
  const std::string written = indices.ToText(true);
  Tessary::FileIndices again;
  again.Load(written);
  if (again.ToText(true) != written) fuzz::Fail("an index written and read back changed");
  return 0;
}
