#pragma once
// A fresh folder for one test (a runtime's data folder, a scratch content folder), removed
// when the test ends. Every runtime that touches the store needs its own: a data folder is
// held by one open database at a time.
#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace sniper::testing {

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("sniper-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace sniper::testing
