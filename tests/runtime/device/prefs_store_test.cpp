/*
 * Tests the store beneath the preferences directly, on a database file in a temporary folder.
 * Values are written under a scope, a key and a type, and a typed read gives an empty optional
 * when nothing fits. The fixture's helper opens the same file each time it is called, so a test
 * can close a store and look at what remained on disk.
 */
#include "runtime/device/prefs_store.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_dir.h"

namespace {

using rt::PrefsScope;

class PrefsStoreTest : public testing::Test {
 protected:
  std::unique_ptr<rt::PrefsStore> Open() {
    auto store = rt::PrefsStore::Open(dir_.path() / "prefs.sqlite");
    EXPECT_TRUE(store) << store.error();
    // On success ownership moves to the caller; on failure the error text is already recorded and
    // the result is null.
    return store ? std::move(store).value() : nullptr;
  }

  test::TempDir dir_;
};

TEST_F(PrefsStoreTest, KeepsTypedValuesAcrossReopening) {
  {
    // This store is destroyed at the end of the block, so the reads further down must come from
    // the file.
    auto store = Open();
    ASSERT_TRUE(store->SetInt(PrefsScope::Player, "kSession", 7));
    // 0.1f has no exact binary form, so equality after reopening shows that the stored float lost
    // no precision.
    ASSERT_TRUE(store->SetFloat(PrefsScope::Player, "volume", 0.1f));
    ASSERT_TRUE(store->SetString(PrefsScope::Player, "kUserName", "Ana \xC3\xB1"));
    ASSERT_TRUE(store->SetInt(PrefsScope::Player, "kSession", 8));  // replaces
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt(PrefsScope::Player, "kSession"), 8);
  EXPECT_EQ(store->GetFloat(PrefsScope::Player, "volume"), 0.1f);
  EXPECT_EQ(store->GetString(PrefsScope::Player, "kUserName"), "Ana \xC3\xB1");
  EXPECT_EQ(store->GetInt(PrefsScope::Player, "missing"), std::nullopt);
}

TEST_F(PrefsStoreTest, AValueOfAnotherTypeReadsAsMissing) {
  auto store = Open();
  ASSERT_TRUE(store->SetInt(PrefsScope::Player, "n", 5));
  ASSERT_TRUE(store->SetString(PrefsScope::Player, "s", "5"));
  ASSERT_TRUE(store->SetFloat(PrefsScope::Player, "f", 5.0f));
  // Nothing is converted between types: neither the text "5" nor the float 5.0 can be read as an
  // int.
  EXPECT_EQ(store->GetString(PrefsScope::Player, "n"), std::nullopt);
  EXPECT_EQ(store->GetFloat(PrefsScope::Player, "n"), std::nullopt);
  EXPECT_EQ(store->GetInt(PrefsScope::Player, "s"), std::nullopt);
  EXPECT_EQ(store->GetInt(PrefsScope::Player, "f"), std::nullopt);
  // HasKey ignores the type, so a key can exist while a read of the wrong type finds nothing.
  EXPECT_TRUE(store->HasKey(PrefsScope::Player, "n"));
  ASSERT_TRUE(store->SetString(PrefsScope::Player, "n", "now text"));  // a new type replaces
  EXPECT_EQ(store->GetString(PrefsScope::Player, "n"), "now text");
  EXPECT_EQ(store->GetInt(PrefsScope::Player, "n"), std::nullopt);
}

TEST_F(PrefsStoreTest, KeysAndValuesAreDataNeverSql) {
  auto store = Open();
  // The length 7 keeps the null character inside the key. Without it the string would end at
  // "nul", the key that must stay missing below.
  const std::string hostile[] = {
      "'; DROP TABLE prefs; --", "\" OR 1=1 --", "?1", "a'b", std::string("nul\0key", 7), "",
  };
  // All keys are written before the first is read, so one that overwrote another would show up.
  for (const auto& key : hostile) ASSERT_TRUE(store->SetString(PrefsScope::Player, key, key));
  for (const auto& key : hostile) EXPECT_EQ(store->GetString(PrefsScope::Player, key), key);
  EXPECT_EQ(store->GetString(PrefsScope::Player, "nul"), std::nullopt);
  ASSERT_TRUE(store->SetInt(PrefsScope::Player, "plain", 1));
  EXPECT_EQ(store->GetInt(PrefsScope::Player, "plain"), 1);
}

TEST_F(PrefsStoreTest, DeletesKeysAndKeepsScopesApart) {
  auto store = Open();
  ASSERT_TRUE(store->SetString(PrefsScope::Player, "k", "player"));
  ASSERT_TRUE(store->SetString(PrefsScope::Runtime, "k", "runtime"));
  ASSERT_TRUE(store->SetInt(PrefsScope::Player, "other", 1));
  EXPECT_EQ(store->GetString(PrefsScope::Runtime, "k"), "runtime");

  ASSERT_TRUE(store->DeleteKey(PrefsScope::Player, "other"));
  EXPECT_FALSE(store->HasKey(PrefsScope::Player, "other"));
  // Deleting a key that does not exist counts as success.
  ASSERT_TRUE(store->DeleteKey(PrefsScope::Player, "never-set"));

  ASSERT_TRUE(store->DeleteAll(PrefsScope::Player));
  EXPECT_FALSE(store->HasKey(PrefsScope::Player, "k"));
  EXPECT_EQ(store->GetString(PrefsScope::Runtime, "k"), "runtime");
  EXPECT_TRUE(store->Checkpoint());
}

TEST_F(PrefsStoreTest, OpeningWhereNoDatabaseCanBeIsAnError) {
  // Open does not create the missing folder, and its error has to name the path.
  auto store = rt::PrefsStore::Open(dir_.path() / "missing-folder" / "prefs.sqlite");
  ASSERT_FALSE(store);
  EXPECT_NE(store.error().find("missing-folder"), std::string::npos);
}

}  // namespace
