#pragma once
// The run's local server (the `http` step; the played ads' configuration, played_ads.h):
// 127.0.0.1 only, files of one folder, gone with the runtime. Its code is a module opened on
// first use (see http_serve_module.h).
#include <filesystem>
#include <string>

#include "http_serve_module.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper::app {

class ScriptHttpServer {
 public:
  explicit ScriptHttpServer(engine::Runtime&) {}
  ~ScriptHttpServer();
  ScriptHttpServer(const ScriptHttpServer&) = delete;
  ScriptHttpServer& operator=(const ScriptHttpServer&) = delete;

  bool running() const { return server_ != nullptr; }
  // Serves `folder` on `port` (0: a free one); answers the port, or 0 when it cannot, with
  // the reason in `why`.
  int serve(const std::filesystem::path& folder, int port, std::string& why);

 private:
  SniperHttpServer* server_ = nullptr;
  SniperHttpStopFunction stop_ = nullptr;
};

}  // namespace sniper::app
