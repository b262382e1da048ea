// Downloads against a real server on 127.0.0.1: bodies arrive whole, and every way a server
// can misbehave ends the download with an error text within its limits.
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/runtime.h"
#include "support/http_server.h"

namespace sniper::net {
namespace {

using namespace std::chrono_literals;

// Waits (real time, bounded) until the download is done; the client works on its own thread.
bool finishes(const Download& d, std::chrono::milliseconds within = 10s) {
  // The steady clock does not jump when the system time is changed, so the bound holds.
  const auto end = std::chrono::steady_clock::now() + within;
  while (!d.done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(2ms);
  // Asked once more, so a download that ends just as the time runs out still counts as finished.
  return d.done();
}

// The order of the members matters: client is a reference into rt and needs it built first, and rt
// is destroyed before server, so downloads end while the server is still there.
class HttpClientTest : public ::testing::Test {
 protected:
  // Times are in seconds. They are short so that the cases that run into a timeout end quickly,
  // well inside the 10 s that finishes() allows.
  HttpLimits limits{.connectTimeout = 1, .totalTimeout = 0.5, .maxBytes = 1000};
  testing::LocalHttpServer server;
  engine::Runtime rt;
  HttpClient& client = rt.service<HttpClient>();
};

TEST_F(HttpClientTest, ABodyArrivesWhole) {
  server.put("/doc.xml", "<root><IDs/></root>");
  auto d = client.get(server.url("/doc.xml"), limits);
  ASSERT_TRUE(finishes(*d));
  EXPECT_FALSE(d->failed()) << d->error();
  EXPECT_EQ(d->body(), "<root><IDs/></root>");
  EXPECT_EQ(d->status(), 200);
  // A finished download no longer counts as running, even while d is still held.
  EXPECT_EQ(client.running(), 0u);
}

TEST_F(HttpClientTest, ARedirectWithinTheLimitIsFollowed) {
  server.put("/doc.xml", "<a/>");
  // Three redirects, exactly the limit; the next test has a path with four, which fails.
  auto d = client.get(server.url("/to/to/to/doc.xml"), limits);
  ASSERT_TRUE(finishes(*d));
  EXPECT_FALSE(d->failed()) << d->error();
  EXPECT_EQ(d->body(), "<a/>");
}

TEST_F(HttpClientTest, MisbehavingServersEndInAnError) {
  // One byte over maxBytes.
  server.put("/big", std::string(1001, 'x'));
  const struct {
    const char* path;
    const char* error;  // part of the error text
  } cases[] = {
      {"/hang", "Operation timed out"},
      {"/slow", "Operation timed out"},
      {"/status/500", "HTTP 500"},
      {"/status/404", "HTTP 404"},
      {"/missing", "HTTP 404"},
      {"/loop", "Maximum (3) redirects followed"},
      {"/to/to/to/to/big", "Maximum (3) redirects followed"},
      {"/to-ftp", "ftp"},
      {"/big", "larger than 1000 bytes"},
      {"/cut", "transfer closed"},
  };
  // The cases run one after another on the same client, so a failed download must not spoil the
  // next one. The body must be empty after each failure, so a caller never gets part of a file.
  for (const auto& c : cases) {
    auto d = client.get(server.url(c.path), limits);
    ASSERT_TRUE(finishes(*d)) << c.path;
    EXPECT_TRUE(d->failed()) << c.path;
    EXPECT_NE(d->error().find(c.error), std::string::npos) << c.path << ": " << d->error();
    EXPECT_EQ(d->body(), "") << c.path;
  }
}

// A body sent in chunks declares no length, so only the count of what arrives can stop it.
TEST_F(HttpClientTest, AChunkedBodyIsCappedAsItArrives) {
  // Both downloads are started before either is waited for. 1000 bytes pass and 1001 fail, so the
  // cap itself is still allowed.
  auto atCap = client.get(server.url("/chunked/1000"), limits);
  auto overCap = client.get(server.url("/chunked/1001"), limits);
  ASSERT_TRUE(finishes(*atCap));
  ASSERT_TRUE(finishes(*overCap));
  EXPECT_FALSE(atCap->failed()) << atCap->error();
  EXPECT_EQ(atCap->body().size(), 1000u);
  EXPECT_TRUE(overCap->failed());
  EXPECT_NE(overCap->error().find("larger than 1000 bytes"), std::string::npos) << overCap->error();
  EXPECT_EQ(overCap->body(), "");
}

TEST_F(HttpClientTest, ADownloadNobodyHoldsIsCancelledAndItsConnectionClosed) {
  // With limits this wide, neither a timeout nor the size can end the download during the test,
  // which leaves cancelling as the cause.
  const HttpLimits patient{.connectTimeout = 60, .totalTimeout = 60, .maxBytes = 1 << 20};
  auto d = client.get(server.url("/trickle"), patient);
  // Waits up to about a second for the connection. Without one open, the check after the reset
  // would prove nothing.
  for (int i = 0; i < 200 && server.open() == 0; ++i) std::this_thread::sleep_for(5ms);
  ASSERT_EQ(server.open(), 1);
  d.reset();
  // Waits for both sides, since the client and the server each notice the end in their own time.
  for (int i = 0; i < 200 && (server.open() > 0 || client.running() > 0); ++i) std::this_thread::sleep_for(5ms);
  EXPECT_EQ(client.running(), 0u);
  EXPECT_EQ(server.open(), 0);
}

TEST_F(HttpClientTest, AServerThatIsNotThereFailsToConnect) {
  std::string closedPort;
  {
    // Started only to get an address; at the end of the block the server is gone and its port no
    // longer answers.
    testing::LocalHttpServer gone;
    closedPort = gone.url("/doc.xml");
  }
  auto d = client.get(closedPort, limits);
  ASSERT_TRUE(finishes(*d));
  EXPECT_TRUE(d->failed());
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetched) {
  for (const char* url : {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1/doc.xml", "gopher://x"}) {
    auto d = client.get(url, limits);
    // Checked without waiting: a refused address gives a download that is already done when get()
    // returns.
    EXPECT_TRUE(d->done()) << url;
    EXPECT_NE(d->error().find("not an http or https address"), std::string::npos) << url;
  }
}

TEST(HttpClientExit, EndingTheRuntimeDoesNotWaitForAHangingServer) {
  testing::LocalHttpServer server;
  // Declared outside the block, so the download can still be read after its runtime is gone.
  std::shared_ptr<const Download> d;
  const auto start = std::chrono::steady_clock::now();
  {
    engine::Runtime rt;
    d = rt.service<HttpClient>().get(server.url("/hang"), {.connectTimeout = 60, .totalTimeout = 60});
    std::this_thread::sleep_for(50ms);  // the request is on the wire
  }
  // Far below the 60 s the download would otherwise have been given.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
  // No wait here: ending the runtime must itself have marked the download as done, with "stopped"
  // as the reason.
  ASSERT_TRUE(d->done());
  EXPECT_NE(d->error().find("stopped"), std::string::npos);
}

}  // namespace
}  // namespace sniper::net
