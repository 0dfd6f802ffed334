#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/composition.h"
#include "engine/logic_context.h"
#include "runtime/core/scene_object.h"
#include "runtime/ui/ui_components.h"
#include "ui/auto_localize_ugui_text.h"
#include "ui/localization.h"

namespace test {

// The tables the language tests load as "ui/demo": English with LF line ends, Chinese with CRLF
// ones as editors on another system write them.
inline const std::string kEnglishTable =
    "demo|title||Harbour town\ndemo|hello||Hi {$playername}!\n";
inline const std::string kChineseTable =
    "demo|title||港口小镇\r\ndemo|hello||你好，{$playername}！\r\n";

// Plays a language switch in the composed host: English tables through the engine's text cache,
// a label that follows the language, then Chinese, and the event raised once.
inline void ExpectEnglishThenChinese() {
  Quillory::InstallUiServices();
  LogicContext::Instance().SetUserName("Ann");
  LogicContext::Instance().SetLanguage("en");
  const std::shared_ptr<Quillory::Localization> table = Quillory::Localization::Instance();
  table->ReloadWithLang();
  table->LoadFile("ui/demo");
  EXPECT_EQ(table->GetText("title"), "Harbour town");
  EXPECT_EQ(table->GetText("hello"), "Hi Ann!");
  EXPECT_EQ(table->GetText("missing"), "missing");

  const rt::Ref<rt::SceneObject> label = rt::SceneObject::Create("label");
  label->SetActive(false);
  const auto text = label->AddComponent<rt::Text>();
  label->AddComponent<Quillory::AutoLocalizeUGUIText>()->key = "title";
  label->SetActive(true);
  EXPECT_EQ(text->text(), "Harbour town");
  int raised = 0;
  const auto listener = table->AddLanguageChangedListener([&raised] { ++raised; });

  LogicContext::Instance().SetLanguage("zh");
  table->ReloadWithLang();
  EXPECT_EQ(table->GetText("title"), "title") << "nothing loaded yet";
  table->LoadFile("ui/demo");
  table->OnLanguageChanged();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(text->text(), "港口小镇") << "no \\r left by the CRLF file";
  EXPECT_EQ(table->GetText("hello"), "你好，Ann！");
  LogicContext::Instance().SetUserName("Bo");
  EXPECT_EQ(table->GetText("hello"), "你好，Bo！") << "the user name setter reaches the table";
  table->RemoveLanguageChangedListener(listener);
  rt::Object::DestroyImmediate(label);
}

}  // namespace test
