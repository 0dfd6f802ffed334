#pragma once

#include <functional>
#include <string>

// The user context: user name, user id, language code and the number of starts, read from local
// storage once per process and written back whenever the scripts change them. The language code
// names the text tables and localized variants the game loads. Main thread only.
class LogicContext {
 public:
  // Told the new user name whenever the scripts set it; the text table keeps its player-name
  // parameter with it. Set once at start by the layer that owns the text table.
  using UserNameListener = std::function<void(const std::string& userName)>;
  static void SetUserNameListener(UserNameListener listener);

  // The process's context, made on first use.
  static LogicContext& Instance();

  // Before Init: user id "Unknow", session 0, the other values empty.
  LogicContext() = default;

  // Loads the context on its first call: user name (default "Name"), user id (default "UID"),
  // language (default GetDefaultLanguage()), and the stored session count plus one, which is
  // stored back at once. Later calls do nothing.
  void Init();

  const std::string& UserName() const { return m_UserName; }
  // Stores the name and tells the user-name listener.
  void SetUserName(const std::string& value);
  const std::string& UID() const { return m_uid; }
  void SetUID(const std::string& value);
  int Session() const { return m_nSession; }
  const std::string& Language() const { return m_language; }
  // Stores a changed code (an unchanged one is not written again); logs the code as a warning
  // in every case.
  void SetLanguage(const std::string& value);

  // The host's code for the device's system language: "zh", "tc", "sp", ...; "en" for English
  // and every language without a code of its own.
  std::string GetDefaultLanguage() const;

 private:
  std::string m_UserName;
  std::string m_uid = "Unknow";
  int m_nSession = 0;
  std::string m_language;
  bool inited = false;
};
