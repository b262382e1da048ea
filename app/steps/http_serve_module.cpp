/*
 * Serves a folder through httplib on a background thread, behind two C functions. The port is
 * bound before the thread starts, so the caller gets the real port or a failure directly.
 */
#include "http_serve_module.h"

#include <httplib.h>

#include <chrono>
#include <thread>

struct SniperHttpServer {
  httplib::Server server;
  std::thread thread;
};

extern "C" SniperHttpServer* sniper_http_serve(const char* folder, int port, int* bound) {
  auto served = std::make_unique<SniperHttpServer>();
  httplib::Server& server = served->server;
  if (!server.set_mount_point("/", folder)) return nullptr;
  server.set_keep_alive_max_count(1);
  *bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (*bound <= 0) return nullptr;
  // The captured reference outlives this function: the server sits on the heap until
  // sniper_http_stop deletes it.
  served->thread = std::thread([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return served.release();
}

extern "C" void sniper_http_stop(SniperHttpServer* served) {
  served->server.stop();
  served->thread.join();
  delete served;
}
