/*
 * Describes the ad records to the type registry under the property names used in their JSON, and
 * writes records back as JSON through the same descriptions. Registration has to come before
 * reading or writing, so ToString triggers it itself and ZorAdsListener does so when constructed.
 */
#include "platform/zorads_records.h"

#include <mutex>

#include "runtime/types/json_record.h"
#include "runtime/types/type_registry.h"

namespace com::zorads::sdk {
namespace {

template <class T>
std::string JsonOf(const T& record) {
  RegisterAdRecordTypes();
  rt::Result<std::string> json = rt::WriteRecord(record);
  // A failed write gives an empty JSON object, so ToString reports no error to its caller.
  return json ? json.value() : std::string("{}");
}

}  // namespace

// T is ZorAd even for a button or native ad; those types add no fields, so nothing is left out.
std::string ZorAd::ToString() const { return JsonOf(*this); }

std::string ZorRewardItem::ToString() const { return JsonOf(*this); }

void RegisterAdRecordTypes() {
  static std::once_flag once;
  // Threads arriving during the first registration wait for it to finish, so none goes on with
  // half the types.
  std::call_once(once, [] {
    rt::TypeRegistry::Register<ZorError>("com.zorads.sdk.ZorError")
        .Property("code", &ZorError::code)
        .Property("message", &ZorError::message);
    rt::TypeRegistry::Register<ZorAd>("com.zorads.sdk.ZorAd")
        .Property("positionId", &ZorAd::positionId)
        .Property("adType", &ZorAd::adType)
        .Property("platformId", &ZorAd::platformId)
        .Property("platformDesc", &ZorAd::platformDesc)
        .Property("error", &ZorAd::error);
    // The derived types name ZorAd as their base and follow its registration; they have no
    // properties of their own.
    rt::TypeRegistry::Register<ZorButtonAd>("com.zorads.sdk.ZorButtonAd").Base<ZorAd>();
    rt::TypeRegistry::Register<ZorNativeAd>("com.zorads.sdk.ZorNativeAd").Base<ZorAd>();
    rt::TypeRegistry::Register<ZorRewardItem>("com.zorads.sdk.ZorRewardItem")
        .Property("platform", &ZorRewardItem::platform)
        .Property("zorPosId", &ZorRewardItem::zorPosId)
        .Property("platformPosId", &ZorRewardItem::platformPosId)
        .Property("rewardType", &ZorRewardItem::rewardType)
        .Property("rewardAmount", &ZorRewardItem::rewardAmount);
  });
}

}  // namespace com::zorads::sdk
