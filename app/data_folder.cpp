/*
 * Settles on a folder at construction, and deletes it at destruction only if it was made here as a
 * temporary one.
 */
#include "data_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace sniper::app {

DataFolder::DataFolder(const std::filesystem::path& given, bool mustBeNew, bool made) : path_(given) {
  if (!path_.empty()) {
    if (mustBeNew && std::filesystem::exists(path_) && !std::filesystem::is_empty(path_))
      throw std::runtime_error("--keep-data " + path_.string() + ": the folder is not empty; give a new one");
    std::error_code ec;
    if (made) std::filesystem::create_directories(path_, ec);
    return;
  }
  // mkdtemp writes the final name over the X's, so the string must be writable.
  std::string pattern = (std::filesystem::temp_directory_path() / "sniper-run-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder in " + pattern);
  path_ = pattern;
  remove_ = true;
}

DataFolder::~DataFolder() {
  // Taking the error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  if (remove_) std::filesystem::remove_all(path_, ec);
}

}  // namespace sniper::app
