/*
 * Exercises the reference-counted cache of packages and the proxies it hands out. A proxy is
 * created or shared by name, loads its package either at once from a folder or through a request
 * polled frame by frame, and is closed when its last reference is released. The tests follow that
 * path through sharing, stale handles, persistent packages, replaced requests and damaged files.
 * The log text is checked along with the state, so rewording a message breaks tests here.
 */
#include "resources/bundle_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "package_fixture.h"
#include "runtime/assets/text_asset.h"
#include "runtime/core/debug_log.h"

namespace {

using Tessary::BundleCache;
using Tessary::BundleProxy;
using test::EngineEnvironment;
using test::PackedContent;

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

// Polls the proxy's request frame by frame until it settles.
bool Settle(const BundleCache::ProxyRef& proxy) {
  // The poll returns true once the request is over, whether it succeeded or failed, so callers
  // must still check Loaded or Failed.
  return EngineEnvironment::StepUntil([&] { return proxy->TryLoadBundleFromLoader(); });
}

std::string ReadBytes(const std::filesystem::path& file) {
  rt::Result<std::string> bytes = rt::FileSystem::Current().ReadFile(file);
  // An ASSERT cannot be used in a function that returns a value, so a failed read is recorded here
  // and an empty string is returned.
  EXPECT_TRUE(bytes.ok()) << file;
  return bytes.ok() ? bytes.value() : std::string();
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(file, bytes, false).ok()) << file;
}

TEST(BundleProxyTest, NeedsAName) {
  EXPECT_THROW(BundleProxy(""), std::invalid_argument);
  BundleCache cache;
  EXPECT_EQ(cache.CreateProxy(""), nullptr);
}

TEST(BundleCacheTest, CountsReferencesAndDropsTheProxyAtZero) {
  BundleCache cache;
  rt::LogCapture log;
  const auto first = cache.CreateProxy("idle.x");
  const auto second = cache.CreateProxy("idle.x");
  ASSERT_EQ(first, second);
  EXPECT_EQ(first->RefCount(), 2);
  EXPECT_TRUE(BundleCache::IsShared(first));
  EXPECT_EQ(cache.CopyProxy(first), first);
  // Two creates and one copy make three references. The two releases that follow, one by handle
  // and one by name, leave one, which no longer counts as shared.
  EXPECT_EQ(first->RefCount(), 3);
  EXPECT_EQ(cache.CopyProxy(nullptr), nullptr);

  cache.ReleaseProxy(first);
  cache.ReleaseProxyByName("idle.x");
  EXPECT_EQ(first->RefCount(), 1);
  EXPECT_FALSE(BundleCache::IsShared(first));
  EXPECT_FALSE(log.Contains(rt::LogType::Warning, "ReClose"));
  // This release takes the count from 1 to 0 and drops the proxy from the cache. The test's own
  // pointers keep the object alive, so it can still be compared with the new one.
  cache.ReleaseProxy(second);
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "ReClose AssetsBundleL idle.x"));
  EXPECT_FALSE(BundleCache::IsShared(first));

  const auto fresh = cache.CreateProxy("idle.x");
  EXPECT_NE(fresh, first) << "a released name starts with a new proxy";
  EXPECT_EQ(fresh->RefCount(), 1);

  // What names nothing is ignored.
  cache.ReleaseProxy(nullptr);
  cache.ReleaseProxyByName("");
  cache.ReleaseProxyByName("absent.x");
  EXPECT_FALSE(cache.IsLoaded(""));
  EXPECT_FALSE(cache.IsLoaded("absent.x"));
  EXPECT_FALSE(BundleCache::IsShared(nullptr));
  EXPECT_EQ(fresh->RefCount(), 1);
}

// Releasing by handle has to compare the proxy itself and not just its name, otherwise a late
// release of an old handle would close the package that a newer holder is using.
TEST(BundleCacheTest, AStaleOrOverReleasedProxyNeverEvictsTheLiveOneOfItsName) {
  PackedContent content("stale");
  content.Put("stale/a.bytes", "A");
  content.Pack();
  const std::string folder = content.Folder().string();

  enum class Misuse { ReleaseStaleAgain, ReleaseTooOftenByOneHolder };
  for (Misuse misuse : {Misuse::ReleaseStaleAgain, Misuse::ReleaseTooOftenByOneHolder}) {
    SCOPED_TRACE(static_cast<int>(misuse));
    BundleCache cache;
    const auto old = cache.CreateProxy("stale.x");
    // In this case the count goes 1, 2, then back to 0 through two releases by the same holder. In
    // the other it goes 1 and back to 0. Either way the old proxy is out of the cache before the
    // live one is made.
    if (misuse == Misuse::ReleaseTooOftenByOneHolder) cache.CopyProxy(old);
    cache.ReleaseProxy(old);
    if (misuse == Misuse::ReleaseTooOftenByOneHolder) cache.ReleaseProxy(old);
    // The old proxy has left the cache; the name now has a live, loaded proxy.
    const auto live = cache.CreateProxy("stale.x");
    ASSERT_NE(live, old);
    live->ImmediatelyLoad(folder);
    ASSERT_TRUE(cache.IsLoaded("stale.x"));

    // Both releases act on a proxy already at zero. They must neither lower the live proxy's count
    // of 1 nor unload its package.
    cache.ReleaseProxy(old);
    cache.ReleaseProxy(old);

    EXPECT_TRUE(cache.IsLoaded("stale.x"));
    EXPECT_TRUE(live->Loaded());
    EXPECT_EQ(live->RefCount(), 1);
    const auto again = cache.CreateProxy("stale.x");
    EXPECT_EQ(again, live) << "the name still maps to the live proxy";
    // Two references are out by now, from live and again, so it takes both releases to unload the
    // package.
    cache.ReleaseProxy(again);
    cache.ReleaseProxy(live);
    EXPECT_FALSE(live->Loaded());
    EXPECT_FALSE(cache.IsLoaded("stale.x"));
  }
}

TEST(BundleCacheTest, PersistentPackagesStayLoadedWhenTheirProxyIsDropped) {
  PackedContent content("persist");
  content.Put("persist/a.bytes", "kept");
  content.Pack();
  BundleCache cache;
  cache.SetPersist("");
  // The cache takes a reference of its own here, before anyone asks for the package, so ordinary
  // create and release pairs never bring the count to zero.
  cache.SetPersist("persist.x");
  const auto proxy = cache.CreateProxy("persist.x");
  EXPECT_TRUE(proxy->Persist());
  EXPECT_EQ(proxy->RefCount(), 2) << "one for good, one for this test";
  cache.ReleaseProxy(proxy);
  EXPECT_EQ(proxy->RefCount(), 1);

  proxy->ImmediatelyLoad(content.Folder().string());
  ASSERT_TRUE(proxy->Loaded());
  rt::LogCapture log;
  // This gives up the cache's own reference. The proxy leaves the cache and an error is logged,
  // but the package stays loaded, so assets can still be read through the held proxy.
  cache.ReleaseProxy(proxy);
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Close a Persist AssetsBundle: persist.x"));
  EXPECT_FALSE(cache.IsLoaded("persist.x")) << "the proxy has left the cache";
  EXPECT_TRUE(proxy->Loaded());
  const rt::Ref<rt::Object> asset = proxy->LoadAsset("assets/wendmoor/persist/a.bytes");
  const auto* text = dynamic_cast<const rt::TextAsset*>(asset.get());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->bytes(), "kept");
}

TEST(BundleCacheTest, ClosingUnloadsThePackageAndKeepsTheAssetsTakenFromIt) {
  PackedContent content("closing");
  content.Put("closing/a.bytes", "alive");
  content.Pack();
  BundleCache cache;
  const auto proxy = cache.CreateProxy("closing.x");
  // Before the package is loaded both ways of asking return null, so a caller must check the
  // request before polling it.
  EXPECT_EQ(proxy->LoadAsset("Assets/WendMoor/closing/a.bytes"), nullptr) << "not loaded yet";
  EXPECT_EQ(proxy->LoadAssetAsync("Assets/WendMoor/closing/a.bytes"), nullptr);
  rt::LogCapture log;
  proxy->ImmediatelyLoad(content.Folder().string());
  EXPECT_TRUE(log.Contains(rt::LogType::Log,
                           "[ImmediatelyLoad]:" + (content.Folder() / "closing.x").string()));
  ASSERT_TRUE(proxy->Loaded());
  EXPECT_FALSE(proxy->Failed());
  EXPECT_EQ(proxy->LoadAsset(""), nullptr);
  EXPECT_EQ(proxy->LoadAssetAsync(""), nullptr);
  // Asset paths ignore case: this spelling and the mixed-case one below lead to the same object.
  const rt::Ref<rt::Object> asset = proxy->LoadAsset("ASSETS/WENDMOOR/CLOSING/A.BYTES");
  ASSERT_TRUE(asset);
  const auto request = proxy->LoadAssetAsync("Assets/WendMoor/closing/a.bytes");
  ASSERT_TRUE(EngineEnvironment::StepUntil([&] { return request->isDone(); }));
  EXPECT_TRUE(request->asset() == asset) << "one path gives one object";

  proxy->ImmediatelyLoad(content.Folder().string());
  EXPECT_TRUE(proxy->Loaded()) << "a loaded proxy ignores a second load";
  // The last release unloads the package at once, but an asset already taken from it stays valid
  // for as long as it is referenced.
  cache.ReleaseProxy(proxy);
  EXPECT_FALSE(proxy->Loaded());
  EXPECT_EQ(proxy->RefCount(), 0);
  ASSERT_TRUE(asset);
  EXPECT_EQ(dynamic_cast<const rt::TextAsset&>(*asset).bytes(), "alive");

  // The package's name is free again: a new proxy loads it.
  const auto next = cache.CreateProxy("closing.x");
  next->ImmediatelyLoad(content.Folder().string());
  EXPECT_TRUE(next->Loaded());
  cache.ReleaseProxy(next);
}

TEST(BundleProxyTest, RequestsLoadOnALaterFrameUnderThePlainOrTheHashBearingName) {
  PackedContent content("requests");
  content.Put("plain/a.bytes", "plain");
  content.Put("hashed/a.bytes", "hashed");
  content.Pack();
  // The same packages, once more, under hash-bearing names in a folder of their own.
  PackedContent hashed("requests-hashed");
  hashed.Put("hashed/a.bytes", "hashed");
  // Packing with true writes files whose names carry the content hash. They go in a separate
  // folder so that the plain request cannot pick them up, nor the other way round.
  hashed.Pack(true);
  ASSERT_TRUE(std::filesystem::exists(hashed.FileOf("hashed.x", true)));

  BundleCache cache;
  const auto plain = cache.CreateProxy("plain.x");
  plain->CreateLoader(content.Url());
  EXPECT_TRUE(plain->IsLoading());
  // Even a small local file is not ready within the call that asks for it, so callers can rely on
  // at least one unsettled poll.
  EXPECT_FALSE(plain->TryLoadBundleFromLoader()) << "never done within the call";
  EXPECT_FALSE(cache.IsLoaded("plain.x")) << "loading is not loaded";
  ASSERT_TRUE(Settle(plain));
  EXPECT_TRUE(plain->Loaded());
  EXPECT_FALSE(plain->IsLoading());
  EXPECT_TRUE(cache.IsLoaded("plain.x"));

  const auto guid = cache.CreateProxy("hashed.x");
  // The hash must be the one the packer recorded, because it becomes part of the file name that is
  // requested.
  guid->CreateLoaderWithGUID(hashed.Url(), hashed.records.at("hashed.x")->ContentHash());
  ASSERT_TRUE(Settle(guid));
  EXPECT_TRUE(guid->Loaded());
  cache.ReleaseProxy(plain);
  cache.ReleaseProxy(guid);
}

TEST(BundleProxyTest, FailedRequestsAreSettledLoggedAndStartAfresh) {
  PackedContent content("failing");
  content.Put("failing/a.bytes", "A");
  content.Pack();
  struct Case {
    std::string name;
    std::string hash;  // the request uses the hash-bearing name when not "-"
    std::string logged;
  };
  // The hash goes in before the extension: "ui/main.x" with "9f3c" asks for "ui/main.9f3c.x". A
  // hash that would lead out of the folder is refused by name, with a different message.
  const std::vector<Case> cases = {
      {"ui/main.x", "9f3c",
       "Load Bundle ui/main.x Failed. At: " + content.Url() + "/ui/main.9f3c.x"},
      {"ui/main.x", "", "Load Bundle ui/main.x Failed. At: " + content.Url() + "/ui/main..x"},
      {"missing.x", "-", "Load Bundle missing.x Failed. At: " + content.Url() + "/missing.x"},
      {"up.x", "../../etc", "reason:not a valid package file name"},
  };
  BundleCache cache;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.hash);
    const auto proxy = cache.CreateProxy(c.name);
    rt::LogCapture log;
    if (c.hash == "-") {
      proxy->CreateLoader(content.Url());
    } else {
      proxy->CreateLoaderWithGUID(content.Url(), c.hash);
    }
    ASSERT_TRUE(Settle(proxy));
    EXPECT_TRUE(proxy->Failed());
    EXPECT_FALSE(proxy->Loaded());
    EXPECT_FALSE(proxy->IsLoading());
    // The cases differ in severity, so a match at either level is accepted.
    EXPECT_TRUE(log.Contains(rt::LogType::Warning, c.logged) ||
                log.Contains(rt::LogType::Error, c.logged));
    // The release matters because a name can come up twice in the table: the next round then
    // starts from a new proxy.
    cache.ReleaseProxy(proxy);
  }

  // No folder: the request fails at once.
  const auto nowhere = cache.CreateProxy("failing.x");
  rt::LogCapture log;
  nowhere->CreateLoader("");
  EXPECT_TRUE(nowhere->Failed());
  EXPECT_FALSE(nowhere->IsLoading());
  EXPECT_TRUE(nowhere->TryLoadBundleFromLoader());
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "Load Bundle Failed:failing.x reason:"));
  // A new request clears the failure and may succeed.
  nowhere->CreateLoader(content.Url());
  EXPECT_FALSE(nowhere->Failed());
  ASSERT_TRUE(Settle(nowhere));
  EXPECT_TRUE(nowhere->Loaded());
  cache.ReleaseProxy(nowhere);

  // A dropped request cannot be stopped: its package must not keep a newer request of the same
  // name from loading when both arrive in one frame (the pause lets both loads finish first).
  const auto twice = cache.CreateProxy("failing.x");
  twice->CreateLoader(content.Url());
  // The second request replaces the first one on the same proxy and logs a warning, but the first
  // load still runs to its end in the background.
  twice->CreateLoader(content.Url());
  EXPECT_TRUE(log.Contains(rt::LogType::Warning, "Loader Aleady exist:failing.x"));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(Settle(twice));
  EXPECT_TRUE(twice->Loaded()) << "replacing a pending request";
  cache.ReleaseProxy(twice);

  const auto closed = cache.CreateProxy("failing.x");
  closed->CreateLoader(content.Url());
  // Closing drops the proxy while its load is still running, so the reopened one asks for the same
  // package under a new proxy.
  cache.ReleaseProxy(closed);
  const auto reopened = cache.CreateProxy("failing.x");
  reopened->CreateLoader(content.Url());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(Settle(reopened));
  EXPECT_TRUE(reopened->Loaded()) << "closing a loading proxy and asking again";
  // The capture has been open since before the replaced request, so this covers both situations:
  // neither abandoned load may clash with the newer one.
  EXPECT_FALSE(log.Contains(rt::LogType::Error, "is already loaded"));
  cache.ReleaseProxy(reopened);

  // A proxy polled with no request and no package fails.
  const auto idle = cache.CreateProxy("idle.x");
  EXPECT_TRUE(idle->TryLoadBundleFromLoader());
  EXPECT_TRUE(idle->Failed());
  cache.ReleaseProxy(idle);
  EXPECT_FALSE(idle->Failed()) << "closing clears the failure";
}

TEST(BundleProxyTest, DamagedPackageFilesFailToLoadWithAClearLogLine) {
  PackedContent content("damaged");
  content.Put("damaged/a.bytes", std::string(4000, 'a') + "tail");
  content.Pack();
  const std::string good = ReadBytes(content.FileOf("damaged.x"));
  ASSERT_GT(good.size(), 100u);
  std::string corrupt = good;
  // Sixteen bytes are changed, starting a third of the way in. XOR with a non-zero value alters
  // each of them, and the size check above keeps the range inside the data: for 101 bytes it would
  // run from 33 to 48.
  for (std::size_t i = good.size() / 3; i < good.size() / 3 + 16; ++i) corrupt[i] ^= 0x5A;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"corrupt", corrupt},
      {"not a zip", "this is no package at all"},
      {"empty", ""},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    // Each round overwrites the same file, and a new cache keeps the previous round's proxies out
    // of the way.
    WriteBytes(content.FileOf("damaged.x"), bytes);
    BundleCache cache;
    // The same damaged file is loaded both ways, since the request and the immediate load report
    // failure with different messages.
    const auto async = cache.CreateProxy("damaged.x");
    rt::LogCapture log;
    async->CreateLoader(content.Url());
    ASSERT_TRUE(Settle(async));
    EXPECT_TRUE(async->Failed());
    EXPECT_TRUE(log.Contains(rt::LogType::Error, "Failed to load AssetBundle from"));
    EXPECT_TRUE(log.Contains(rt::LogType::Warning, "Load Bundle damaged.x Failed. At: "));
    cache.ReleaseProxy(async);

    const auto at_once = cache.CreateProxy("damaged.x");
    // Clearing the log makes sure that the next match comes from the immediate load and not from
    // the request before it.
    log.Clear();
    at_once->ImmediatelyLoad(content.Folder().string());
    EXPECT_TRUE(at_once->Failed());
    EXPECT_FALSE(at_once->Loaded());
    EXPECT_TRUE(
        log.Contains(rt::LogType::Error, "BundleProxy Immediately Load Failed From bytes at File " +
                                             (content.Folder() / "damaged.x").string()));
    cache.ReleaseProxy(at_once);
  }

  BundleCache cache;
  // A file that is absent fails while reading, and is logged differently from one that was read
  // but holds no usable package.
  const auto missing = cache.CreateProxy("nothing-here.x");
  rt::LogCapture log;
  missing->ImmediatelyLoad(content.Folder().string());
  EXPECT_TRUE(missing->Failed());
  EXPECT_TRUE(log.Contains(rt::LogType::Error, "BundleProxy Immediately Read Failed From File " +
                                                   (content.Folder() / "nothing-here.x").string()));
  cache.ReleaseProxy(missing);
}

}  // namespace
