#pragma once
// HttpClient: plain GET downloads of text documents and pictures, run by libcurl on a worker
// thread of its own so that no frame ever waits for the network. A routine waits for one
// download with the ordinary condition wait; the result is read on the main thread:
//
//   auto www = rt.service<net::HttpClient>().get(url, net::httpLimits(rt.settings(), "config_max_bytes"));
//   co_await net::finished(*www);                  // `www` must live on across the wait
//   if (www->failed()) log(www->error()); else use(www->body());
//
// Every download is bounded: a connect time-out, a total time-out, a cap on the body, and
// redirects only to http or https addresses and at most kMaxRedirects of them. Addresses that
// are not http or https fail at once. A download nobody holds any more is cancelled: its
// connection closes at once, so a routine that ends early (its component destroyed with its
// scene) leaves no transfer behind. Destroying the client (the runtime ending) ends every
// transfer at once: a hanging server never holds up an exit.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/routine.h"

namespace sniper::engine {
class Runtime;
class Settings;
}  // namespace sniper::engine

namespace sniper::net {

struct HttpLimits {
  double connectTimeout = 5;  // seconds to open the connection
  double totalTimeout = 15;   // seconds for the whole transfer
  size_t maxBytes = 1 << 20;  // a longer body fails the download
};

// `reference` taken relative to `base` ("promo/a.png" against "http://h/x/" is
// "http://h/x/promo/a.png"); `reference` itself when it is an http or https address, when
// `base` is empty, or when either cannot be read as an address.
std::string resolveUrl(const std::string& base, const std::string& reference);

// The limits from the settings `http_connect_timeout_s`, `http_timeout_s` and `bytesKey` (a
// size in bytes, `bytesDefault` when unset). Throws LoadError on a value out of range.
HttpLimits httpLimits(const engine::Settings& settings, std::string_view bytesKey);

// One download. Its results are written once by the client and read only after done().
class Download {
 public:
  explicit Download(std::string url) : url_(std::move(url)) {}
  const std::string& url() const { return url_; }
  bool done() const { return done_.load(std::memory_order_acquire); }
  // After done(): an error text (network, HTTP status 400 and up, a broken limit), or the body.
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& body() const { return body_; }
  long status() const { return status_; }

 private:
  friend class HttpClient;
  void finish(long status, std::string body, std::string error);

  std::string url_;
  std::string body_;
  std::string error_;
  long status_ = 0;
  std::atomic<bool> done_{false};
};

// The wait of a routine until `job` (a Download, a PngConversion) is done, polled once a
// frame. The awaiter points at the job rather than owning it: the routine keeps its own handle.
template <class Job>
auto finished(const Job& job) {
  const Job* j = &job;
  return engine::WaitUntil{[j] { return j->done(); }};
}

class HttpClient {
 public:
  static constexpr long kMaxRedirects = 3;

  explicit HttpClient(engine::Runtime&);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET of `url`. The download is done at once (failed) when `url` is not an http or
  // https address. When the last copy of the handle goes, a download still running is
  // cancelled.
  std::shared_ptr<const Download> get(std::string url, const HttpLimits& limits);
  // Downloads started and not yet done.
  size_t running() const { return running_.load(); }

 private:
  struct Transfer;
  // What the main thread hands the worker. Shared with the handles given out, which may
  // outlive the client and then hand nothing over.
  struct Mailbox;
  void startWorker();
  void work();
  void startQueued(std::vector<std::unique_ptr<Transfer>>& live);
  void cancelDropped(std::vector<std::unique_ptr<Transfer>>& live);
  void finishDone(std::vector<std::unique_ptr<Transfer>>& live);
  void ended(Transfer& t);

  std::shared_ptr<Mailbox> mailbox_;
  std::atomic<size_t> running_{0};
  std::thread worker_;
};

}  // namespace sniper::net
