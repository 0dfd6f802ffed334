#include "engine/logic_context.h"

#include <string_view>
#include <utility>

#include "engine/composite_format.h"
#include "engine/local_storage.h"
#include "runtime/core/debug_log.h"
#include "runtime/device/device_info.h"

namespace {

using Tessary::LocalStorage;
using Key = LocalStorage::StorageKey;

std::string_view LanguageCode(rt::SystemLanguage language) {
  using rt::SystemLanguage;
  switch (language) {
    case SystemLanguage::Arabic:
      return "ar";
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
      return "zh";
    case SystemLanguage::ChineseTraditional:
      return "tc";
    case SystemLanguage::Dutch:
      return "ne";
    case SystemLanguage::French:
      return "fr";
    case SystemLanguage::German:
      return "de";
    case SystemLanguage::Italian:
      return "it";
    case SystemLanguage::Japanese:
      return "ja";
    case SystemLanguage::Korean:
      return "ko";
    case SystemLanguage::Portuguese:
      return "po";
    case SystemLanguage::Russian:
      return "ru";
    case SystemLanguage::Spanish:
      return "sp";
    case SystemLanguage::Thai:
      return "th";
    case SystemLanguage::Turkish:
      return "tu";
    case SystemLanguage::Vietnamese:
      return "vi";
    default:
      return "en";
  }
}

LogicContext::UserNameListener& Listener() {
  static LogicContext::UserNameListener listener;
  return listener;
}

}  // namespace

void LogicContext::SetUserNameListener(UserNameListener listener) {
  Listener() = std::move(listener);
}

LogicContext& LogicContext::Instance() {
  static LogicContext* instance = new LogicContext();
  return *instance;
}

void LogicContext::Init() {
  if (inited) return;
  inited = true;
  m_UserName = LocalStorage::GetString(Key::kUserName, "Name");
  m_uid = LocalStorage::GetString(Key::kUID, "UID");
  m_language = LocalStorage::GetString(Key::kLanguage, GetDefaultLanguage());
  m_nSession = LocalStorage::GetInt(Key::kSession, 0) + 1;
  LocalStorage::SetInt(Key::kSession, m_nSession);
}

void LogicContext::SetUserName(const std::string& value) {
  m_UserName = value;
  LocalStorage::SetString(Key::kUserName, value);
  if (Listener()) Listener()(value);
}

void LogicContext::SetUID(const std::string& value) {
  m_uid = value;
  LocalStorage::SetString(Key::kUID, value);
}

void LogicContext::SetLanguage(const std::string& value) {
  if (value != m_language) {
    m_language = value;
    LocalStorage::SetString(Key::kLanguage, value);
  }
  rt::Debug::LogWarning(Tessary::FormatComposite("<color=red>SetLanguage: {0}</color>", {value}));
}

std::string LogicContext::GetDefaultLanguage() const {
  return std::string(LanguageCode(rt::DeviceInfo::Facts().system_language));
}
