#include "platform/engine/content.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include "platform/engine/load_context.h"
#include "platform/engine/registry.h"
#include "platform/engine/yaml_events.h"

namespace sniper::engine {

// A function-local static is built on first use, so kinds can register during static
// initialization whatever order the source files run in.
std::vector<AssetKind>& assetKinds() {
  static std::vector<AssetKind> kinds;
  return kinds;
}

bool registerAssetKind(AssetKind kind) {
  assetKinds().push_back(std::move(kind));
  return true;
}

namespace {

// Aliases let a few bytes stand for a huge or endless tree (an anchor inside itself, or a
// billion laughs). A document is refused when it nests deeper than kMaxYamlDepth or holds
// more values than its text could without aliases; the walk keeps its own stack.
void checkExpansion(const YAML::Node& root, size_t bytes, const std::filesystem::path& path) {
  const size_t maxValues = 2 * bytes + 64;
  size_t values = 0;
  std::vector<std::pair<YAML::Node, size_t>> pending{{root, 0}};
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
    if (++values > maxValues)
      throw LoadError(path.string() + ":" + std::to_string(node.Mark().line + 1) +
                      ": the file's aliases expand it beyond " + std::to_string(maxValues) + " values");
    if (depth > kMaxYamlDepth)
      throw LoadError(path.string() + ":" + std::to_string(node.Mark().line + 1) + ": values nest deeper than " +
                      std::to_string(kMaxYamlDepth) + " levels (an alias inside its own anchor?)");
    if (node.IsSequence())
      for (const auto& e : node) pending.emplace_back(e, depth + 1);
    else if (node.IsMap())
      for (const auto& kv : node) {
        pending.emplace_back(kv.first, depth + 1);
        pending.emplace_back(kv.second, depth + 1);
      }
  }
}

}  // namespace

void Content::checkInside(const std::filesystem::path& file) const {
  // Symbolic links may point anywhere; what is read must lie inside the folder.
  std::error_code ec;
  const auto root = std::filesystem::weakly_canonical(dir_, ec);
  const auto real = std::filesystem::weakly_canonical(file, ec);
  const auto relative = real.lexically_relative(root);
  if (ec || relative.empty() || *relative.begin() == "..")
    throw LoadError(file.string() + ": outside the content folder " + dir_.string());
}

namespace {

// The text of a file of at most `maxBytes`. Throws LoadError naming the file.
std::string readTextFile(const std::filesystem::path& path, size_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw LoadError(path.string() + ": not a readable file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(path.string() + ": cannot read the file");
  // The cap applies to what is read: a file may grow after its size was asked.
  std::string text;
  std::vector<char> chunk(1 << 16);
  while (text.size() <= maxBytes && in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())).gcount() > 0)
    text.append(chunk.data(), static_cast<size_t>(in.gcount()));
  if (text.size() > maxBytes)
    throw LoadError(path.string() + ": the file is larger than " + std::to_string(maxBytes) + " bytes");
  return text;
}

// The first document of `text`, read from `path`. Throws LoadError naming the file and line.
// Reads yaml-cpp's parse of the whole stream without keeping it, and stops it once it has
// produced more than a text of this size can hold: some broken streams make yaml-cpp's parser
// turn out documents without end.
class BoundedEvents : public YAML::EventHandler {
 public:
  explicit BoundedEvents(size_t textBytes) : left_(4 * textBytes + 64) {}
  void OnDocumentStart(const YAML::Mark& mark) override { count(mark); }
  void OnDocumentEnd() override { count(last_); }
  void OnNull(const YAML::Mark& mark, YAML::anchor_t) override { count(mark); }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override { count(mark); }
  void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t, const std::string&) override {
    count(mark);
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
    count(mark);
  }
  void OnSequenceEnd() override { count(last_); }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
    count(mark);
  }
  void OnMapEnd() override { count(last_); }

 private:
  void count(const YAML::Mark& mark) {
    last_ = mark;
    if (left_-- == 0) throw YAML::ParserException(mark, "the text does not read as YAML: it never ends");
  }
  size_t left_;
  YAML::Mark last_ = YAML::Mark::null_mark();
};

// The first document of `text` by yaml-cpp, once its whole stream was read within bounds.
YAML::Node firstDocument(const std::string& text) {
  std::istringstream in(text);
  YAML::Parser parser(in);
  BoundedEvents events(text.size());
  while (parser.HandleNextDocument(events)) {
  }
  return YAML::Load(text);
}

LoadError yamlError(const YAML::Exception& e, const std::filesystem::path& path) {
  return LoadError(path.string() + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
}

// The first document of `text` as a tree, its aliases checked. libyaml's event reader is the
// fast path; text it refuses goes to yaml-cpp for its message. Both read the whole stream.
YAML::Node checkedTree(const std::optional<YamlDocument>& events, const std::string& text,
                       const std::filesystem::path& path) {
  YAML::Node doc;
  try {
    doc = events ? events->root().toNode() : firstDocument(text);
  } catch (const YAML::Exception& e) {
    throw yamlError(e, path);
  }
  checkExpansion(doc, text.size(), path);
  return doc;
}

std::optional<YamlDocument> readEvents(const std::string& text, const std::filesystem::path& path) {
  try {
    return YamlDocument::parse(text);
  } catch (const YAML::Exception& e) {
    throw yamlError(e, path);
  }
}

YAML::Node parseYamlText(const std::string& text, const std::filesystem::path& path) {
  return checkedTree(readEvents(text, path), text, path);
}

// Without aliases a document holds no more than its text: its events are used as they are.
std::shared_ptr<const YamlDocument> parseYamlDocument(const std::string& text, const std::filesystem::path& path) {
  std::optional<YamlDocument> events = readEvents(text, path);
  if (events && !events->hasAliases()) return std::make_shared<const YamlDocument>(std::move(*events));
  const YAML::Node tree = checkedTree(events, text, path);
  try {
    return std::make_shared<const YamlDocument>(YamlDocument::fromNode(tree, 2 * text.size() + 64));
  } catch (const YAML::Exception& e) {
    throw yamlError(e, path);
  }
}

}  // namespace

YAML::Node readYamlFile(const std::filesystem::path& path, size_t maxBytes) {
  return parseYamlText(readTextFile(path, maxBytes), path);
}

std::shared_ptr<const YamlDocument> readYamlDocument(const std::filesystem::path& path, size_t maxBytes) {
  return parseYamlDocument(readTextFile(path, maxBytes), path);
}

std::shared_ptr<const YamlDocument> Content::sceneDocument(std::string_view name) const {
  const auto file = scenePath(name);
  if (!std::filesystem::exists(file)) throw LoadError(file.string() + ": no such scene file");
  std::string text = readTextFile(file, kMaxSceneBytes);
  auto& kept = sceneDocuments_[std::string(name)];
  if (kept.doc && kept.text == text) return kept.doc;
  kept.doc = parseYamlDocument(text, file);
  kept.text = std::move(text);
  return kept.doc;
}

bool isPlainName(std::string_view name) {
  // Refusing separators and a leading dot keeps a name to one path component: "City" passes,
  // "../City" and ".." do not.
  return !name.empty() && name.size() <= 128 && name.front() != '.' &&
         name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

namespace {

class ManifestContext : public LoadContext {
 public:
  explicit ManifestContext(const AssetLibrary& library) : library_(library) {}
  GameObject& resolveObject(std::string_view, const YAML::Mark& at) override {
    fail(at, "assets cannot refer to scene objects");
  }
  std::shared_ptr<Asset> resolveAsset(std::string_view name, const YAML::Mark& at) override {
    if (auto a = library_.find(name)) return a;
    fail(at, "unknown asset '" + std::string(name) + "'" + closestOf(name, library_.names()));
  }
  GameObject& resolveTemplate(std::string_view, const YAML::Mark& at) override {
    fail(at, "assets cannot refer to templates");
  }

 private:
  const AssetLibrary& library_;
};

}  // namespace

Content::Content(std::filesystem::path dir, std::vector<std::string>* mistakes) : dir_(std::move(dir)) {
  const auto file = dir_ / "build.yaml";
  checkInside(file);
  const YAML::Node build = readYamlFile(file);
  const AssetLibrary none;
  ManifestContext ctx(none);
  ctx.file = file.string();
  if (!build.IsMap()) ctx.fail(build, "expected a map with 'scenes' and 'first'");
  FieldTraits<std::vector<std::string>>::read(build["scenes"], ctx, scenes_);
  if (scenes_.empty()) ctx.fail(build, "the build list names no scene");
  for (const auto& kv : build) {
    const std::string key = kv.first.Scalar();
    if (key != "scenes" && key != "first") ctx.fail(kv.first, "unknown key " + inQuotes(key));
  }
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (!isPlainName(scenes_[i])) ctx.fail(build["scenes"][i], "'" + scenes_[i] + "' is not a plain scene name");
  first_ = scenes_.front();
  if (build["first"]) FieldTraits<std::string>::read(build["first"], ctx, first_);
  if (std::find(scenes_.begin(), scenes_.end(), first_) == scenes_.end())
    ctx.fail(build["first"], "the first scene '" + first_ + "' is not in the build list");
  indexTemplates(mistakes);
}

// Every templates/*.yaml, in name order: a file holds one object, or `objects:` with several,
// each a template under its name. A name is one template in the whole folder.
void Content::indexTemplates(std::vector<std::string>* mistakes) {
  const auto dir = templatesDir();
  if (!std::filesystem::is_directory(dir)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".yaml") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  const AssetLibrary none;
  for (const auto& file : files) {
    ManifestContext ctx(none);
    ctx.file = file.string();
    ctx.mistakes = mistakes;
    std::shared_ptr<const YamlDocument> doc;
    if (!ctx.listOrThrow([&] {
          checkInside(file);
          doc = readYamlDocument(file);
        }))
      continue;
    auto index = [&](const YamlValue& obj) {
      if (!obj.IsMap()) ctx.fail(obj, "expected a template object (a map with a name)");
      const YamlValue nameValue = obj.find("name");
      std::string name;
      if (nameValue.IsDefined()) FieldTraits<std::string>::read(nameValue, ctx, name);
      if (name.empty()) ctx.fail(obj, "a template needs a name");
      if (const auto it = templates_.find(name); it != templates_.end()) {
        const int line = it->second.object.find("name").Mark().line + 1;
        ctx.fail(nameValue, "template '" + name + "' is defined twice: also in " + it->second.file.string() + ":" +
                                std::to_string(line));
      }
      templates_.emplace(name, TemplateSource{file, doc, obj});
    };
    ctx.listOrThrow([&] {
      const YamlValue root = doc->root();
      const YamlValue objects = root.find("objects");
      if (objects.IsDefined()) {
        if (!objects.IsSequence()) ctx.fail(objects, "'objects' must be a list");
        for (const YamlValue obj : objects.children()) ctx.listOrThrow([&] { index(obj); });
      } else {
        const YamlValue object = root.find("object");
        index(object.IsDefined() ? object : root);
      }
    });
  }
}

const TemplateSource* Content::templateSource(std::string_view name) const {
  const auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

std::vector<std::string> Content::templateNames() const {
  std::vector<std::string> out;
  for (const auto& [name, source] : templates_) out.push_back(name);
  return out;
}

std::filesystem::path Content::scenePath(std::string_view name) const {
  if (!isPlainName(name)) throw LoadError("'" + std::string(name) + "' is not a plain scene name");
  auto file = dir_ / "scenes" / (std::string(name) + ".yaml");
  checkInside(file);
  return file;
}

void Content::loadAssets(AssetLibrary& library, std::vector<std::string>* mistakes) const {
  const auto file = dir_ / "assets.yaml";
  if (!std::filesystem::exists(file)) return;
  checkInside(file);
  const YAML::Node manifest = readYamlFile(file);
  ManifestContext ctx(library);
  ctx.file = file.string();
  ctx.mistakes = mistakes;
  if (manifest.IsNull()) return;
  if (!manifest.IsMap()) ctx.fail(manifest, "expected a map of asset sections");
  std::vector<const AssetKind*> kinds;
  for (const AssetKind& k : assetKinds()) kinds.push_back(&k);
  std::stable_sort(kinds.begin(), kinds.end(), [](auto* a, auto* b) { return a->order < b->order; });
  for (const auto& kv : manifest) {
    const std::string section = kv.first.Scalar();
    if (std::none_of(kinds.begin(), kinds.end(), [&](auto* k) { return k->section == section; }))
      ctx.listOrThrow([&] { ctx.fail(kv.first, "unknown asset section " + inQuotes(section)); });
  }
  for (const AssetKind* kind : kinds) {
    const YAML::Node entries = manifest[kind->section];
    if (!entries) continue;
    // A section is a list of names or records with a `name`, or a map of name to record.
    auto add = [&](const std::string& name, const YAML::Node& entry, const YAML::Node& at) {
      if (name.empty()) ctx.fail(at, "an asset needs a name");
      ctx.objectPath = kind->section + "/" + name;
      // Scene fields name assets without their kind, so one name means one asset.
      if (auto other = library.find(name))
        ctx.fail(at, "the name is already used by the " + std::string(other->kind()) + " '" + name + "'");
      library.add(kind->make(name, entry, ctx));
    };
    if (entries.IsMap()) {
      for (const auto& e : entries) ctx.listOrThrow([&] { add(e.first.Scalar(), e.second, e.first); });
    } else if (entries.IsSequence()) {
      for (const auto& e : entries)
        ctx.listOrThrow([&] {
          if (e.IsScalar())
            add(e.Scalar(), YAML::Node(), e);
          else if (e.IsMap() && e["name"])
            add(e["name"].Scalar(), e, e);
          else
            ctx.fail(e, "expected an asset name or a record with a name");
        });
    } else {
      ctx.fail(entries, "expected a list or a map of assets");
    }
  }
}

}  // namespace sniper::engine
