#pragma once

#include <memory>
#include <string>

#include "platform/sdk_action_list.h"
#include "runtime/core/object.h"
#include "runtime/java/java_proxy.h"

class HelpshiftInterface;

// Receives the support desk's campaign notifications, on the SDK's threads: unread campaign
// counts are handed to the main thread through `mainThread`, where they raise the handler's
// campaign-count event.
class HelpshiftCampaignsDelegate final : public rt::java::JavaProxy {
 public:
  HelpshiftCampaignsDelegate(rt::Ref<HelpshiftInterface> handler,
                             std::weak_ptr<SdkActionList> mainThread);

  void didReceiveUnreadMessagesCount(int count);
  void sessionBegan();
  void sessionEnded();

  // Weak: the delegate may outlive the interface. Read on the main thread only.
  const rt::Ref<HelpshiftInterface> handler;

 private:
  const std::weak_ptr<SdkActionList> mainThread_;
};

// Receives the support desk's inbox notifications; it only logs them.
class HelpshiftInboxDelegate final : public rt::java::JavaProxy {
 public:
  HelpshiftInboxDelegate();

  void InboxMessageAdded(const std::string& text, const std::string& actionType);
  void IconImageDownloaded(const std::string& id);
  void CoverImageDownloaded(const std::string& id);
  void InboxMessageDeleted(const std::string& id);
  void InboxMessageMarkedAsSeen(const std::string& id);
  void InboxMessageMarkedAsRead(const std::string& id);
};
