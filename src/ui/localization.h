#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/i_param_parser.h"
#include "runtime/core/actions.h"
#include "ui/action_list.h"

namespace Quillory {

// The process's text table: text keys to the display texts of the current language, read from
// the per-language text-table files through the resource manager's text cache, with "{name}"
// parameters filled on request from the caller's values and the default ones ("br": the
// platform's line break, "$playername": the user's name). Also the language-change event the
// auto-localizing components follow. Lives in a std::shared_ptr. Main thread only.
class Localization : public std::enable_shared_from_this<Localization> {
 public:
  using TextArgs = std::map<std::string, std::string>;

  // The shared table, made by New on first use.
  static std::shared_ptr<Localization> Instance();
  // A new table, reset by Init; it becomes the shared one when there is none yet.
  static std::shared_ptr<Localization> New();
  // "\r\n" when playing the Windows player, "\n" everywhere else.
  static std::string LineBreak();

  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // Empties the texts and the files' key lists, makes a new parser and resets the default
  // parameters to "br" and "$playername" (the user context's name); registers this table as the
  // shared one when there is none.
  void Init();
  // Init.
  void Reload();
  // Points the resource manager's text cache at the tables of the user context's language (or
  // the system default), then empties the texts and the key lists; loads nothing.
  void ReloadWithLang();
  void SetTransferValue(const std::string& key, const std::string& value);

  // The key's text with its parameters filled from `args` (when it holds any) and then the
  // defaults, a caller's value winning; the key itself, unparsed, when no file defined it.
  // `args` is only read.
  std::string GetText(const std::string& key, const TextArgs* args = nullptr) const;
  // The keys the named file added, in order; none for an empty name or a file never loaded.
  std::vector<std::string> GetTextKeys(const std::string& fileName) const;

  // Reads the table file `path` (without ".bytes") through the resource manager's text cache
  // and adds its keys: a key an earlier file defined keeps that text, and the error
  // "Localization Error: Key:<key> is already exists in the dictionary!!" is logged. A file that
  // is missing, unreadable or holds a line of too few fields adds nothing (logged).
  void LoadFile(const std::string& path);
  // Loads `syncPaths` at once, in order, then `paths` one per frame on the engine's routine
  // host, the first within this call.
  void LoadFiles(const std::vector<std::string>& syncPaths, std::vector<std::string> paths);

  // Calls the language-change listeners in the order they subscribed.
  void OnLanguageChanged();
  // Returns the id for RemoveLanguageChangedListener.
  std::uint64_t AddLanguageChangedListener(ACTION listener);
  void RemoveLanguageChangedListener(std::uint64_t id);

 private:
  Localization() = default;

  // The file's bytes through the resource manager, or nothing (logged).
  static std::optional<std::string> ReadTableFile(const std::string& path);

  static inline std::shared_ptr<Localization> s_ins;
  static inline std::unique_ptr<IParamParser> defaultParse;

  std::unordered_map<std::string, std::string> textMap;
  std::unordered_map<std::string, std::vector<std::string>> keysDic;
  TextArgs transferredMap;
  ActionList onLanguageChanged;
};

}  // namespace Quillory
