// The JSON record reader (records, path configurations, prefabs and scene files) and the
// prefab reader on top of it, on text a package brought.

#include "fuzz_support.h"
#include "runtime/assets/prefab.h"
#include "runtime/types/json_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string_view text = fuzz::Text(data, size);
  rt::Result<rapidjson::Document> parsed = rt::ParseJson(text);
  if (parsed && parsed.value().IsObject()) (void)rt::Prefab::FromJson("fuzz", text);
  return 0;
}
