/*
 * Checks text lookups by name inside one package. A TextFileCache is built from a package name and
 * a root folder, and it yields content only after Init has bound it to a bundle cache and that
 * package has been loaded through a proxy. Everything else, from an unknown name to an asset of
 * another type, gives nullopt without logging.
 */
#include "resources/text_file_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "package_fixture.h"
#include "runtime/core/debug_log.h"

namespace {

using Tessary::BundleCache;
using Tessary::TextFileCache;
using test::EngineEnvironment;
using test::PackedContent;

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

class TextFileCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The blobs package types .bytes as binary, so data.bytes is packed as something other than a
    // text asset.
    content_.Put("pack.json", R"({"packages": [
        {"name": "local.x", "folders": ["localization"]},
        {"name": "blobs.x", "folders": ["blobs"], "types": {".bytes": "binary"}}]})");
    content_.Put("localization/en/Items.bytes", kItems);
    content_.Put("localization/en/deep/Quest.bytes", "quest");
    content_.Put("blobs/data.bytes", "not a text asset");
    content_.Pack();
  }

  // Starts with a UTF-8 byte order mark and uses CRLF line ends; the lookups must return both
  // unchanged.
  static constexpr const char* kItems = "\xEF\xBB\xBFsword=Sword\r\nshield=Shield\r\n";
  PackedContent content_{"texts"};
  std::shared_ptr<BundleCache> cache_ = std::make_shared<BundleCache>();
};

TEST_F(TextFileCacheTest, ReadsTheTextAssetsOfItsPackageInAnyCaseOnceLoaded) {
  TextFileCache texts("local.x", "assets/wendMoor/localization/en");
  EXPECT_EQ(texts.LoadFileContent("Items"), std::nullopt) << "not bound";
  texts.Init(cache_);
  EXPECT_EQ(texts.LoadFileContent("Items"), std::nullopt) << "bound, package not loaded";

  const auto proxy = cache_->CreateProxy("local.x");
  EXPECT_EQ(proxy->RefCount(), 2) << "the cache's reference and ours";
  proxy->ImmediatelyLoad(content_.Folder().string());
  ASSERT_TRUE(proxy->Loaded());
  cache_->ReleaseProxy(proxy);
  EXPECT_TRUE(cache_->IsLoaded("local.x")) << "the cache keeps its reference";

  rt::LogCapture log;
  for (const char* name : {"Items", "items", "ITEMS", "iTeMs"}) {
    EXPECT_EQ(texts.LoadFileContent(name), kItems) << name;
  }
  EXPECT_EQ(texts.LoadFileContent("deep/quest"), "quest");
  // Names are relative to the root folder and carry no extension, so "Items.bytes" and "en/Items"
  // both miss, and "deep" is only a folder.
  for (const char* name : {"Items.bytes", "missing", "", "en/Items", "deep"}) {
    EXPECT_EQ(texts.LoadFileContent(name), std::nullopt) << name;
  }
  EXPECT_EQ(texts.LoadFileFromBundle("Items", nullptr), std::nullopt);
  EXPECT_EQ(log.Count(rt::LogType::Error) + log.Count(rt::LogType::Warning), 0u)
      << "a missing file is the caller's business";
}

TEST_F(TextFileCacheTest, AnAssetThatIsNoTextAssetGivesNothing) {
  TextFileCache blobs("blobs.x", "Assets/WendMoor/blobs");
  blobs.Init(cache_);
  const auto proxy = cache_->CreateProxy("blobs.x");
  proxy->ImmediatelyLoad(content_.Folder().string());
  // Proves that the asset is there, so the nullopt below comes from its type and not from a wrong
  // path.
  ASSERT_TRUE(proxy->LoadAsset("Assets/WendMoor/blobs/data.bytes"));
  EXPECT_EQ(blobs.LoadFileContent("data"), std::nullopt);
  cache_->ReleaseProxy(proxy);
}

}  // namespace
