/*
 * Turns a locale name into a SystemLanguage, and a SystemLanguage into its text.
 * SystemLanguageFromEnvironment() picks the first locale variable that has a value and hands it to
 * SystemLanguageFromLocale(), which splits off the language code. Chinese is then settled by the
 * parts after the code, other languages by kCodes alone. kNames is separate from that path: it is
 * indexed by the enum's numeric value.
 */
#include "runtime/device/system_language.h"

#include <array>
#include <cstdlib>
#include <string>

namespace rt {
namespace {

struct Code {
  const char* iso;
  SystemLanguage language;
};

// Codes must be lower case, as the lookup compares them with lowered text. Several may lead to one
// language, such as the older "iw" beside "he". "zh" is absent because ChineseVariant() handles it
// before the table is searched.
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// The order must follow the enumerators of SystemLanguage, and "Unknown" must stay last because
// SystemLanguageName() falls back to the last entry.
constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};
// Catches a language added on one side only, but not two names in the wrong order.
static_assert(kNames.size() == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);

// Changes ASCII letters only, so the result does not depend on the process's C locale as
// std::tolower would.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Chinese by the script or territory parts that follow the language ("zh_Hant_TW", "zh-CN").
SystemLanguage ChineseVariant(std::string_view rest) {
  // The parts are examined from left to right and the first known one decides: "Hant_CN" gives
  // traditional at "hant" and never reaches "cn". Unknown parts are skipped.
  std::string parts = Lower(rest);
  std::size_t start = 0;
  while (start < parts.size()) {
    std::size_t end = parts.find_first_of("_-", start);
    if (end == std::string::npos) end = parts.size();
    std::string_view part = std::string_view(parts).substr(start, end - start);
    if (part == "hans" || part == "cn" || part == "sg") return SystemLanguage::ChineseSimplified;
    if (part == "hant" || part == "tw" || part == "hk" || part == "mo") {
      return SystemLanguage::ChineseTraditional;
    }
    start = end + 1;
  }
  return SystemLanguage::Chinese;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  auto index = static_cast<std::size_t>(language);
  // A value beyond the table gives "Unknown" instead of reading past its end.
  return index < kNames.size() ? kNames[index] : kNames.back();
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // Drops the encoding and the modifier: "de_DE.UTF-8@euro" becomes "de_DE", and "C.UTF-8" becomes
  // "C", which the next check takes as English.
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return SystemLanguage::English;
  std::size_t split = locale.find_first_of("_-");
  std::string language = Lower(locale.substr(0, split));
  // Without a separator `split` is npos, and npos + 1 wraps to 0, so substr would return the whole
  // locale as the rest.
  std::string_view rest = split == std::string_view::npos ? "" : locale.substr(split + 1);
  if (language == "zh") return ChineseVariant(rest);
  for (const Code& code : kCodes) {
    if (language == code.iso) return code.language;
  }
  // A language outside the table is Unknown, unlike a missing locale, which counts as English.
  return SystemLanguage::Unknown;
}

SystemLanguage SystemLanguageFromEnvironment() {
  // The order is the POSIX precedence, and an empty variable counts as unset. The first one with a
  // value decides even if its language is not recognised: LC_ALL=xx gives Unknown without a look
  // at LANG.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return SystemLanguageFromLocale(value);
  }
  return SystemLanguage::English;
}

}  // namespace rt
