/*
 * Runs GET transfers on one worker thread through a libcurl multi handle and hands each outcome
 * back in a Download. get() puts a transfer in the mailbox and wakes the worker, whose loop starts
 * what is queued, drops what is cancelled, moves data and finishes what ended. The mailbox mutex
 * guards the two lists and the stop flag; results cross threads through the release store in
 * Download::finish instead. Once taken from the queue, a transfer belongs to the worker.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

#include "platform/engine/settings.h"

namespace sniper::net {

namespace {

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  // std::equal checks no end for `text`, so the size test must come first.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool isWebAddress(std::string_view url) {
  return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

// Adding 0.5 rounds to the nearest millisecond: 0.0296 s gives 30, where plain truncation gives
// 29.
long milliseconds(double seconds) { return static_cast<long>(seconds * 1000 + 0.5); }

}  // namespace

std::string resolveUrl(const std::string& base, const std::string& reference) {
  if (base.empty() || isWebAddress(reference)) return reference;
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
  // A URL set on a handle that holds one already is resolved against it.
  if (!url || curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK)
    return reference;
  // libcurl allocates the text, so it is copied and then released with curl_free.
  char* text = nullptr;
  if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) return reference;
  std::string resolved(text);
  curl_free(text);
  return resolved;
}

HttpLimits httpLimits(const engine::Settings& settings, std::string_view bytesKey) {
  HttpLimits limits;
  limits.connectTimeout = settings.number("http_connect_timeout_s");
  limits.totalTimeout = settings.number("http_timeout_s");
  limits.maxBytes = static_cast<size_t>(settings.wholeNumber(bytesKey));
  return limits;
}

void Download::finish(long status, std::string body, std::string error) {
  status_ = status;
  body_ = std::move(body);
  error_ = std::move(error);
  // Stored last: a thread that sees done() true through its acquire load also sees the three
  // fields above, without a lock.
  done_.store(true, std::memory_order_release);
}

// One transfer in flight: the curl handle and what it has received so far.
struct HttpClient::Transfer {
  std::shared_ptr<Download> result;
  HttpLimits limits;
  CURL* easy = nullptr;
  std::string body;
  bool overCap = false;
  // libcurl keeps this address and that of the Transfer (see prepare), so a Transfer must not
  // move; the lists hold unique_ptrs and move only those.
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }

  static size_t receive(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    // Checked before appending, since a server need not announce a length: with a cap of 1000 and
    // 900 bytes held, a block of 100 fits and one of 101 ends the transfer.
    if (t->body.size() + bytes > t->limits.maxBytes) {
      t->overCap = true;
      return 0;  // curl ends the transfer with a write error
    }
    t->body.append(data, bytes);
    return bytes;
  }

  void prepare() {
    easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, result->url().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // libcurl would otherwise follow redirects to other protocols (ftp among them).
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(limits.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(limits.totalTimeout));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");  // the address given, never a proxy from the environment
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "sniper/" SNIPER_VERSION);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // Lets finishDone get from the curl handle back to this object.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  }

  void finish(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    // The cap is tested first because the refusal in receive arrives here as a write error, which
    // would hide the reason. An HTTP 404 arrives with CURLE_OK and is caught by its status.
    if (overCap || code == CURLE_FILESIZE_EXCEEDED)
      error = "the response is larger than " + std::to_string(limits.maxBytes) + " bytes";
    else if (code != CURLE_OK)
      error = *errorText ? std::string(errorText) : std::string(curl_easy_strerror(code));
    else if (status >= 400)
      error = "HTTP " + std::to_string(status);
    // A failed download carries no partial body or error page.
    if (!error.empty()) body.clear();
    result->finish(status, std::move(body), std::move(error));
  }
};

struct HttpClient::Mailbox {
  std::mutex mutex;
  void* multi = nullptr;  // CURLM*, touched by the worker alone (and curl_multi_wakeup)
  std::vector<std::unique_ptr<Transfer>> queued;
  std::vector<const Download*> cancelled;
  bool stopping = false;
};

HttpClient::HttpClient(engine::Runtime&) : mailbox_(std::make_shared<Mailbox>()) {}

void HttpClient::startWorker() {
  // On the first transfer: a game that downloads nothing never loads libcurl.
  if (worker_.joinable()) return;
  initCurlOnce();
  // Set before the thread starts, so the worker reads it without the lock.
  mailbox_->multi = curl_multi_init();
  worker_ = std::thread([this] { work(); });
}

HttpClient::~HttpClient() {
  if (!worker_.joinable()) return;
  {
    // Under the lock, so the deleter of a handle either uses the multi handle before this or sees
    // the flag and leaves it alone.
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->stopping = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(mailbox_->multi));
  // The worker must have ended, and its curl handles with it, before the multi handle is freed.
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(mailbox_->multi));
}

std::shared_ptr<const Download> HttpClient::get(std::string url, const HttpLimits& limits) {
  auto download = std::make_shared<Download>(std::move(url));
  if (!isWebAddress(download->url())) {
    download->finish(0, {}, "not an http or https address: '" + download->url() + "'");
    return download;
  }
  startWorker();
  auto transfer = std::make_unique<Transfer>();
  transfer->result = download;
  transfer->limits = limits;
  // Counted before it is queued: the worker could otherwise end it first and take the unsigned
  // count below zero.
  ++running_;
  {
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->queued.push_back(std::move(transfer));
  }
  curl_multi_wakeup(static_cast<CURLM*>(mailbox_->multi));
  // The caller's handle shares the download; when its last copy goes, the worker is told.
  return std::shared_ptr<const Download>(download.get(), [mailbox = mailbox_, download](const Download*) {
    if (download->done()) return;
    std::lock_guard lock(mailbox->mutex);
    if (mailbox->stopping) return;
    mailbox->cancelled.push_back(download.get());
    curl_multi_wakeup(static_cast<CURLM*>(mailbox->multi));
  });
}

// The lock covers only the swap, so get() does not wait for curl handles to be set up.
void HttpClient::startQueued(std::vector<std::unique_ptr<Transfer>>& live) {
  std::vector<std::unique_ptr<Transfer>> fresh;
  {
    std::lock_guard lock(mailbox_->mutex);
    fresh.swap(mailbox_->queued);
  }
  for (auto& t : fresh) {
    t->prepare();
    curl_multi_add_handle(static_cast<CURLM*>(mailbox_->multi), t->easy);
    live.push_back(std::move(t));
  }
}

void HttpClient::cancelDropped(std::vector<std::unique_ptr<Transfer>>& live) {
  std::vector<const Download*> dropped;
  {
    std::lock_guard lock(mailbox_->mutex);
    dropped.swap(mailbox_->cancelled);
  }
  for (const Download* d : dropped) {
    auto it = std::find_if(live.begin(), live.end(), [d](const auto& t) { return t->result.get() == d; });
    if (it == live.end()) continue;  // it ended meanwhile
    (*it)->result->finish(0, {}, "cancelled: nobody waits for it any more");
    ended(**it);
    live.erase(it);
  }
}

// Call while the Transfer still exists: its destructor frees the curl handle, which must be out of
// the multi handle by then.
void HttpClient::ended(Transfer& t) {
  curl_multi_remove_handle(static_cast<CURLM*>(mailbox_->multi), t.easy);
  --running_;
}

void HttpClient::finishDone(std::vector<std::unique_ptr<Transfer>>& live) {
  auto* multi = static_cast<CURLM*>(mailbox_->multi);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    // Copied out now, because `msg` is no longer valid once ended() removes the handle.
    const CURLcode code = msg->data.result;
    t->finish(code);
    ended(*t);
    std::erase_if(live, [t](const auto& p) { return p.get() == t; });
  }
}

void HttpClient::work() {
  auto* multi = static_cast<CURLM*>(mailbox_->multi);
  std::vector<std::unique_ptr<Transfer>> live;
  for (;;) {
    {
      std::lock_guard lock(mailbox_->mutex);
      if (mailbox_->stopping) break;
    }
    // Queued before cancelled: a download requested and dropped before this pass is then already
    // in `live` when cancelDropped looks for it.
    startQueued(live);
    cancelDropped(live);
    int active = 0;
    curl_multi_perform(multi, &active);
    finishDone(live);
    // Sleeps until a socket is ready, curl's own time-outs fall due, or a wake-up comes.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Holders may still be waiting for done(), so each remaining download gets an outcome.
  for (auto& t : live) {
    curl_multi_remove_handle(multi, t->easy);
    t->result->finish(0, {}, "stopped: the game is ending");
  }
  std::lock_guard lock(mailbox_->mutex);
  // These were never prepared, so they have no curl handle to remove.
  for (auto& t : mailbox_->queued) t->result->finish(0, {}, "stopped: the game is ending");
}

}  // namespace sniper::net
