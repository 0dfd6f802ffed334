// The text tables in the composed host in develop mode: plain files of the project folder
// "Localization/<language>", each table named with ".bytes".

#include <gtest/gtest.h>

#include <string>

#include "develop_environment.h"
#include "localization_host.h"
#include "runtime/io/file_system.h"

namespace {

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new test::DevelopEnvironment);

void Write(const std::string& path, const std::string& bytes) {
  const std::filesystem::path file = path;
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(rt::FileSystem::Current().WriteFile(file, bytes, false).ok()) << path;
}

TEST(LocalizationDevelopTest, EnglishThenChineseFromTheProjectFolder) {
  Write("Assets/WendMoor/Localization/en/ui/demo.bytes", test::kEnglishTable);
  Write("Assets/WendMoor/Localization/zh/ui/demo.bytes", test::kChineseTable);
  test::ExpectEnglishThenChinese();
}

TEST(LocalizationDevelopTest, ANameLeavingTheFolderReadsNothing) {
  Write("Assets/WendMoor/secret.bytes", "a|k||leaked\n");
  LogicContext::Instance().SetLanguage("en");
  const auto table = Quillory::Localization::Instance();
  table->ReloadWithLang();
  table->LoadFile("../../secret");
  EXPECT_EQ(table->GetText("k"), "k");
}

}  // namespace
