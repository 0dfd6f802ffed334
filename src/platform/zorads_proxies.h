#pragma once

#include "platform/zorads.h"
#include "runtime/core/object.h"
#include "runtime/java/java_proxy.h"

namespace com::zorads::sdk {

// The SDK's ad listener over one facade. Each event, on a Java thread, is dropped when the
// facade's callback for it is not set; else its payload ("{}" when empty) is read as a ZorAd
// (a ZorButtonAd or ZorNativeAd when its adType says so; rewards as a ZorRewardItem) and one
// closure is queued that calls the callback of that moment, catching and logging its failure.
// An unreadable payload is logged and dropped.
class ZorAdsListener final : public rt::java::JavaProxy {
 public:
  explicit ZorAdsListener(rt::Ref<ZORADS> facade);

 private:
  rt::Ref<ZORADS> facade_;
};

// The SDK's banner-height listener: queues the height for the facade's onGetBannerHeight.
class GetBannerHeightCallback final : public rt::java::JavaProxy {
 public:
  explicit GetBannerHeightCallback(rt::Ref<ZORADS> facade);

 private:
  rt::Ref<ZORADS> facade_;
};

}  // namespace com::zorads::sdk
