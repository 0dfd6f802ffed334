/*
 * Reads SDK events on the Java thread that brings them and queues closures on ZORADS::actionlist,
 * so the scripts' callbacks run when that list is drained and not inside the Java call. A callback
 * slot is looked at twice: before the payload is read, to spare the work when nobody listens, and
 * again when the closure runs, so a callback replaced or cleared in between is respected.
 */
#include "platform/zorads_proxies.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/sdk_json.h"
#include "platform/zorads_android.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/guarded_call.h"

namespace com::zorads::sdk {
namespace {

using rt::java::JavaArgs;
using rt::java::Value;

template <class T>
rt::Result<std::shared_ptr<ZorAd>> AdAs(const std::string& payload) {
  rt::Result<T> ad = SdkJson::ReadText<T>(payload);
  if (!ad) return ad.status();
  // The object stays a T behind the base pointer, so a callback can cast it down to the button or
  // native type.
  return std::shared_ptr<ZorAd>(std::make_shared<T>(std::move(ad.value())));
}

rt::Result<std::shared_ptr<ZorAd>> ReadAd(const std::string& payload) {
  // The first read serves to learn `adType`. With "2" the payload is read again as a ZorButtonAd
  // and with "5" as a ZorNativeAd, while "4", like other types, keeps this plain ZorAd.
  rt::Result<ZorAd> ad = SdkJson::ReadText<ZorAd>(payload);
  if (!ad) return ad.status();
  // `adType` is a std::string, so this compares the text and not the pointers.
  if (ad.value().adType == ZorAdType::BUTTONAD) return AdAs<ZorButtonAd>(payload);
  if (ad.value().adType == ZorAdType::NATIVEAD) return AdAs<ZorNativeAd>(payload);
  return std::make_shared<ZorAd>(std::move(ad.value()));
}

// A null or empty payload becomes a JSON object without fields, so such an event still goes
// through the reader.
std::string PayloadOf(const Value& value) {
  const std::string text = value.IsNull() ? "" : value.AsString();
  return text.empty() ? "{}" : text;
}

// Queues a closure that calls the facade's callback in `slot` of that moment with `value`,
// catching and logging its failure.
template <class F, class V>
void Queue(const rt::Ref<ZORADS>& facade, SharedCallback<F> ZORADS::*slot, V value) {
  // The closure owns a facade reference and the moved value, since the Java call has returned by
  // the time it runs. `slot` is a member pointer, resolved only then.
  ZORADS::actionlist().Add([facade, slot, value = std::move(value)](const std::string&) {
    rt::GuardedCall([&] {
      if (!facade) return;
      // Calls a copy of the callback, so the callback may set this same slot without waiting on
      // its lock.
      if (auto target = ((*facade).*slot).Get()) target(value);
    });
  });
}

// Whether the facade is alive and its callback in `slot` is set.
template <class F>
bool Wanted(const rt::Ref<ZORADS>& facade, SharedCallback<F> ZORADS::*slot) {
  // The facade is tested first, so the slot is read only through a live one.
  return facade && ((*facade).*slot).IsSet();
}

void LogUnreadable(const std::string& event, const rt::Status& status) {
  rt::Debug::LogError("ZORADS " + event + ": unreadable event dropped (" + status.message() + ")");
}

}  // namespace

ZorAdsListener::ZorAdsListener(rt::Ref<ZORADS> facade)
    : JavaProxy(ZORADSAndroid::kAdsListener), facade_(std::move(facade)) {
  // Done before the handlers are installed, so the record types are known when the first event is
  // read.
  RegisterAdRecordTypes();
  // Events with the same payload and handling: each Java method name is paired with the facade
  // slot it feeds.
  const std::pair<const char*, SharedCallback<ZORADS::AdCallback> ZORADS::*> events[] = {
      {"onAdClosed", &ZORADS::onAdClosedAction},
      {"onAdFailedToLoad", &ZORADS::onAdFailedToLoadAction},
      {"onAdFailedToDisplay", &ZORADS::onAdFailedToDisplayAction},
      {"onAdDisplayed", &ZORADS::onAdDisplayedAction},
      {"onAdLoaded", &ZORADS::onAdLoadedAction},
      {"onAdClicked", &ZORADS::onAdClickedAction},
  };
  for (const auto& [event, slot] : events) {
    // The name is copied into a string and the slot captured by value, because the table is gone
    // when the handler runs. `this` is captured without ownership.
    Implement(event, [this, event = std::string(event), slot = slot](JavaArgs args) -> Value {
      if (!Wanted(facade_, slot)) return {};
      rt::Result<std::shared_ptr<ZorAd>> ad = ReadAd(PayloadOf(args[0]));
      if (!ad) {
        LogUnreadable(event, ad.status());
        return {};
      }
      Queue(facade_, slot, std::move(ad.value()));
      return {};
    });
  }
  Implement("onUserEarnedReward", [this](JavaArgs args) -> Value {
    if (!Wanted(facade_, &ZORADS::onUserEarnedReward)) return {};
    rt::Result<ZorRewardItem> reward = SdkJson::ReadText<ZorRewardItem>(PayloadOf(args[0]));
    if (!reward) {
      LogUnreadable("onUserEarnedReward", reward.status());
      return {};
    }
    Queue(facade_, &ZORADS::onUserEarnedReward, std::move(reward.value()));
    return {};
  });
}

GetBannerHeightCallback::GetBannerHeightCallback(rt::Ref<ZORADS> facade)
    : JavaProxy(ZORADSAndroid::kBannerHeightListener), facade_(std::move(facade)) {
  Implement("onBannerHeightCallback", [this](JavaArgs args) -> Value {
    if (!Wanted(facade_, &ZORADS::onGetBannerHeight)) return {};
    // The height comes as an int rather than JSON, so there is no read step that can fail.
    Queue(facade_, &ZORADS::onGetBannerHeight, args[0].AsInt());
    return {};
  });
}

}  // namespace com::zorads::sdk
