#pragma once
// The `http` step's local server, a module of its own (libsniper_http_serve.so, beside the
// program) that script_http_server opens when a script first serves a folder: the HTTP server
// library and its TLS and compression libraries load only then, never at the start of a
// command. A C interface, so the module shares no C++ types or statics with the program.
extern "C" {

struct SniperHttpServer;

// Serves the files of `folder` on 127.0.0.1 at `port` (0: a free one), on a thread of its
// own, and sets *bound to the port. Returns nullptr when it cannot.
SniperHttpServer* sniper_http_serve(const char* folder, int port, int* bound);
// Stops the server and waits for its thread.
void sniper_http_stop(SniperHttpServer* server);

using SniperHttpServeFunction = SniperHttpServer* (*)(const char*, int, int*);
using SniperHttpStopFunction = void (*)(SniperHttpServer*);
}
