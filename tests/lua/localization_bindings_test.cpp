// The text table and the typewriter as the scripts reach them.

#include <gtest/gtest.h>

#include <string>

#include "../ui/text_table_fixture.h"
#include "lua/bindings.h"
#include "lua_host_test_util.h"
#include "runtime/core/scene_object.h"
#include "runtime/lua/stack.h"
#include "runtime/lua/state.h"
#include "ui/type_writer.h"

namespace {

// The initializer runs before main, so the environment is registered by the time the tests start.
// Googletest takes ownership of the pointer, and nothing here may delete it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new test::EngineEnvironment);

class LocalizationBindingsTest : public test::TextTableTest {
 protected:
  void SetUp() override {
    // The base part goes first, so that what it prepares is there before the bindings and the
    // script files are added.
    TextTableTest::SetUp();
    Tessary::OpenBindings(L);
    // The second field of a line is the key and the last one the text. `{who}` stands for a
    // parameter and `{br}` for a line break, so 'quit' reads "Quit\n" below.
    files->files["menu"] = "m|play||Play {who}\nm|quit||Quit{br}\n";
    files->files["later"] = "m|late||Late\n";
    ASSERT_EQ(Run("loc = Quillory.Localization.Instance"), "");
  }
  void TearDown() override { EXPECT_EQ(lua_gettop(L), 0); }

  std::string Eval(const std::string& expression) { return test::EvalLua(L, expression); }
  std::string Run(const std::string& code) { return test::RunLua(L, code); }

  // As a member of the derived class the state is destroyed before the base fixture's members.
  rt::lua::State L;
};

TEST_F(LocalizationBindingsTest, TheScriptsLoadFilesAndAskForTexts) {
  EXPECT_EQ(Eval("loc == Quillory.Localization.Instance"), "true");
  ASSERT_EQ(Run("loc:LoadFiles({'menu'}, nil)"), "");
  // A placeholder without a value shows its own name: "Play {who}" becomes "Play who".
  EXPECT_EQ(Eval("loc:GetText('play')"), "Play who");
  EXPECT_EQ(Eval("loc:GetText('play', {who = 'Ann'})"), "Play Ann");
  // The parameters may also come as a host dictionary instead of a script table.
  ASSERT_EQ(Run("args = Tessary.LuaType.StringStringDictionary.New()\n"
                "args:SetValue('who', 'Bo')"),
            "");
  EXPECT_EQ(Eval("loc:GetText('play', args)"), "Play Bo");
  EXPECT_EQ(Eval("loc:GetText('quit', {})"), "Quit\n");
  // An unknown key is its own text, with or without parameters.
  EXPECT_EQ(Eval("loc:GetText('nope', {who = 'x'})"), "nope");
  EXPECT_NE(Run("loc:GetText('play', {who = {}})").find("text parameters map texts to texts"),
            std::string::npos);
  // A transfer value stays set and fills the placeholder in calls that pass no parameters, where
  // "Play who" came before.
  ASSERT_EQ(Run("loc:SetTransferValue('who', 'all')"), "");
  EXPECT_EQ(Eval("loc:GetText('play')"), "Play all");
  EXPECT_EQ(Eval("table.concat(loc:GetTextKeys('menu'), ',')"), "play,quit");
  // An unknown file gives an empty array rather than nil, so scripts can take its length at once.
  EXPECT_EQ(Eval("#loc:GetTextKeys('unknown')"), "0");

  // File names may come from either argument: a script array first, a host list second. The first
  // call above passed nil for the list.
  ASSERT_EQ(Run("list = Tessary.LuaType.StringList.New()\nlist:AddItem('later')\n"
                "loc:LoadFiles({}, list)"),
            "");
  EXPECT_EQ(Eval("loc:GetText('late')"), "Late");
  // Init drops the loaded texts, so 'late' falls back to its key.
  ASSERT_EQ(Run("loc:Init()"), "");
  EXPECT_EQ(Eval("loc:GetText('late')"), "late");
  EXPECT_EQ(Eval("Quillory.Localization.New() ~= loc"), "true");
}

TEST_F(LocalizationBindingsTest, ScriptsSubscribeAndUnsubscribeToLanguageChanges) {
  // The handlers are a, b, a, and the first call runs them backwards: "aba". Remove(a) takes out
  // the earliest a only, which leaves b, a, and the second call adds "ab". Removing a function
  // that was not added does nothing, and the third call finds no handlers left.
  ASSERT_EQ(Run("heard = ''\n"
                "function a() heard = heard .. 'a' end\n"
                "function b() heard = heard .. 'b' end\n"
                "loc.onLanguageChanged:Add(a)\n"
                "loc.onLanguageChanged:Add(b)\n"
                "loc.onLanguageChanged:Add(a)\n"
                "loc:OnLanguageChanged()\n"
                "loc.onLanguageChanged:Remove(a)\n"
                "loc.onLanguageChanged:Remove(function() end)\n"
                "loc:OnLanguageChanged()\n"
                "loc.onLanguageChanged:Remove(a)\n"
                "loc.onLanguageChanged:Remove(b)\n"
                "loc.onLanguageChanged:Remove(b)\n"
                "loc:OnLanguageChanged()"),
            "");
  EXPECT_EQ(Eval("heard"), "abaab") << "the latest subscription goes first";
}

TEST_F(LocalizationBindingsTest, TheScriptsDriveATypeWriter) {
  files->files["talk"] = "t|one||Hello\nt|two||World\n";
  table->LoadFile("talk");
  const rt::Ref<rt::SceneObject> object = rt::SceneObject::Create("talk");
  // The object starts inactive, so that the wake-up can be seen to come from SetParagraphs.
  object->SetActive(false);
  const auto text = object->AddComponent<rt::Text>();
  const auto writer = object->AddComponent<Quillory::TypeWriter>();
  test::SetLuaGlobal<rt::Ref<Quillory::TypeWriter>>(L, "writer", writer);
  // The callback has to be set before SetParagraphs, which wakes the writer. With two characters
  // per frame "Hello" stands at "He" right after the call, before a frame is stepped.
  ASSERT_EQ(Run("woke = false\n"
                "writer.AwakeCallback = function() woke = true end\n"
                "assert(writer.AwakeCallback ~= nil)\n"
                "writer.maxCharPerFrame = 2\n"
                "writer:SetParagraphs('{\"paragraphs\": [{\"TextKey\": \"one\"}, "
                "{\"TextKey\": \"two\", \"AutoNextDelay\": 1}]}', nil)"),
            "");
  EXPECT_EQ(Eval("woke"), "true") << "playing activated the object";
  EXPECT_EQ(text->text(), "He");
  EXPECT_EQ(Eval("writer:HasNext()"), "true");
  // A click while a paragraph is being typed shows the rest of it and does not move on, so the
  // second paragraph still keeps the writer unfinished.
  ASSERT_EQ(Run("writer:HandleClick()"), "");
  EXPECT_EQ(text->text(), "Hello");
  EXPECT_EQ(Eval("writer:IsFinished()"), "false");
  ASSERT_EQ(Run("writer:ResetParams(); writer:Destroy()"), "");
  EXPECT_EQ(Eval("writer:IsFinished()"), "true");
  EXPECT_EQ(text->text(), "");
  rt::Object::DestroyImmediate(object);
}

}  // namespace
