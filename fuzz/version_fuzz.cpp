// The version parser on version files and index records: a text that parses gives one shared
// instance with the numbers it spells, and its canonical text parses to the same numbers.

#include "engine/version.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string_view text = fuzz::Text(data, size);
  int major = 0, mid = 0, min = 0;
  const bool parsed = Tessary::Version::IsVersion(text, major, mid, min);
  auto version = Tessary::Version::FromString(text);
  if (parsed != (version != nullptr)) fuzz::Fail("FromString and IsVersion disagree");
  if (!version) return 0;
  if (Tessary::Version::FromString(text) != version) fuzz::Fail("one text, two live instances");
  if (version->MajorVersion() != major || version->MidVersion() != mid ||
      version->MinVersion() != min) {
    fuzz::Fail("the instance holds other numbers than the text");
  }
  auto canonical = Tessary::Version::FromString(version->ToString());
  if (!canonical || *canonical < *version || *canonical > *version) {
    fuzz::Fail("the canonical text reads to other numbers");
  }
  return 0;
}
