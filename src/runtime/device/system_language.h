#pragma once

#include <string_view>

namespace rt {

// The languages the engine tells apart, named as the engine names them.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown,
};

// "English", "ChineseSimplified", ...
std::string_view SystemLanguageName(SystemLanguage language);

// From a POSIX locale name such as "es_ES.UTF-8", "zh_TW", "zh-Hans" or "C": the language
// part decides; Chinese takes its script or territory into account (Hans, CN, SG: simplified;
// Hant, TW, HK, MO: traditional; neither: Chinese). "C", "POSIX" and the empty name are English.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The language of this process's messages locale: LC_ALL, else LC_MESSAGES, else LANG.
SystemLanguage SystemLanguageFromEnvironment();

}  // namespace rt
