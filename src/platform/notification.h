#pragma once

#include <optional>
#include <string>

#include "runtime/core/behaviour.h"

// What the shell keeps its notification bridge as; it has no operations.
class INotificationDelegate {
 public:
  virtual ~INotificationDelegate() = default;
};

// Local reminders through the local-notification package, on the engine root object: when it
// starts it registers the one channel, notes whether the app was launched by tapping a
// notification and clears every reminder (the scripts schedule them again). The scripts call
// its members by name.
class Notification final : public rt::Behaviour, public INotificationDelegate {
 public:
  static constexpr const char* ChannelId = "QuilloryTobrin";
  static constexpr const char* kSmallIcon = "ic_app_icon";
  // The package's default importance.
  static constexpr int kImportanceDefault = 3;

  std::optional<std::string> launchNoticeKey;
  std::optional<std::string> launchNoticeTS;
  bool launchByLocalNotice = false;
  bool isInited = false;

  virtual std::optional<std::string> GetLaunchNoticeKey() const { return launchNoticeKey; }
  virtual std::optional<std::string> GetLaunchNoticeTS() const { return launchNoticeTS; }
  virtual bool IsLaunchByLocalNotice() const { return launchByLocalNotice; }
  // Whether the application's activity reports notifications enabled; false, with a warning,
  // when asking fails.
  virtual bool IsOpen();
  virtual void OpenSettings();
  // Only writes warnings about the package and the channel.
  virtual void RequestOpen();
  // One reminder at `ts` seconds after 1970-01-01 00:00:00 UTC, carrying `key`.
  virtual void Schedule(const std::string& title, const std::string& body, int ts,
                        const std::string& key);
  virtual void UnscheduleAll();

  // "MM/dd/yyyy HH:mm:ss" of the Unix time on the machine's local clock.
  static std::string LocalTimeText(std::int64_t unixSeconds);

 protected:
  void Start() override;
};
