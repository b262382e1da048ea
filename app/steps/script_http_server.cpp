/*
 * Opens the server module on demand, resolves its two C functions by name and holds the running
 * server until destruction. The stop function is stored beside the handle because the program is
 * not linked against the module.
 */
#include "steps/script_http_server.h"

#include <dlfcn.h>

#include "window_program.h"

namespace sniper::app {

namespace {

// The module, opened once for the life of the program.
void* serveModule(std::string& why) {
  static void* const module = ::dlopen(besideThisProgram("libsniper_http_serve.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) why = std::string("cannot load the local server module: ") + ::dlerror();
  return module;
}

}  // namespace

ScriptHttpServer::~ScriptHttpServer() {
  // serve() sets stop_ before server_, so a non-null server has its stop function.
  if (server_) stop_(server_);
}

int ScriptHttpServer::serve(const std::filesystem::path& folder, int port, std::string& why) {
  void* module = serveModule(why);
  if (!module) return 0;
  auto serve = reinterpret_cast<SniperHttpServeFunction>(::dlsym(module, "sniper_http_serve"));
  stop_ = reinterpret_cast<SniperHttpStopFunction>(::dlsym(module, "sniper_http_stop"));
  if (!serve || !stop_) {
    why = "the local server module lacks its functions";
    return 0;
  }
  int bound = 0;
  server_ = serve(folder.c_str(), port, &bound);
  if (!server_) why = "the port is taken or the folder cannot be served";
  // A port of 0 means failure here, with the reason in `why`.
  return server_ ? bound : 0;
}

}  // namespace sniper::app
