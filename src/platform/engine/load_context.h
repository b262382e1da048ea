#pragma once
// What reading a designer value needs: where it came from (for error messages) and how to
// resolve object paths, assets and templates. The scene loader and the script runner each
// provide one.
#include <yaml-cpp/yaml.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/yaml_events.h"

namespace sniper::engine {

class GameObject;
class Asset;

// A designer-data mistake, with file, line and object path in its message.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A mistake that follows from one listed already (a scene object whose template is broken):
// thrown while mistakes are listed, and not listed again.
class ListedMistake : public LoadError {
 public:
  ListedMistake() : LoadError("a mistake listed already") {}
};

// Where `n` is written, or a null mark when it is no value.
inline YAML::Mark markOf(const YAML::Node& n) { return n.IsDefined() ? n.Mark() : YAML::Mark::null_mark(); }
inline YAML::Mark markOf(const YamlValue& v) { return v.Mark(); }

// `text` in single quotes, with line breaks, tabs and other control characters written as
// escapes, so a message about a key or a value stays on one line and shows what is there.
std::string inQuotes(std::string_view text);

class LoadContext {
 public:
  virtual ~LoadContext() = default;

  // The object at an absolute path ("/A/B[1]/C"). Throws LoadError naming the path, at the
  // text `at`, if absent.
  virtual GameObject& resolveObject(std::string_view path, const YAML::Mark& at) = 0;
  virtual std::shared_ptr<Asset> resolveAsset(std::string_view name, const YAML::Mark& at) = 0;
  virtual GameObject& resolveTemplate(std::string_view name, const YAML::Mark& at) = 0;

  // Throws LoadError: "<file>:<line>: <object path>: <message>" (no line for a null mark).
  [[noreturn]] void fail(const YAML::Mark& at, const std::string& message) const;
  [[noreturn]] void fail(const YAML::Node& at, const std::string& message) const;
  [[noreturn]] void fail(const YamlValue& at, const std::string& message) const { fail(at.Mark(), message); }
  // Fails on a key that `map` gives twice (the YAML reader keeps both without a word).
  void rejectDuplicateKeys(const YAML::Node& map) const;
  void rejectDuplicateKeys(const YamlValue& map) const;
  // Runs `step`. While mistakes are listed, a LoadError from it goes on the list and reading
  // goes on after the step (what the step would have set keeps its default); otherwise the
  // error is thrown on. Returns whether the step succeeded.
  template <class Step>
  bool listOrThrow(Step&& step);

  std::string file;        // shown in messages
  std::string objectPath;  // the object whose values are being read
  std::string fieldPath;   // "QuestManager.Levels[2].TimeToComplete" while reading a field
  // Set while reading a scene or template file, which may set designer fields only.
  bool designerFieldsOnly = false;
  // Set by `sniper check`: every mistake is listed here instead of the first being thrown, and
  // the rules declared on fields are checked too (a run logs what they find when it uses them).
  std::vector<std::string>* mistakes = nullptr;

 private:
  template <class Map>
  void rejectDuplicates(const Map& map) const;
};

template <class Step>
bool LoadContext::listOrThrow(Step&& step) {
  if (!mistakes) {
    step();
    return true;
  }
  const std::string object = objectPath, field = fieldPath;
  try {
    step();
    return true;
  } catch (const ListedMistake&) {
  } catch (const LoadError& e) {
    mistakes->push_back(e.what());
  }
  objectPath = object;
  fieldPath = field;
  return false;
}

}  // namespace sniper::engine
