#pragma once
// A real HTTP server on 127.0.0.1 (a free port) for one test, with the misbehaviours a client
// must survive. Files are served from a table the test fills; a few paths misbehave:
//
//   /hang         accepts the request and never answers (until the server goes)
//   /slow         sends its body one byte every 50 ms ("<a/>" padded with blanks, 2 s in all)
//   /status/500   answers 500
//   /loop         redirects to itself, for ever
//   /to/NAME      redirects to /NAME;  /to-ftp  redirects to an ftp address
//   /cut          declares 1000 bytes and sends 10
//   /trickle      sends one blank every 20 ms until the client goes; open() counts them
//   /chunked/N    sends N bytes of 'x' in chunks of 100, with no length declared
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace sniper::testing {

class LocalHttpServer {
 public:
  LocalHttpServer() {
    server_.set_keep_alive_max_count(1);
    server_.Get(R"(/hang(/.*)?)", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return closing_; });
      res.status = 503;
    });
    server_.Get(R"(/slow(/.*)?)", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/xml", [this](size_t offset, httplib::DataSink& sink) {
        if (offset >= 40 || closing()) {
          sink.done();
          return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        sink.write(offset < 4 ? &"<a/>"[offset] : " ", 1);
        return true;
      });
    });
    server_.Get(R"(/trickle(/.*)?)", [this](const httplib::Request&, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        ++open_;
      }
      res.set_chunked_content_provider(
          "text/xml",
          [this](size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (closing()) {
              sink.done();
              return true;
            }
            return sink.write(" ", 1);  // false once the client has closed the connection
          },
          [this](bool) {
            std::lock_guard lock(mutex_);
            --open_;
          });
    });
    server_.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const size_t total = std::stoul(req.matches[1]);
      res.set_chunked_content_provider("text/plain", [total](size_t offset, httplib::DataSink& sink) {
        if (offset >= total) {
          sink.done();
          return true;
        }
        const std::string chunk(std::min<size_t>(100, total - offset), 'x');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Get(R"(/status/(\d+)(/.*)?)", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("failure", "text/plain");
    });
    server_.Get(R"(/loop(/.*)?)", [](const httplib::Request& req, httplib::Response& res) { res.set_redirect(req.path); });
    server_.Get(R"(/to/(.+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect("/" + std::string(req.matches[1]));
    });
    server_.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/x.png");
    });
    server_.Get(R"(/cut(/.*)?)", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "text/xml", [](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;  // closes the connection short of the declared length
        sink.write("<IDs a=\"b\"", 10);
        return true;
      });
    });
    server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++requests_[req.path];
      auto it = files_.find(req.path);
      if (it == files_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is ignored until the accept loop runs.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~LocalHttpServer() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  // "http://127.0.0.1:PORT" + path.
  std::string url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Serves `body` at `path` ("/AdsXML/game.xml") from now on.
  void put(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(body);
  }
  // Connections to /trickle open now.
  int open() {
    std::lock_guard lock(mutex_);
    return open_;
  }
  // How many requests reached `path` among the table's files.
  int requests(const std::string& path) {
    std::lock_guard lock(mutex_);
    return requests_[path];
  }

 private:
  bool closing() {
    std::lock_guard lock(mutex_);
    return closing_;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool closing_ = false;
  std::map<std::string, std::string> files_;
  std::map<std::string, int> requests_;
  int open_ = 0;
};

}  // namespace sniper::testing
