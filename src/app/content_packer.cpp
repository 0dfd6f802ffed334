/*
 * Packs a source folder into content packages and writes them with an index and, on request, a
 * version file. LoadRules settles which packages exist, Walk lists the files, and Pack gives each
 * file to at most one package, builds them all and then writes. Everything built stays in memory
 * until the last package is done, so an error in the rules or the content leaves the output folder
 * untouched. Errors travel up as Status or Result, while a file that no package claims is just
 * logged.
 */
#include "app/content_packer.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "engine/version.h"
#include "runtime/assets/package_format.h"
#include "runtime/assets/package_writer.h"
#include "runtime/core/debug_log.h"
#include "runtime/io/content_name.h"
#include "runtime/io/digest.h"
#include "runtime/io/file_system.h"
#include "runtime/io/safe_write.h"

namespace Quillory {
namespace {

using rt::Result;
using rt::Status;
using TypeTable = std::map<std::string, rt::AssetType>;

constexpr std::string_view kMetaSuffix = ".meta";

// A file belongs to the package when it lies in one of the folders or matches one of the globs.
// The package's own type table goes before the shared one in Rules.
struct PackageRule {
  std::string name;
  std::vector<std::string> folders;
  std::vector<std::string> globs;
  std::vector<std::string> dependencies;
  TypeTable types;
};

struct Rules {
  TypeTable types;
  std::vector<PackageRule> packages;
};

struct SourceFile {
  std::string path;  // relative to the source, "/"-separated
  std::filesystem::path file;
};

struct BuiltFile {
  std::string fileName;
  std::string bytes;
};

// Keys are lower case and include the dot, which is the form Extension returns; an entry in
// another form would not be found.
const TypeTable& DefaultTypes() {
  static const TypeTable table = {
      {".bytes", rt::AssetType::Text},     {".txt", rt::AssetType::Text},
      {".json", rt::AssetType::Text},      {".lua", rt::AssetType::Text},
      {".csv", rt::AssetType::Text},       {".xml", rt::AssetType::Text},
      {".png", rt::AssetType::Texture},    {".spriteatlas", rt::AssetType::SpriteAtlas},
      {".prefab", rt::AssetType::Prefab},  {".mat", rt::AssetType::Material},
      {".wav", rt::AssetType::AudioClip},  {".ogg", rt::AssetType::AudioClip},
      {".mp3", rt::AssetType::AudioClip},  {".mp4", rt::AssetType::VideoClip},
      {".webm", rt::AssetType::VideoClip},
      {".controller", rt::AssetType::AnimatorController}, {".anim", rt::AssetType::AnimationClip},
      {".asset", rt::AssetType::DataAsset},
  };
  return table;
}

std::string Lower(std::string_view text) { return rt::AssetPathKey(text); }

// ".png" for "ui/Icon.PNG"; empty without an extension.
std::string Extension(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // The search starts after the last slash, so "v1.2/readme" has no extension. A leading dot
  // doesn't count either, so ".png" has none.
  const std::size_t dot = file.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? std::string() : Lower(file.substr(dot));
}

// Matches a single path part. A '*' first takes nothing; on a mismatch the last '*' takes one more
// character and matching resumes behind it. With "*.png" and "a.b.png", the '.' after "a" fits but
// 'p' fails against 'b', so the star grows until it covers "a.b". Going back to the last star is
// enough, as the earlier ones already took as little as they could.
bool PartMatches(std::string_view glob, std::string_view text) {
  std::size_t g = 0;
  std::size_t t = 0;
  std::size_t star = std::string_view::npos;
  std::size_t resume = 0;
  while (t < text.size()) {
    if (g < glob.size() && (glob[g] == '?' || glob[g] == text[t])) {
      ++g;
      ++t;
    } else if (g < glob.size() && glob[g] == '*') {
      star = g++;
      resume = t;
    } else if (star != std::string_view::npos) {
      g = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (g < glob.size() && glob[g] == '*') ++g;
  return g == glob.size();
}

// The views point into path, so its text must outlive them. Empty parts are kept: "a/" gives "a"
// and "", and an empty path gives one empty part.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    parts.push_back(path.substr(start, end - start));
    if (end == path.size()) return parts;
    start = end + 1;
  }
}

bool PartsMatch(const std::vector<std::string_view>& glob, std::size_t g,
                const std::vector<std::string_view>& path, std::size_t p) {
  if (g == glob.size()) return p == path.size();
  if (glob[g] == "**") {
    for (std::size_t next = p; next <= path.size(); ++next) {
      if (PartsMatch(glob, g + 1, path, next)) return true;
    }
    return false;
  }
  return p < path.size() && PartMatches(glob[g], path[p]) && PartsMatch(glob, g + 1, path, p + 1);
}

// prefix carries the path relative to the source, joined with "/" on every platform, while folder
// is the real location. Entries that are neither file nor folder are skipped, and the first error
// ends the whole walk.
Status Walk(rt::FileSystem& fs, const std::filesystem::path& folder, const std::string& prefix,
            std::vector<SourceFile>& files) {
  Result<std::vector<rt::FolderEntry>> entries = fs.ListFolder(folder);
  if (!entries) return Status::Error("can't list " + folder.string() + ": " + entries.error());
  for (const rt::FolderEntry& entry : entries.value()) {
    const std::string path = prefix.empty() ? entry.name : prefix + "/" + entry.name;
    if (!rt::IsValidContentName(path)) {
      return Status::Error("the source path '" + path + "' is not a valid content name");
    }
    if (entry.kind == rt::FileKind::Directory) {
      if (Status status = Walk(fs, folder / entry.name, path, files); !status) return status;
    } else if (entry.kind == rt::FileKind::File) {
      files.push_back({path, folder / entry.name});
    }
  }
  return Status::Ok();
}

// A missing key gives an empty list, but a wrong type is an error. content_names is false for
// globs, which are patterns and not names.
Result<std::vector<std::string>> Strings(const rapidjson::Value& rule, const char* key,
                                         bool content_names) {
  std::vector<std::string> values;
  auto found = rule.FindMember(key);
  if (found == rule.MemberEnd()) return values;
  if (!found->value.IsArray())
    return Status::Error(std::string("\"") + key + "\" must be an array");
  for (const rapidjson::Value& value : found->value.GetArray()) {
    if (!value.IsString()) return Status::Error(std::string("\"") + key + "\" must hold strings");
    std::string text(value.GetString(), value.GetStringLength());
    if (content_names && !rt::IsValidContentName(text)) {
      return Status::Error("'" + text + "' in \"" + key + "\" is not a valid content name");
    }
    values.push_back(std::move(text));
  }
  return values;
}

Result<TypeTable> Types(const rapidjson::Value& object) {
  TypeTable types;
  auto found = object.FindMember("types");
  if (found == object.MemberEnd()) return types;
  if (!found->value.IsObject()) return Status::Error("\"types\" must be an object");
  for (const auto& member : found->value.GetObject()) {
    const std::string extension(member.name.GetString(), member.name.GetStringLength());
    std::optional<rt::AssetType> type =
        member.value.IsString() ? rt::AssetTypeFromName(member.value.GetString()) : std::nullopt;
    if (extension.size() < 2 || extension[0] != '.' || !type) {
      return Status::Error("\"types\" maps extensions such as \".png\" to asset types; '" +
                           extension + "' is not one of those");
    }
    // ".PNG" and ".png" become one key; if an object has both, the later one wins.
    types[Lower(extension)] = *type;
  }
  return types;
}

bool HasExtension(const std::string& name) { return !Extension(name).empty(); }

Result<Rules> ReadRules(const std::string& text) {
  rapidjson::Document json;
  // The iterative flag keeps the parser from recursing, so deep nesting can't use up the call
  // stack. The encoding flag turns malformed UTF-8 into a parse error.
  json.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(),
                                                                                     text.size());
  if (json.HasParseError()) {
    return Status::Error(std::string("not JSON: ") +
                         rapidjson::GetParseError_En(json.GetParseError()));
  }
  if (!json.IsObject()) return Status::Error("not a JSON object");
  Rules rules;
  Result<TypeTable> types = Types(json);
  if (!types) return types.status();
  rules.types = std::move(types).value();
  auto packages = json.FindMember("packages");
  if (packages == json.MemberEnd() || !packages->value.IsArray()) {
    return Status::Error("\"packages\" must be an array");
  }
  std::set<std::string> names;
  for (const rapidjson::Value& item : packages->value.GetArray()) {
    auto name = item.IsObject() ? item.FindMember("name") : item.MemberEnd();
    if (!item.IsObject() || name == item.MemberEnd() || !name->value.IsString()) {
      return Status::Error("every package needs a \"name\"");
    }
    PackageRule rule;
    rule.name.assign(name->value.GetString(), name->value.GetStringLength());
    // With an extension required, the last dot of a package name lies in its last part, which is
    // where HashedFileName puts the hash.
    if (!rt::IsValidContentName(rule.name) || !HasExtension(rule.name)) {
      return Status::Error("'" + rule.name + "' is not a package name such as \"bin.x\"");
    }
    if (!names.insert(rule.name).second)
      return Status::Error("package '" + rule.name + "' is listed twice");
    Result<std::vector<std::string>> folders = Strings(item, "folders", true);
    Result<std::vector<std::string>> globs = Strings(item, "globs", false);
    Result<std::vector<std::string>> dependencies = Strings(item, "dependencies", true);
    Result<TypeTable> package_types = Types(item);
    // The first bad result in this order is reported, with the package name in front. The values
    // may be moved out only after this loop, when all four are known to be good.
    for (const Status* status :
         {&folders.status(), &globs.status(), &dependencies.status(), &package_types.status()}) {
      if (!status->ok()) return Status::Error("package '" + rule.name + "': " + status->message());
    }
    rule.folders = std::move(folders).value();
    rule.globs = std::move(globs).value();
    rule.dependencies = std::move(dependencies).value();
    rule.types = std::move(package_types).value();
    rules.packages.push_back(std::move(rule));
  }
  return rules;
}

// A top-level folder "UI" becomes package "ui.x" with all that lies under it. Because names are
// lower-cased, "UI" next to "ui" would claim the same package and is refused. Files directly in
// the source get no package.
Result<Rules> DefaultRules(rt::FileSystem& fs, const std::filesystem::path& source) {
  Result<std::vector<rt::FolderEntry>> entries = fs.ListFolder(source);
  if (!entries) return Status::Error("can't list " + source.string() + ": " + entries.error());
  Rules rules;
  std::set<std::string> names;
  for (const rt::FolderEntry& entry : entries.value()) {
    if (entry.kind != rt::FileKind::Directory) continue;
    PackageRule rule;
    rule.name = Lower(entry.name) + ".x";
    rule.folders.push_back(entry.name);
    if (!names.insert(rule.name).second) {
      return Status::Error("the folders of package '" + rule.name + "' differ only in case");
    }
    rules.packages.push_back(std::move(rule));
  }
  return rules;
}

// The rule file's packages, or one package per top-level folder without one.
Result<Rules> LoadRules(rt::FileSystem& fs, const std::filesystem::path& source) {
  const std::filesystem::path rule_file = source / std::string(ContentPacker::kRuleFileName);
  if (!fs.IsFile(rule_file)) return DefaultRules(fs, source);
  Result<std::string> text = fs.ReadFile(rule_file);
  if (!text) return Status::Error("can't read " + rule_file.string() + ": " + text.error());
  Result<Rules> rules = ReadRules(text.value());
  if (!rules) return Status::Error(rule_file.string() + ": " + rules.error());
  return rules;
}

// The length test ensures that path[folder.size()] exists, and the '/' test keeps "ui2/a.png" out
// of "ui".
bool InFolder(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

bool Belongs(const PackageRule& rule, const std::string& path) {
  for (const std::string& folder : rule.folders) {
    if (InFolder(path, folder)) return true;
  }
  for (const std::string& glob : rule.globs) {
    if (ContentPacker::GlobMatches(glob, path)) return true;
  }
  return false;
}

// The first table that knows the extension wins: the package's, then the rule file's, then the
// built-in one. A file with no extension or an unknown one is Binary.
rt::AssetType TypeOf(const std::string& path, const PackageRule& rule, const Rules& rules) {
  const std::string extension = Extension(path);
  for (const TypeTable* table : {&rule.types, &rules.types, &DefaultTypes()}) {
    auto found = table->find(extension);
    if (found != table->end()) return found->second;
  }
  return rt::AssetType::Binary;
}

Status Write(rt::FileSystem& fs, const std::filesystem::path& output, const std::string& name,
             std::string_view bytes, std::vector<std::filesystem::path>& written) {
  std::optional<std::filesystem::path> path = rt::JoinContentName(output, name);
  if (!path) return Status::Error("'" + name + "' would leave the output folder");
  // A name may contain folders of its own, so the parent is created first. The path joins written
  // after the write has succeeded, so the list names no file that failed.
  if (Status status = fs.CreateDirectories(path->parent_path()); !status) return status;
  if (Status status = rt::SafeWriteFile(*path, bytes, fs); !status) return status;
  written.push_back(*path);
  return Status::Ok();
}

}  // namespace

// "bin.x" with hash "ab12" becomes "bin.ab12.x"; a name without a dot gets the hash at its end.
std::string ContentPacker::HashedFileName(std::string_view fileName, std::string_view contentHash) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::string(fileName) + "." + std::string(contentHash);
  return std::string(fileName.substr(0, dot)) + "." + std::string(contentHash) +
         std::string(fileName.substr(dot));
}

bool ContentPacker::GlobMatches(std::string_view glob, std::string_view path) {
  return PartsMatch(Split(glob), 0, Split(path), 0);
}

Result<PackResult> ContentPacker::Pack(const PackOptions& options) {
  rt::FileSystem& fs = rt::FileSystem::Current();
  if (!fs.IsDirectory(options.source)) {
    return Status::Error("the source " + options.source.string() + " is not a folder");
  }
  if (!rt::IsValidContentName(options.assetRoot)) {
    return Status::Error("the asset root '" + options.assetRoot + "' is not a valid content name");
  }
  if (!rt::IsValidContentName(options.indexName)) {
    return Status::Error("the index name '" + options.indexName + "' is not a valid content name");
  }
  int major = 0;
  int mid = 0;
  int minor = 0;
  // The numbers read here are used again for the version file at the end. An empty version skips
  // the check, and then no such file is written.
  if (!options.version.empty() &&
      !Tessary::Version::IsVersion(options.version, major, mid, minor)) {
    return Status::Error("'" + options.version + "' is not a version such as 1.2.3");
  }

  Result<Rules> rules = LoadRules(fs, options.source);
  if (!rules) return rules.status();

  std::vector<SourceFile> files;
  if (Status status = Walk(fs, options.source, "", files); !status) return status;
  // All paths are collected first because a ".meta" file may be listed before its asset. metas and
  // members below hold pointers into files, so that vector must not change from here on.
  std::set<std::string> paths;
  for (const SourceFile& file : files) paths.insert(file.path);
  std::map<std::string, const SourceFile*> metas;
  std::vector<std::vector<const SourceFile*>> members(rules.value().packages.size());
  for (const SourceFile& file : files) {
    // The comparison is with the whole relative path, so a file of this name in a subfolder is
    // treated like any other.
    if (file.path == kRuleFileName) continue;
    if (file.path.ends_with(kMetaSuffix)) {
      const std::string asset = file.path.substr(0, file.path.size() - kMetaSuffix.size());
      // paths holds files and no folders, so a ".meta" named after a folder also ends in the
      // warning.
      if (paths.count(asset) != 0) {
        metas[asset] = &file;
      } else {
        rt::Debug::LogWarning("wendmoor-pack: '" + file.path + "' describes no asset");
      }
      continue;
    }
    std::optional<std::size_t> owner;
    // The loop goes on after a match to find a second owner, so the order of the rules never
    // decides where a file goes.
    for (std::size_t i = 0; i < rules.value().packages.size(); ++i) {
      if (!Belongs(rules.value().packages[i], file.path)) continue;
      if (owner) {
        return Status::Error("'" + file.path + "' belongs to both " +
                             rules.value().packages[*owner].name + " and " +
                             rules.value().packages[i].name);
      }
      owner = i;
    }
    if (owner) {
      members[*owner].push_back(&file);
    } else {
      rt::Debug::LogWarning("wendmoor-pack: '" + file.path + "' is in no package");
    }
  }

  // Positions are sorted and not the packages, since members is tied to packages by position.
  // Names are unique, so the result doesn't depend on the order of the rules; sorting the assets
  // by path below does the same for the order of the folder listing.
  std::vector<std::size_t> order(rules.value().packages.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return rules.value().packages[a].name < rules.value().packages[b].name;
  });

  PackResult result;
  std::vector<BuiltFile> built_files;
  for (std::size_t i : order) {
    const PackageRule& rule = rules.value().packages[i];
    std::vector<const SourceFile*>& assets = members[i];
    std::sort(assets.begin(), assets.end(),
              [](const SourceFile* a, const SourceFile* b) { return a->path < b->path; });
    rt::PackageWriter writer(rule.name);
    for (const std::string& dependency : rule.dependencies) writer.AddDependency(dependency);
    auto record = std::make_shared<Tessary::BundleFileInfo>(rule.name);
    for (const SourceFile* file : assets) {
      Result<std::string> bytes = fs.ReadFile(file->file);
      if (!bytes) return Status::Error("can't read " + file->file.string() + ": " + bytes.error());
      std::string meta;
      if (auto found = metas.find(file->path); found != metas.end()) {
        Result<std::string> text = fs.ReadFile(found->second->file);
        if (!text)
          return Status::Error("can't read " + found->second->file.string() + ": " + text.error());
        meta = std::move(text).value();
      }
      // Package and index name an asset differently: with asset root "data", "ui/a.png" is
      // "data/ui/a.png" in the package and "ui/a.png" in the record.
      writer.AddAsset({options.assetRoot + "/" + file->path,
                       TypeOf(file->path, rule, rules.value()), std::move(bytes).value(),
                       std::move(meta)});
      record->AddAssetName(file->path);
    }
    Result<rt::BuiltPackage> package = writer.Build();
    if (!package) return Status::Error("package '" + rule.name + "': " + package.error());
    // The index holds sizes as signed 32-bit numbers, so 2147483647 bytes is the limit; past it,
    // the cast below would change the value.
    if (package.value().bytes.size() >
        static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      return Status::Error("package '" + rule.name + "' is larger than an index can record");
    }
    for (const std::string& dependency : rule.dependencies) record->AddDependence(dependency);
    record->SetContentHash(package.value().content_hash);
    // The digest and the size are taken from the finished bytes, so both lines must come before
    // the move into built_files.
    record->SetFileMd5(rt::HexUpper(rt::Md5(package.value().bytes)));
    record->SetSize(static_cast<std::int32_t>(package.value().bytes.size()));
    result.index.FileList().push_back(record);
    // The record keeps the plain package name even when the file name includes the hash;
    // HashedFileName leads from the record's name and content hash to the file.
    built_files.push_back({options.hashInFileNames
                               ? HashedFileName(rule.name, package.value().content_hash)
                               : rule.name,
                           std::move(package.value().bytes)});
  }

  if (Status status = fs.CreateDirectories(options.output); !status) return status;
  // Packages go out before the index and the version file comes last, so the index is written once
  // the packages it lists are in place. A failed write returns before the later files.
  for (const BuiltFile& file : built_files) {
    if (Status status = Write(fs, options.output, file.fileName, file.bytes, result.written);
        !status) {
      return status;
    }
  }
  if (Status status =
          Write(fs, options.output, options.indexName, result.index.ToText(true), result.written);
      !status) {
    return status;
  }
  if (!options.version.empty()) {
    // Made from the parsed numbers and not from the option's text, so the file holds the canonical
    // form.
    const std::string line = Tessary::Version::ToString(major, mid, minor) + "\n";
    if (Status status =
            Write(fs, options.output, std::string(kVersionFileName), line, result.written);
        !status) {
      return status;
    }
  }
  return result;
}

}  // namespace Quillory
