#include "engine/language.h"

#include <map>
#include <mutex>
#include <utility>

namespace Tessary {
namespace {

// Every known tag, in the order it is entered.
constexpr const char* kKnownTags[] = {
    "Invariant", "en_US", "ar_AE", "ar_BH", "ar_DZ", "ar_EG", "ar_IQ", "ar_JO", "ar_KW", "ar_LB",
    "ar_LY",     "ar_MA", "ar_OM", "ar_QA", "ar_SA", "ar_SD", "ar_SY", "ar_TN", "ar_YE", "be_BY",
    "bg_BG",     "ca_ES", "cs_CZ", "da_DK", "de_AT", "de_CH", "de_DE", "de_LU", "el_GR", "en_AU",
    "en_CA",     "en_GB", "en_IE", "en_NZ", "en_ZA", "es_BO", "es_AR", "es_CL", "es_CO", "es_CR",
    "es_DO",     "es_EC", "es_ES", "es_GT", "es_HN", "es_MX", "es_NI", "es_PA", "es_PE", "es_PR",
    "es_PY",     "es_SV", "es_UY", "es_VE", "et_EE", "fi_FI", "fr_BE", "fr_CA", "fr_CH", "fr_FR",
    "fr_LU",     "hr_HR", "hu_HU", "is_IS", "it_CH", "it_IT", "iw_IL", "ja_JP", "ko_KR", "lt_LT",
    "lv_LV",     "mk_MK", "nl_BE", "nl_NL", "no_NO", "pl_PL", "pt_BR", "pt_PT", "ro_RO", "ru_RU",
    "sh_YU",     "sk_SK", "sl_SI", "sq_AL", "sr_YU", "sv_SE", "th_TH", "tr_TR", "uk_UA", "zh_CN",
    "zh_HK",     "zh_TW", "zh_MO"};

// The known tags and their instances (none until first asked for, except the five made with
// the table). Never destroyed; locked so that no thread can tear it.
struct LanguageTable {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const Language>, std::less<>> s_AllLanguages;
  std::shared_ptr<const Language> s_Invariant;

  LanguageTable() {
    for (const char* tag : kKnownTags) s_AllLanguages.emplace(tag, nullptr);
    for (const char* tag : {"Invariant", "en_US", "zh_CN", "zh_TW", "ja_JP"})
      s_AllLanguages[tag] = std::make_shared<const Language>(tag);
    s_Invariant = s_AllLanguages["Invariant"];
  }
};

LanguageTable& Table() {
  static LanguageTable* table = new LanguageTable();
  return *table;
}

}  // namespace

Language::Language(std::string name) : m_Name(std::move(name)) {}

const std::shared_ptr<const Language>& Language::Invariant() { return Table().s_Invariant; }

std::shared_ptr<const Language> Language::FromString(std::string_view name) {
  if (name.empty()) return nullptr;
  LanguageTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto it = table.s_AllLanguages.find(name);
  if (it == table.s_AllLanguages.end()) return nullptr;
  if (it->second == nullptr) it->second = std::make_shared<const Language>(std::string(name));
  return it->second;
}

bool Language::IsInvariant(const std::shared_ptr<const Language>& language) {
  return language == Invariant();
}

bool Language::IsNullOrInvariant(const std::shared_ptr<const Language>& language) {
  return language == nullptr || IsInvariant(language);
}

}  // namespace Tessary
