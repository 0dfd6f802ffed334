/*
 * Checks how a locale name turns into an engine language and which environment variable supplies
 * that name. The first test is a table of names. The second changes the real environment of the
 * process step by step, taking away the variable that won before.
 */
#include "runtime/device/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SystemLanguageTest, MapsLocaleNamesToTheEngineLanguages) {
  // Codeset and modifier, after '.' or '@', do not matter. Chinese is split by region or script,
  // and a bare "zh" stays "Chinese". An empty name counts as English, an unrecognised one as
  // "Unknown".
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "English"},
      {"en_GB", "English"},
      {"C", "English"},
      {"C.UTF-8", "English"},
      {"POSIX", "English"},
      {"", "English"},
      {"es_ES.UTF-8", "Spanish"},
      {"es_MX", "Spanish"},
      {"fr_CA@euro", "French"},
      {"de_DE.ISO-8859-1", "German"},
      {"pt_BR", "Portuguese"},
      {"nl_NL", "Dutch"},
      {"ja_JP.eucJP", "Japanese"},
      {"ko_KR", "Korean"},
      {"ru_RU", "Russian"},
      {"ar_EG", "Arabic"},
      {"th_TH", "Thai"},
      {"tr_TR", "Turkish"},
      {"vi_VN", "Vietnamese"},
      {"it_IT", "Italian"},
      {"nb_NO", "Norwegian"},
      {"he_IL", "Hebrew"},
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh-Hans", "ChineseSimplified"},
      {"zh_TW.Big5", "ChineseTraditional"},
      {"zh_HK", "ChineseTraditional"},
      {"zh_Hant_TW", "ChineseTraditional"},
      {"zh", "Chinese"},
      {"ZH", "Chinese"},
      {"xx_YY", "Unknown"},
      {"klingon", "Unknown"},
  };
  for (const auto& [locale, name] : cases) {
    EXPECT_EQ(rt::SystemLanguageName(rt::SystemLanguageFromLocale(locale)), name) << locale;
  }
}

TEST(SystemLanguageTest, EnvironmentFollowsThePosixPrecedence) {
  ::setenv("LANG", "fr_FR.UTF-8", 1);
  ::setenv("LC_MESSAGES", "de_DE", 1);
  ::setenv("LC_ALL", "es_ES", 1);
  EXPECT_EQ(rt::SystemLanguageFromEnvironment(), rt::SystemLanguage::Spanish);
  ::setenv("LC_ALL", "", 1);
  // An empty LC_ALL counts as not set, so LC_MESSAGES decides.
  EXPECT_EQ(rt::SystemLanguageFromEnvironment(), rt::SystemLanguage::German);
  ::unsetenv("LC_MESSAGES");
  EXPECT_EQ(rt::SystemLanguageFromEnvironment(), rt::SystemLanguage::French);
  ::unsetenv("LANG");
  // LC_ALL is still present but empty and the others are gone, which leaves the English default.
  EXPECT_EQ(rt::SystemLanguageFromEnvironment(), rt::SystemLanguage::English);
  ::unsetenv("LC_ALL");
}

}  // namespace
