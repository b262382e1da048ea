#pragma once
// The data folder a command plays on: a folder it was given (kept, holding an earlier game's
// progress or not), or a fresh temporary one that is removed when the command ends.
#include <filesystem>

namespace sniper::app {

class DataFolder {
 public:
  // `given` empty: a fresh temporary folder. `mustBeNew`: `given` must be absent or empty
  // (throws std::runtime_error otherwise). `made`: the given folder is made now (a folder that
  // cannot be made is reported when the store opens, with its own exit code).
  DataFolder(const std::filesystem::path& given, bool mustBeNew, bool made);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  bool temporary() const { return remove_; }

 private:
  std::filesystem::path path_;
  bool remove_ = false;
};

}  // namespace sniper::app
