/*
 * Exposes platform services such as analytics, payments, ads, social login, remote pictures,
 * support and notifications to Lua scripts. OpenPlatformBindings calls one Register function per
 * group, and each binds native classes under the names scripts use. Methods whose signatures suit
 * the binder are bound directly; the rest go through small lambdas that convert script
 * dictionaries, string lists and functions. The Stack specializations at the top carry payment
 * lists and products to Lua as tables. Script functions used as removable callbacks are paired
 * with an identity pointer, so a later call with the same function can find them.
 */
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/lua_type_dictionaries.h"
#include "engine/lua_type_lists.h"
#include "lua/bindings.h"
#include "platform/app_tracking.h"
#include "platform/face_book_avatar.h"
#include "platform/face_book_avatar_helper.h"
#include "platform/facebook_delegate.h"
#include "platform/firebase_delegate.h"
#include "platform/helpshift_interface.h"
#include "platform/notification.h"
#include "platform/qv_delegate.h"
#include "platform/qvp_delegate.h"
#include "platform/remote_picture.h"
#include "platform/zor_ads_delegate.h"
#include "runtime/lua/class_binder.h"
#include "runtime/lua/delegate.h"

namespace rt::lua {

// The payment SDK's lists and its product dictionary reach the scripts as Lua tables: lists
// 1-based, products by product id.
template <class Record>
struct RecordTableStack {
  static void Push(lua_State* L, const std::vector<Record>& records) {
    // The size is only a preallocation hint, and an empty vector still yields an empty table, not
    // nil.
    lua_createtable(L, static_cast<int>(records.size()), 0);
    for (std::size_t i = 0; i < records.size(); ++i) {
      Stack<Record>::Push(L, records[i]);
      // Pops the record just pushed, leaving the table on top for the next round; this needs
      // Stack<Record>::Push to push exactly one value. The shift by one puts records[0] at index 1
      // and records[2] at index 3.
      lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
  }
};

// C++ requires this specialization to be declared before any code that would instantiate Stack for
// the same vector type, so it stays above the bindings. It inherits Push alone: such lists go to
// scripts and cannot be read back as arguments.
template <>
struct Stack<std::vector<com::qvpsdk::sdk::PaymentResult>>
    : RecordTableStack<com::qvpsdk::sdk::PaymentResult> {};

template <>
struct Stack<std::vector<com::qvpsdk::sdk::SubsOrder>>
    : RecordTableStack<com::qvpsdk::sdk::SubsOrder> {};

template <>
struct Stack<std::map<std::string, com::qvpsdk::sdk::Product>> {
  static void Push(lua_State* L, const std::map<std::string, com::qvpsdk::sdk::Product>& products) {
    lua_createtable(L, 0, static_cast<int>(products.size()));
    for (const auto& [id, product] : products) {
      Stack<com::qvpsdk::sdk::Product>::Push(L, product);
      // Stores the product under its id and pops it, so the table is on top again for the next
      // entry. The keys are strings, so scripts walk the table with pairs; ipairs would find no
      // integer keys.
      lua_setfield(L, -2, id.c_str());
    }
  }
};

}  // namespace rt::lua

namespace Tessary {
namespace {

using LuaType::StringStringDictionary;

// A script container's entries as event parameters; none for nil.
std::optional<EventParams> ParamsOf(const StringStringDictionary* dictionary) {
  if (dictionary == nullptr) return std::nullopt;
  // An empty dictionary gives an engaged optional holding no entries, which is different from nil:
  // Pointer turns the first into a valid pointer and the second into nullptr. Both Entries() calls
  // must refer to the same container, since they supply the two ends of one range.
  return EventParams(dictionary->Entries().begin(), dictionary->Entries().end());
}

// Points into the optional it is given, so the result lives no longer than that optional. The
// callers below build the optional inside the delegate call; the temporary lasts to the end of
// that full expression, so the pointer holds during the call. Saving Pointer(ParamsOf(x)) in a
// variable first would leave it dangling.
const EventParams* Pointer(const std::optional<EventParams>& params) {
  return params ? &*params : nullptr;
}

void RegisterQvDelegate(lua_State* L) {
  using Dictionary = const StringStringDictionary*;
  // Methods with a Dictionary parameter go through a lambda, which turns the script's dictionary
  // into the EventParams pointer the native method is called with.
  rt::lua::Class<QvDelegate>("QvDelegate")
      .Method("SetOnAttributeChangeLuaCallback", &QvDelegate::SetOnAttributeChangeLuaCallback)
      .Method("onAttributionChanged", &QvDelegate::onAttributionChanged)
      .Method("LogEvent",
              [](QvDelegate& self, const std::string& eventName, Dictionary parameters) {
                self.LogEvent(eventName, Pointer(ParamsOf(parameters)));
              })
      .Method("logAppsFlyerCustomEvent",
              [](QvDelegate& self, const std::string& eventName, Dictionary parameters) {
                self.logAppsFlyerCustomEvent(eventName, Pointer(ParamsOf(parameters)));
              })
      .Method("LogLogin",
              [](QvDelegate& self, const std::string& channel, const std::string& uid,
                 const std::string& way, int intime, int outtime, Dictionary parameters,
                 const std::string& toplevelid, const std::string& userlevel, int coinnum,
                 int diamondnum, int starnum) {
                // The dictionary is the sixth of eleven arguments. intime and outtime, and the
                // three counts at the end, are neighbouring ints, so swapping two of them would
                // still compile.
                self.LogLogin(channel, uid, way, intime, outtime, Pointer(ParamsOf(parameters)),
                              toplevelid, userlevel, coinnum, diamondnum, starnum);
              })
      .Method("LogRegister",
              [](QvDelegate& self, const std::string& channel, const std::string& uid,
                 Dictionary parameters) {
                self.LogRegister(channel, uid, Pointer(ParamsOf(parameters)));
              })
      .Method("LogLoadingComplete",
              [](QvDelegate& self, bool success, Dictionary parameters) {
                self.LogLoadingComplete(success, Pointer(ParamsOf(parameters)));
              })
      .Method("LogPayment",
              [](QvDelegate& self, const std::string& channel, const std::string& productId,
                 const std::string& productName, int priceInUsCent, int priceInLocalCent,
                 const std::string& currency, bool isTest, bool isTrial, bool isScalp,
                 Dictionary parameters) {
                // isTest, isTrial and isScalp are adjacent bools and the two prices adjacent ints,
                // so only their position tells them apart; keep the order the same in the lambda
                // and the call.
                self.LogPayment(channel, productId, productName, priceInUsCent, priceInLocalCent,
                                currency, isTest, isTrial, isScalp, Pointer(ParamsOf(parameters)));
              })
      .Method("SetOnlineTimeParams",
              [](QvDelegate& self, Dictionary parameters) {
                self.SetOnlineTimeParams(Pointer(ParamsOf(parameters)));
              })
      .Method("GetDeviceInfo", &QvDelegate::GetDeviceInfo)
      .Register(L);
}

void RegisterFirebaseDelegate(lua_State* L) {
  // Scripts can construct a message and fill it. SetData appends without looking for an existing
  // key, so SetData("a", "1") followed by SetData("a", "2") leaves both pairs in Data, in that
  // order.
  rt::lua::Class<FirebaseMessage>("FirebaseMessage")
      .Constructor<>()
      .Field("HasNotification", &FirebaseMessage::HasNotification)
      .Method("SetData", [](FirebaseMessage& message, const std::string& key,
                            const std::string& value) { message.Data.emplace_back(key, value); })
      .Register(L);
  rt::lua::Class<FirebaseParameter>("FirebaseParameter")
      .Property("Name", [](const FirebaseParameter& parameter) { return parameter.name; })
      .Register(L);
  using Delegate = FirebaseDelegate;
  // WrapParam is registered once per value type: bool, 64-bit integer and string. The typed lambda
  // parameters decide which native call is made; no form for fractional numbers is bound. Start
  // goes through a lambda that calls it without arguments and returns nothing to the script.
  rt::lua::Class<Delegate>("FirebaseDelegate")
      .Method("Start", [](Delegate& self) { self.Start(); })
      .Method("InitMessaging", &Delegate::InitMessaging)
      .Method("OnTokenReceived", &Delegate::OnTokenReceived)
      .Method("OnMessageReceived", &Delegate::OnMessageReceived)
      .Method("Log", &Delegate::Log)
      .Method("LogEventInt", &Delegate::LogEventInt)
      .Method("LogEventString", &Delegate::LogEventString)
      .Method("LogInternal", &Delegate::LogInternal)
      .Static("WrapParam",
              [](const std::string& name, bool value) { return Delegate::WrapParam(name, value); })
      .Static("WrapParam", [](const std::string& name,
                              std::int64_t value) { return Delegate::WrapParam(name, value); })
      .Static("WrapParam",
              [](const std::string& name, const std::string& value) {
                return Delegate::WrapParam(name, value);
              })
      .Register(L);
}

void RegisterPaymentRecords(lua_State* L) {
  using com::qvpsdk::sdk::PaymentResult;
  using com::qvpsdk::sdk::Product;
  using com::qvpsdk::sdk::SubsOrder;
  // The constants are wrapped in std::string so that the binder receives an owned string. Field
  // spellings differ between records: this one has orderID, productID and userID, while SubsOrder
  // has orderId, productId and userId, and scripts must use the matching form.
  rt::lua::Class<PaymentResult>("com.qvpsdk.sdk.PaymentResult")
      .Field("id", &PaymentResult::id)
      .Field("orderID", &PaymentResult::orderID)
      .Field("productID", &PaymentResult::productID)
      .Field("price", &PaymentResult::price)
      .Field("currency", &PaymentResult::currency)
      .Field("userID", &PaymentResult::userID)
      .Field("ext", &PaymentResult::ext)
      .Field("status", &PaymentResult::status)
      .Field("errorCode", &PaymentResult::errorCode)
      .Field("errorDesc", &PaymentResult::errorDesc)
      .Field("paymentType", &PaymentResult::paymentType)
      .Field("expiryTime", &PaymentResult::expiryTime)
      .Field("isTrialPeriod", &PaymentResult::isTrialPeriod)
      .Constant("PAYMENT_SUCCESS", std::string(PaymentResult::PAYMENT_SUCCESS))
      .Constant("PAYMENT_FAILED", std::string(PaymentResult::PAYMENT_FAILED))
      .Constant("VERIFY_SUCCESS", std::string(PaymentResult::VERIFY_SUCCESS))
      .Constant("VERIFY_FAILED", std::string(PaymentResult::VERIFY_FAILED))
      .Constant("VERIFY_SERVER_FAILED", std::string(PaymentResult::VERIFY_SERVER_FAILED))
      .Constant("VERIFY_UNABLE_SEND", std::string(PaymentResult::VERIFY_UNABLE_SEND))
      .Constant("PAYMENT_PENDING", std::string(PaymentResult::PAYMENT_PENDING))
      .Constant("ALREADY_PURCHASED_AMAZON", std::string(PaymentResult::ALREADY_PURCHASED_AMAZON))
      .Constant("INVALID_SKU_AMAZON", std::string(PaymentResult::INVALID_SKU_AMAZON))
      .Register(L);
  rt::lua::Class<Product>("com.qvpsdk.sdk.Product")
      .Field("productId", &Product::productId)
      .Field("price", &Product::price)
      .Field("currency", &Product::currency)
      .Field("title", &Product::title)
      .Field("desc", &Product::desc)
      .Field("currencySymbol", &Product::currencySymbol)
      .Register(L);
  rt::lua::Class<SubsOrder>("com.qvpsdk.sdk.SubsOrder")
      .Field("id", &SubsOrder::id)
      .Field("orderId", &SubsOrder::orderId)
      .Field("userId", &SubsOrder::userId)
      .Field("appId", &SubsOrder::appId)
      .Field("productId", &SubsOrder::productId)
      .Field("packageName", &SubsOrder::packageName)
      .Field("env", &SubsOrder::env)
      .Field("isTrialPeriod", &SubsOrder::isTrialPeriod)
      .Field("paymentType", &SubsOrder::paymentType)
      .Field("expiryTime", &SubsOrder::expiryTime)
      .Register(L);
}

void RegisterQVPDelegate(lua_State* L) {
  using List = const LuaType::StringList*;
  using Delegate = QVPDelegate;
  // The strings are the names scripts call, independent of the C++ identifiers: renaming a native
  // method leaves scripts working as long as its string stays.
  rt::lua::Class<Delegate>("QVPDelegate")
      .Method("InitSDK", &Delegate::InitSDK)
      .Method("Pay", &Delegate::Pay)
      .Method("GetProductItemsInfo",
              [](Delegate& self, List inappItemIds, List subsItemIds) {
                // Hands both lists on as pointers without copying them, so a null list reaches the
                // delegate as null. The two have the same type, and only their order tells them
                // apart.
                self.GetProductItemsInfo(inappItemIds, subsItemIds);
              })
      .Method("ReissuePurchase", &Delegate::ReissuePurchase)
      .Method("Regiset_getProductsSucceededCallback",
              &Delegate::Regiset_getProductsSucceededCallback)
      .Method("Regiset_getProductsFailed", &Delegate::Regiset_getProductsFailed)
      .Method("Regiset_getSubsOrdersSuccess", &Delegate::Regiset_getSubsOrdersSuccess)
      .Method("Regiset_getSubsOrdersFailed", &Delegate::Regiset_getSubsOrdersFailed)
      .Method("Regiset_onPaymentResult", &Delegate::Regiset_onPaymentResult)
      .Method("Regiset_onOrderVerifyResult", &Delegate::Regiset_onOrderVerifyResult)
      .Method("Regiset_onReissueVerifyResult", &Delegate::Regiset_onReissueVerifyResult)
      .Register(L);
}

void RegisterAdRecords(lua_State* L) {
  using namespace com::zorads::sdk;
  rt::lua::Class<ZorError>("com.zorads.sdk.ZorError")
      .Field("code", &ZorError::code)
      .Field("message", &ZorError::message)
      .Register(L);
  rt::lua::Class<ZorAd>("com.zorads.sdk.ZorAd")
      .Field("positionId", &ZorAd::positionId)
      .Field("adType", &ZorAd::adType)
      .Field("platformId", &ZorAd::platformId)
      .Field("platformDesc", &ZorAd::platformDesc)
      .Field("error", &ZorAd::error)
      .Method("ToString", &ZorAd::ToString)
      .Register(L);
  // Neither this class nor ZorNativeAd binds a member of its own; the separate registrations give
  // each native type its own Lua class name. ZorAd, the base of both, is registered before them.
  rt::lua::Class<ZorButtonAd>("com.zorads.sdk.ZorButtonAd").Base<ZorAd>().Register(L);
  rt::lua::Class<ZorNativeAd>("com.zorads.sdk.ZorNativeAd").Base<ZorAd>().Register(L);
  rt::lua::Class<ZorRewardItem>("com.zorads.sdk.ZorRewardItem")
      .Field("platform", &ZorRewardItem::platform)
      .Field("zorPosId", &ZorRewardItem::zorPosId)
      .Field("platformPosId", &ZorRewardItem::platformPosId)
      .Field("rewardType", &ZorRewardItem::rewardType)
      .Field("rewardAmount", &ZorRewardItem::rewardAmount)
      .Method("ToString", &ZorRewardItem::ToString)
      .Register(L);
}

void RegisterZorAdsDelegate(lua_State* L) {
  using Delegate = ZorAdsDelegate;
  // ScreenId and BannerId are getter functions shown to scripts as properties, read without a call
  // and given no setter. onShowReward is bound as a data member, unlike the Regiset_ callbacks,
  // which go through methods.
  rt::lua::Class<Delegate>("ZorAdsDelegate")
      .Method("InitSDK", &Delegate::InitSDK)
      .Method("Regiset_onAdLoaded", &Delegate::Regiset_onAdLoaded)
      .Method("Regiset_onAdFailedToLoad", &Delegate::Regiset_onAdFailedToLoad)
      .Method("Regiset_onAdClicked", &Delegate::Regiset_onAdClicked)
      .Method("Regiset_onAdClosed", &Delegate::Regiset_onAdClosed)
      .Method("Regiset_onAdDisplayed", &Delegate::Regiset_onAdDisplayed)
      .Method("Regiset_onAdFailedToDisplay", &Delegate::Regiset_onAdFailedToDisplay)
      .Method("Regiset_onUserEarnedReward", &Delegate::Regiset_onUserEarnedReward)
      .Method("PreLoadAd", &Delegate::PreLoadAd)
      .Method("IsCached", &Delegate::IsCached)
      .Method("DisplayAd", &Delegate::DisplayAd)
      .Method("GetEcpm", &Delegate::GetEcpm)
      .Method("DisplayBanner", &Delegate::DisplayBanner)
      .Method("CloseBanner", &Delegate::CloseBanner)
      .Method("showTestAdView", &Delegate::showTestAdView)
      .Method("ShowReward", &Delegate::ShowReward)
      .Method("setUserTags",
              [](Delegate& self, const LuaType::StringList* tags) { self.setUserTags(tags); })
      .Method("setLogPrintEnable", &Delegate::setLogPrintEnable)
      .Property("ScreenId", [](const Delegate& self) { return self.ScreenId(); })
      .Property("BannerId", [](const Delegate& self) { return self.BannerId(); })
      .Field("onShowReward", &Delegate::onShowReward)
      .Register(L);
}

void RegisterFacebookDelegate(lua_State* L) {
  using LuaType::StringList;
  using Delegate = FacebookDelegate;
  using Strings = std::vector<std::string>;
  // Scripts work with StringList while the delegate works with std::vector<std::string>. The
  // lambdas copy between the two in both directions: vectors to lists for callback results, a list
  // to a vector for AppRequest.
  rt::lua::Class<Delegate>("FacebookDelegate")
      .Method("RefreshAccessToken", &Delegate::RefreshAccessToken)
      .Method("ShowLoginPrompt",
              [](Delegate& self,
                 std::function<void(const std::string&, const std::string&, const StringList&,
                                    const StringList&)>
                     success,
                 ACTION_STRING fail) {
                // Stays empty when the script gave no success function. Wrapping unconditionally
                // would produce a non-empty std::function around an empty one: a null test on it
                // would pass, and calling it would throw std::bad_function_call.
                FacebookLoginSuccessDelegate forwarded;
                if (success)
                  forwarded = [success](const std::string& userId, const std::string& token,
                                        const Strings& requested, const Strings& granted) {
                    // The lists are temporaries that last until the script's function returns.
                    // requested and granted have the same type, so their order here is what tells
                    // them apart.
                    success(userId, token, StringList(requested.begin(), requested.end()),
                            StringList(granted.begin(), granted.end()));
                  };
                self.ShowLoginPrompt(std::move(forwarded), std::move(fail));
              })
      .Method("Logout", &Delegate::Logout)
      .Method("ShareLink", &Delegate::ShareLink)
      .Method("ShareImage", &Delegate::ShareImage)
      .Method("AppRequest",
              [](Delegate& self, const std::string& title, const std::string& message,
                 const StringList* toIds, FacebookShareCallbackDelegate callback) {
                // nil and an empty list both arrive as an empty vector, so the delegate cannot
                // tell them apart.
                self.AppRequest(title, message,
                                toIds ? Strings(toIds->begin(), toIds->end()) : Strings(),
                                std::move(callback));
              })
      .Method("GetAppFriends",
              [](Delegate& self,
                 std::function<void(const StringList&, const StringList&, int)> callback) {
                // Here the wrapper is always non-empty, in contrast to ShowLoginPrompt, so the
                // test for a missing callback is made when the result arrives. Without a callback
                // the native method is still called and its result is dropped.
                self.GetAppFriends([callback](const Strings& ids, const Strings& names, int total) {
                  if (callback)
                    callback(StringList(ids.begin(), ids.end()),
                             StringList(names.begin(), names.end()), total);
                });
              })
      .Method("IsLoggedIn", &Delegate::IsLoggedIn)
      .Method("LogPurchase", &Delegate::LogPurchase)
      .Method("Log", &Delegate::Log)
      .Method("IsGranted", &Delegate::IsGranted)
      .Method("ApiCall", &Delegate::ApiCall)
      .Register(L);
}

// A script's function as a picture waiter; the function itself identifies it for removal.
PictureCallback LuaPictureCallback(const std::shared_ptr<rt::lua::LuaFunctionRef>& function) {
  if (!function) return {};
  // Uses the state the reference belongs to, since a registry reference means something only in
  // its own state.
  lua_State* L = function->state();
  function->Push(L);
  // The address of the function object serves as the key. Pushing the same function again gives
  // the same address, so a later removal can match; another closure made from the same source text
  // may have a different one, so scripts must keep the function they registered. Lua can reuse an
  // address after collection, so it identifies a function only while that function is alive.
  const void* identity = lua_topointer(L, -1);
  lua_pop(L, 1);
  return PictureCallback{rt::lua::MakeDelegate<void, const rt::Ref<rt::Texture2D>&>(function),
                         identity, "lua"};
}

void RegisterPictureCache(lua_State* L) {
  using Helper = FaceBookAvatarHelper;
  using Function = std::shared_ptr<rt::lua::LuaFunctionRef>;
  // DownloadAvatar and DownLoadCommonPicture each have two forms, told apart by the number of
  // arguments. With three, the first string is the uid or key and the second the url; with two,
  // the first string is the url, as in DownloadAvatar(url, f). CreateGUID hands scripts the text
  // form, not the native object.
  rt::lua::Class<Helper>("FaceBookAvatarHelper")
      .Static("BindingAvatar", &Helper::BindingAvatar)
      .Static("UnBindingAvatar", &Helper::UnBindingAvatar)
      .Static("CreateGUID",
              [](const std::string& text) { return Helper::CreateGUID(text).ToString(); })
      .Static("RemoveDownloadCallback",
              [](const std::string& text, const Function& cb) {
                Helper::RemoveDownloadCallback(text, LuaPictureCallback(cb));
              })
      .Static("GetCachedAvatar", &Helper::GetCachedAvatar)
      .Static("DownloadAvatar",
              [](const std::string& uid, const std::string& url, const Function& cb) {
                Helper::DownloadAvatar(uid, url, LuaPictureCallback(cb));
              })
      .Static("DownloadAvatar",
              [](const std::string& url, const Function& cb) {
                Helper::DownloadAvatar(url, LuaPictureCallback(cb));
              })
      .Static("DownLoadCommonPicture",
              [](const std::string& key, const std::string& url, const Function& cb) {
                Helper::DownLoadCommonPicture(key, url, LuaPictureCallback(cb));
              })
      .Static("DownLoadCommonPicture",
              [](const std::string& url, const Function& cb) {
                Helper::DownLoadCommonPicture(url, LuaPictureCallback(cb));
              })
      .Static("RemoveCached", &Helper::RemoveCached)
      .Register(L);
  rt::lua::Class<FaceBookAvatar>("FaceBookAvatar")
      .Base<rt::Behaviour>()
      .Property("FBUid", &FaceBookAvatar::FBUid, &FaceBookAvatar::SetFBUid)
      .Property("FBAccessToken", &FaceBookAvatar::FBAccessToken, &FaceBookAvatar::SetFBAccessToken)
      .Property("FBAvaterUrl", &FaceBookAvatar::FBAvaterUrl, &FaceBookAvatar::SetFBAvaterUrl)
      .Method("Refresh", &FaceBookAvatar::Refresh)
      .Register(L);
  rt::lua::Class<RemotePicture>("RemotePicture")
      .Base<rt::Behaviour>()
      .Method("Refresh", &RemotePicture::Refresh)
      .Register(L);
}

// A script's function as a count handler; the function itself identifies it for removal.
TextHandler LuaTextHandler(const std::shared_ptr<rt::lua::LuaFunctionRef>& function) {
  // Takes the same steps as LuaPictureCallback: no function gives an empty handler, and the push
  // and pop below balance.
  if (!function) return {};
  lua_State* L = function->state();
  function->Push(L);
  const void* identity = lua_topointer(L, -1);
  lua_pop(L, 1);
  return TextHandler{rt::lua::MakeDelegate<void, const std::string&>(function), identity};
}

// Builds a whole handler and keeps only its identity, so registering and unregistering derive the
// key through the same code.
const void* LuaIdentity(const std::shared_ptr<rt::lua::LuaFunctionRef>& function) {
  return LuaTextHandler(function).identity;
}

void RegisterSupportDesk(lua_State* L) {
  using Function = std::shared_ptr<rt::lua::LuaFunctionRef>;
  // There are two separate pairs of register and unregister calls. Registering passes the full
  // handler, unregistering just the identity, so a script must give the same function to both
  // calls of the pair it used.
  rt::lua::Class<HSSdk>("HSSdk")
      .Static("Init", &HSSdk::Init)
      .Static("ShowFAQ", &HSSdk::ShowFAQ)
      .Static("ShowInbox", &HSSdk::ShowInbox)
      .Static("SetLanguage", &HSSdk::SetLanguage)
      .Static("UserLogin", &HSSdk::UserLogin)
      .Static("UserLogout", &HSSdk::UserLogout)
      .Static(
          "RegisterHSSdkMessageCountCallback",
          [](const Function& cb) { HSSdk::RegisterHSSdkMessageCountCallback(LuaTextHandler(cb)); })
      .Static(
          "UnregisterHSSdkMessageCountCallback",
          [](const Function& cb) { HSSdk::UnregisterHSSdkMessageCountCallback(LuaIdentity(cb)); })
      .Static("RegisterCampaignsMessageCountCallback",
              [](const Function& cb) {
                HSSdk::RegisterCampaignsMessageCountCallback(LuaTextHandler(cb));
              })
      .Static("UnregisterCampaignsMessageCountCallback",
              [](const Function& cb) {
                HSSdk::UnregisterCampaignsMessageCountCallback(LuaIdentity(cb));
              })
      .Register(L);
}

void RegisterNotifications(lua_State* L) {
  // All members bound here are instance methods, so a script calls them on a Notification object,
  // not on the class.
  rt::lua::Class<Notification>("Notification")
      .Base<rt::Behaviour>()
      .Method("GetLaunchNoticeKey", &Notification::GetLaunchNoticeKey)
      .Method("GetLaunchNoticeTS", &Notification::GetLaunchNoticeTS)
      .Method("IsLaunchByLocalNotice", &Notification::IsLaunchByLocalNotice)
      .Method("IsOpen", &Notification::IsOpen)
      .Method("OpenSettings", &Notification::OpenSettings)
      .Method("RequestOpen", &Notification::RequestOpen)
      .Method("Schedule", &Notification::Schedule)
      .Method("UnscheduleAll", &Notification::UnscheduleAll)
      .Register(L);
  using Features::AppTracking::AppTrackingAuthorization;
  using Features::AppTracking::AppTrackingTransparency;
  rt::lua::Class<AppTrackingAuthorization>("Features.AppTracking.AppTrackingAuthorization")
      .Base<rt::Behaviour>()
      .Static("NeedRequestAppTracking", &AppTrackingAuthorization::NeedRequestAppTracking)
      .Method("OnCallBackAuthorizationForNoneIOS",
              &AppTrackingAuthorization::OnCallBackAuthorizationForNoneIOS)
      .Method("DoOnCallBackAuthorization", &AppTrackingAuthorization::DoOnCallBackAuthorization)
      .Field("CallBackDelegate", &AppTrackingAuthorization::CallBackDelegate)
      .Register(L);
  // Binds static functions only, with no base and no constructor, so scripts call them on the
  // class itself.
  rt::lua::Class<AppTrackingTransparency>("Features.AppTracking.AppTrackingTransparency")
      .Static("GetAuthorizationStatus", &AppTrackingTransparency::GetAuthorizationStatus)
      .Static("RequestAppTrackingAuthorization",
              &AppTrackingTransparency::RequestAppTrackingAuthorization)
      .Register(L);
}

}  // namespace

// Records are registered before the delegate of the same service: payment records before
// QVPDelegate, ad records before ZorAdsDelegate. A new group needs its own Register function and a
// call here, or its classes stay unknown to scripts.
void OpenPlatformBindings(lua_State* L) {
  RegisterQvDelegate(L);
  RegisterFirebaseDelegate(L);
  RegisterPaymentRecords(L);
  RegisterQVPDelegate(L);
  RegisterAdRecords(L);
  RegisterZorAdsDelegate(L);
  RegisterFacebookDelegate(L);
  RegisterPictureCache(L);
  RegisterSupportDesk(L);
  RegisterNotifications(L);
}

}  // namespace Tessary
