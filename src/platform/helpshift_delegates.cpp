#include "platform/helpshift_delegates.h"

#include "engine/x_debug.h"
#include "platform/helpshift_interface.h"
#include "platform/helpshift_sdk.h"

namespace {

using rt::java::JavaArgs;
using rt::java::Value;

void LogLine(const std::string& text) { XDebug::LogInfo(text, XDebug::CHANNEL_COMMON, true); }

std::string TextOf(const Value& value) { return value.IsNull() ? std::string() : value.AsString(); }

}  // namespace

HelpshiftCampaignsDelegate::HelpshiftCampaignsDelegate(rt::Ref<HelpshiftInterface> handler,
                                                       std::weak_ptr<SdkActionList> mainThread)
    : JavaProxy(HelpshiftSdk::kCampaignsDelegate),
      handler(std::move(handler)),
      mainThread_(std::move(mainThread)) {
  Implement("didReceiveUnreadMessagesCount", [this](JavaArgs args) -> Value {
    didReceiveUnreadMessagesCount(args[0].AsInt());
    return {};
  });
  Implement("sessionBegan", [this](JavaArgs) -> Value {
    sessionBegan();
    return {};
  });
  Implement("sessionEnded", [this](JavaArgs) -> Value {
    sessionEnded();
    return {};
  });
}

void HelpshiftCampaignsDelegate::didReceiveUnreadMessagesCount(int count) {
  LogLine("Campaigns : didReceiveUnreadMessagesCount : " + std::to_string(count));
  // The scripts' handlers may run on the main thread only.
  const auto list = mainThread_.lock();
  if (!list) return;
  list->Add([target = handler, count](const std::string&) {
    if (target && target->OnReceiverCampaignsMeessagesCount.HasHandlers())
      target->OnReceiverCampaignsMeessagesCount.Raise(std::to_string(count));
  });
}

void HelpshiftCampaignsDelegate::sessionBegan() { LogLine("Campaigns : sessionBegan"); }

void HelpshiftCampaignsDelegate::sessionEnded() { LogLine("Campaigns : sessionEnded"); }

HelpshiftInboxDelegate::HelpshiftInboxDelegate() : JavaProxy(HelpshiftSdk::kInboxDelegate) {
  Implement("inboxMessageAdded", [this](JavaArgs args) -> Value {
    if (args[0].IsNull()) return {};
    const rt::java::JavaRef& message = args[0].AsObject();
    InboxMessageAdded(message->Call<std::optional<std::string>>("getText").value_or(""),
                      message->Call<std::optional<std::string>>("getActionType").value_or(""));
    return {};
  });
  auto one = [this](void (HelpshiftInboxDelegate::*method)(const std::string&)) {
    return [this, method](JavaArgs args) -> Value {
      (this->*method)(TextOf(args[0]));
      return {};
    };
  };
  Implement("iconImageDownloaded", one(&HelpshiftInboxDelegate::IconImageDownloaded));
  Implement("coverImageDownloaded", one(&HelpshiftInboxDelegate::CoverImageDownloaded));
  Implement("inboxMessageDeleted", one(&HelpshiftInboxDelegate::InboxMessageDeleted));
  Implement("inboxMessageMarkedAsSeen", one(&HelpshiftInboxDelegate::InboxMessageMarkedAsSeen));
  Implement("inboxMessageMarkedAsRead", one(&HelpshiftInboxDelegate::InboxMessageMarkedAsRead));
}

void HelpshiftInboxDelegate::InboxMessageAdded(const std::string& text,
                                               const std::string& actionType) {
  LogLine("inboxMessageAdded : " + text + " " + actionType);
}

void HelpshiftInboxDelegate::IconImageDownloaded(const std::string& id) {
  LogLine("iconImageDownloaded : " + id);
}

void HelpshiftInboxDelegate::CoverImageDownloaded(const std::string& id) {
  LogLine("coverImageDownloaded : " + id);
}

void HelpshiftInboxDelegate::InboxMessageDeleted(const std::string& id) {
  LogLine("inboxMessageDeleted : " + id);
}

void HelpshiftInboxDelegate::InboxMessageMarkedAsSeen(const std::string& id) {
  LogLine("inboxMessageMarkedAsSeen : " + id);
}

void HelpshiftInboxDelegate::InboxMessageMarkedAsRead(const std::string& id) {
  LogLine("inboxMessageMarkedAsRead : " + id);
}
