/*
 * Keeps the key-to-text map of the current language and fills parameters into texts on request.
 * LoadFile reads bytes through ReadTableFile, parses them and adds the keys both to the shared map
 * and to a list per file; GetText looks the key up and runs the parser over its text. Init or
 * ReloadWithLang empties map and lists together, after which the files have to be loaded again.
 * The parser and the shared instance are static, while texts, default parameters and listeners
 * belong to each table.
 */
#include "ui/localization.h"

#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/default_param_parser.h"
#include "engine/engine_system.h"
#include "engine/game_helper.h"
#include "engine/logic_context.h"
#include "resources/base_resource_manager.h"
#include "resources/text_table_cache.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/debug_log.h"
#include "runtime/core/runtime_platform.h"
#include "ui/text_table.h"

namespace Quillory {
namespace {

// The last component of the path without its extension.
std::string FileNameOf(std::string_view path) {
  // "text/ui.common.txt" gives "ui.common": only the last extension goes, and a path without a
  // slash is taken whole.
  const std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

// Loads the files one per frame, the first at once, while the table lives.
rt::Routine LoadOnePerFrame(std::weak_ptr<Localization> table, std::vector<std::string> paths) {
  for (const std::string& path : paths) {
    const std::shared_ptr<Localization> live = table.lock();
    if (!live) co_return;
    live->LoadFile(path);
    co_yield nullptr;
  }
}

}  // namespace

std::shared_ptr<Localization> Localization::Instance() {
  if (!s_ins) New();
  return s_ins;
}

std::shared_ptr<Localization> Localization::New() {
  std::shared_ptr<Localization> table(new Localization());
  // Init calls shared_from_this, so it can run only once a shared_ptr owns the table; that is why
  // it is not part of the constructor.
  table->Init();
  return table;
}

std::string Localization::LineBreak() {
  return rt::PlayedPlatform() == rt::RuntimePlatform::WindowsPlayer ? "\r\n" : "\n";
}

void Localization::Init() {
  textMap.clear();
  keysDic.clear();
  defaultParse = std::make_unique<DefaultParamParser>();
  // The assignment drops whatever SetTransferValue added and reads the user's name afresh.
  // ReloadWithLang, in contrast, keeps these values.
  transferredMap = {{"br", LineBreak()}, {"$playername", LogicContext::Instance().UserName()}};
  if (!s_ins) s_ins = shared_from_this();
}

void Localization::Reload() { Init(); }

void Localization::ReloadWithLang() {
  Tessary::EngineSystem* engine = Tessary::EngineSystem::Instance();
  if (engine && engine->ResourceManager()) {
    engine->ResourceManager()->AddTextFileCache(
        Tessary::TextTableCache::Create(*engine, GameHelper::GetLang()));
  } else {
    rt::Debug::LogError("Localization.ReloadWithLang: no resource manager for the text cache");
  }
  // The texts are emptied even when the cache could not be switched. Until files are loaded again,
  // GetText returns the keys themselves.
  textMap.clear();
  keysDic.clear();
}

void Localization::SetTransferValue(const std::string& key, const std::string& value) {
  transferredMap[key] = value;
}

std::string Localization::GetText(const std::string& key, const TextArgs* args) const {
  const auto found = textMap.find(key);
  if (found == textMap.end()) return key;
  if (args == nullptr || args->empty()) return defaultParse->Parse(found->second, transferredMap);
  TextArgs parameters = *args;
  // insert skips names already present, so the caller's values win: with args {"br": " "} the text
  // gets a space for "{br}", not the platform's line break.
  parameters.insert(transferredMap.begin(), transferredMap.end());
  return defaultParse->Parse(found->second, parameters);
}

std::vector<std::string> Localization::GetTextKeys(const std::string& fileName) const {
  const auto found = keysDic.find(fileName);
  if (found == keysDic.end()) return {};
  return found->second;
}

void Localization::LoadFile(const std::string& path) {
  // The list is created before the file is read, so a failed file leaves an empty one. Files with
  // the same name in different folders share a list.
  std::vector<std::string>& keys = keysDic[FileNameOf(path)];
  const std::optional<std::string> bytes = ReadTableFile(path);
  if (!bytes) return;
  // The whole file is parsed before any key is added, so a malformed line cannot leave half a file
  // in the map.
  rt::Result<std::vector<TextTable::Entry>> entries = TextTable::Parse(*bytes);
  if (!entries) {
    rt::Debug::LogError("Localization: the text table " + path +
                        " is not loaded: " + entries.error());
    return;
  }
  // Every listed key is in textMap (both are emptied together), so a key added here is new to
  // its file's list too.
  for (TextTable::Entry& entry : entries.value()) {
    // try_emplace copies the key, which the error message and the list below still need, and
    // leaves the existing text alone on a duplicate.
    const auto [slot, added] = textMap.try_emplace(entry.key, std::move(entry.text));
    if (!added) {
      rt::Debug::LogError("Localization Error: Key:" + entry.key +
                          " is already exists in the dictionary!!");
      continue;
    }
    keys.push_back(std::move(entry.key));
  }
}

void Localization::LoadFiles(const std::vector<std::string>& syncPaths,
                             std::vector<std::string> paths) {
  // These files come first, so their texts win over duplicates in the files that follow frame by
  // frame.
  for (const std::string& path : syncPaths) LoadFile(path);
  if (paths.empty()) return;
  Tessary::EngineSystem* engine = Tessary::EngineSystem::Instance();
  const rt::Ref<rt::Behaviour> host = engine ? engine->Delay() : rt::Ref<rt::Behaviour>();
  if (!host) {
    rt::Debug::LogError("Localization.LoadFiles: no routine host; " + std::to_string(paths.size()) +
                        " text tables are not loaded");
    return;
  }
  // The routine takes its paths by value because it goes on running after this call has returned;
  // a reference to the local vector would dangle.
  host->StartCoroutine(LoadOnePerFrame(weak_from_this(), std::move(paths)));
}

void Localization::OnLanguageChanged() { onLanguageChanged.Invoke(); }

std::uint64_t Localization::AddLanguageChangedListener(ACTION listener) {
  return onLanguageChanged.Add(std::move(listener));
}

void Localization::RemoveLanguageChangedListener(std::uint64_t id) { onLanguageChanged.Remove(id); }

std::optional<std::string> Localization::ReadTableFile(const std::string& path) {
  Tessary::EngineSystem* engine = Tessary::EngineSystem::Instance();
  if (!engine || !engine->ResourceManager()) {
    rt::Debug::LogError("Localization: no resource manager to read the text table " + path);
    return std::nullopt;
  }
  // The package cache adds ".bytes" itself; the project folder's files are named with it.
  const std::string name = engine->DevelopMode() ? path + ".bytes" : path;
  // An exception becomes an empty result, so one unreadable file does not stop the loading of
  // those after it.
  try {
    std::optional<std::string> bytes = engine->ResourceManager()->GetTxtTable(name);
    if (!bytes) rt::Debug::LogError("Localization: no text table " + path);
    return bytes;
  } catch (const std::exception& e) {
    rt::Debug::LogError("Localization: the text table " + path + " cannot be read: " + e.what());
    return std::nullopt;
  }
}

}  // namespace Quillory
