#pragma once
// A disk that is full for one folder's files, for as long as the object lives: no file of
// this process may grow beyond the largest file in the folder now, so every write that
// appends (a commit to the write-ahead log) fails as it would on a full disk.
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>

namespace sniper::testing {

class FullDisk {
 public:
  explicit FullDisk(const std::filesystem::path& folder) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    savedSignal_ = ::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    rlim_t largest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.is_regular_file()) largest = std::max<rlim_t>(largest, entry.file_size());
    rlimit full = saved_;
    full.rlim_cur = largest;
    ::setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, savedSignal_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit saved_{};
  sighandler_t savedSignal_ = SIG_DFL;
};

}  // namespace sniper::testing
