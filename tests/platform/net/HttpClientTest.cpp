/*
 * Runs HttpClient against small servers on the loopback address and against file URLs, so no
 * outside network is needed. LocalServer answers fixed routes from its own thread, with slow ones
 * held at a gate that the test opens; ShortBodyServer speaks raw HTTP to break its promised
 * length. A request finishes only inside Poll, or when its client is destroyed, so a test starts
 * requests, calls PollUntil until they are done, and then reads the outcome. Failures are told
 * apart as HTTP errors, where a server answered with an error status, and network errors for the
 * rest.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/log/Debug.h"
#include "platform/image/ImageCodec.h"
#include "platform/net/HttpClient.h"

using platform::HttpClient;
using platform::HttpOptions;
using platform::HttpRequest;

namespace {

using namespace std::chrono_literals;

// Polls as the frame loop would, with a wall-clock bound so a broken client fails instead of hanging.
bool PollUntil(HttpClient& client, const std::function<bool()>& condition, std::chrono::seconds limit = 5s) {
    // The steady clock is used so that a change of the system time can neither cut the wait short
    // nor stretch it.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        // The condition is tested before the deadline, so a request that finishes in the last
        // round still counts as done.
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

bool PollUntilDone(HttpClient& client, const HttpRequest& request, std::chrono::seconds limit = 5s) {
    return PollUntil(
        client, [&] { return request.isDone(); }, limit);
}

std::vector<uint8_t> Binary() {
    std::vector<uint8_t> bytes;
    // The values wrap at 256, and as 7 is odd the 1000 bytes include all 256 values. Zero bytes
    // and line breaks are among them, so a body handled as text would come out changed.
    for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));
    return bytes;
}

// A port nothing listens on: bound once by us, then closed.
int ClosedPort() {
    // The port is left at 0 in the address, so the system picks a free one and getsockname reads
    // back which. As listen is never called and the socket is closed, a connection to it is
    // refused.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// The content server of the tests, on 127.0.0.1 and a free port. Slow answers wait at a gate that
// the test (or the end of the test) opens.
class LocalServer {
  public:
    // The routes are added to whichever server is passed in, so the HTTPS test gets the same ones
    // by handing over an SSLServer.
    explicit LocalServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        auto& s = *server_;
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, 世界", "text/plain; charset=utf-8");
        });
        s.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            auto bytes = Binary();
            res.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        s.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            engine::Texture2D texture(4, 2, engine::TextureFormat::RGBA32);
            // The marked pixel sits in the last column of the last row of a picture that isn't
            // square, so a flip or swapped sides would move it.
            texture.SetPixel(3, 1, {10, 20, 30, 40});
            auto png = platform::EncodePng(texture).value;
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // The three parts come back joined by bars, so one comparison shows whether both query
            // values and the header arrived.
            res.set_content(req.get_param_value("time") + "|" + req.get_param_value("l") + "|" +
                                req.get_header_value("X-Test"),
                            "text/plain");
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // The limit is longer than the one-second timeout tested below, yet it ends by itself
            // if the gate is never opened.
            WaitAtGate(2s);
            res.set_content("late", "text/plain");
        });
        // 1000 bytes announced; the second half waits at the gate.
        s.Get("/half", [this](const httplib::Request&, httplib::Response& res) {
            // The provider is called again with a growing offset. At 0 it sends 500 bytes at once;
            // at 500 it waits at the gate and then sends the rest.
            res.set_content_provider(1000, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= 500) WaitAtGate(5s);
                                         std::string part(500, 'h');
                                         return sink.write(part.data(), part.size());
                                     });
        });
        // No length announced: chunked, the second chunk waits at the gate.
        s.Get("/chunked", [this](const httplib::Request&, httplib::Response& res) {
            // The call at offset 0 sends 300 bytes. The one at offset 300 waits, sends 300 more
            // and ends the body, which makes 600 in all.
            res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                if (offset > 0) WaitAtGate(5s);
                std::string part(300, 'c');
                sink.write(part.data(), part.size());
                if (offset > 0) sink.done();
                return true;
            });
        });
        // n bytes of 'x', with their length announced (/sized) or in chunks without it (/streamed).
        s.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "application/octet-stream");
        });
        s.Get("/streamed", [](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoul(req.get_param_value("n"));
            res.set_chunked_content_provider("application/octet-stream",
                                             [total](size_t offset, httplib::DataSink& sink) {
                                                 // Parts are at most 64 KiB. For n = 1048577 that is
                                                 // sixteen full parts and a last one of a single
                                                 // byte, after which done ends the body.
                                                 std::string part(std::min<size_t>(64 * 1024, total - offset), 'x');
                                                 sink.write(part.data(), part.size());
                                                 if (offset + part.size() >= total) sink.done();
                                                 return true;
                                             });
        });
        // The port isn't known yet while the routes are added. Url is called only when a request
        // arrives, by which time the port has been set.
        s.Get("/redirect",
              [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(Url("/text")); });
        s.Get("/redirect-to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // Binding happens here and not in the thread, so the port is known as soon as the
        // constructor returns and Url can be used.
        port_ = s.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() before the loop runs would be lost and leave the thread listening for ever.
        while (!server_->is_running()) std::this_thread::sleep_for(1ms);
    }

    ~LocalServer() {
        // The gate opens first: a handler still waiting there would hold up the join until its
        // time limit ran out. The thread is joined before the members it uses go away.
        OpenGate();
        server_->stop();
        thread_.join();
    }

    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    void OpenGate() {
        {
            // The flag is set under the lock, so a handler between its check and its wait cannot
            // miss the notification. The gate never closes again, so later waits on this server
            // pass straight through.
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        gate_.notify_all();
    }

  private:
    void WaitAtGate(std::chrono::seconds limit) {
        std::unique_lock lock(mutex_);
        // The result is ignored on purpose: after the limit the handler goes on and answers as if
        // the gate had opened.
        gate_.wait_for(lock, limit, [this] { return open_; });
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable gate_;
    bool open_ = false;
};

// Answers one request with a body shorter than its announced length, then hangs up.
class ShortBodyServer {
  public:
    ShortBodyServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // The thread serves a single connection and then ends.
        thread_ = std::thread([this] {
            int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) return;
            std::string request;
            char buffer[1024];
            // The request may arrive in several pieces, so reading goes on until the blank line
            // that ends the headers, or until the client hangs up.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = recv(connection, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // 100 bytes are announced and 10 are sent, which the test later sees as a progress of
            // 0.1.
            std::string answer =
                "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n0123456789";
            // Without MSG_NOSIGNAL, a client that had already gone would raise SIGPIPE and end the
            // whole test program.
            send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(connection);
        });
    }
    ~ShortBodyServer() {
        // If no client ever connected, the thread is still blocked in accept. Shutting the socket
        // down wakes it on Linux, which closing alone doesn't reliably do, and the join would then
        // hang.
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/cut"; }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

class TempFolder {
  public:
    // The process id keeps test programs that run at the same time apart, and the counter does so
    // for several folders within one program.
    TempFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("zandrove-net-" + std::to_string(getpid()) + "-" + std::to_string(counter_++))) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

// The response code is left out because a file URL succeeds with code 0.
void ExpectSuccess(const HttpRequest& request) {
    EXPECT_TRUE(request.isDone());
    EXPECT_FALSE(request.isNetworkError()) << request.error();
    EXPECT_FALSE(request.isHttpError()) << request.error();
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.downloadProgress(), 1.0f);
}

}  // namespace

TEST(HttpClient, TextAndBinaryBodiesArriveWholeSideBySide) {
    LocalServer server;
    HttpClient client;
    auto text = client.Get(server.Url("/text"));
    auto binary = client.Get(server.Url("/binary"));
    // Nothing has been polled yet, so the request cannot be done, however fast the server was.
    EXPECT_FALSE(text->isDone());
    ASSERT_TRUE(PollUntil(client, [&] { return text->isDone() && binary->isDone(); }));
    ExpectSuccess(*text);
    ExpectSuccess(*binary);
    EXPECT_EQ(text->responseCode(), 200);
    EXPECT_EQ(text->text(), "hello, 世界");
    EXPECT_EQ(binary->bytes(), Binary());
    EXPECT_EQ(text->url(), server.Url("/text"));
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST(HttpClient, ServerErrorStatusesAreHttpErrorsAndKeepTheirBody) {
    LocalServer server;
    HttpClient client;
    const std::tuple<const char*, long, const char*> table[] = {{"/missing", 404, "nope"},
                                                                {"/fail", 500, "broken"}};
    for (auto [path, status, body] : table) {
        SCOPED_TRACE(path);
        auto request = client.Get(server.Url(path));
        ASSERT_TRUE(PollUntilDone(client, *request));
        EXPECT_TRUE(request->isHttpError());
        EXPECT_FALSE(request->isNetworkError());
        EXPECT_EQ(request->responseCode(), status);
        EXPECT_NE(request->error().find(std::to_string(status)), std::string::npos);
        EXPECT_EQ(request->text(), body);
        // The body has arrived whole, but progress stays below 1 for a request that failed.
        EXPECT_LT(request->downloadProgress(), 1.0f);
    }
}

TEST(HttpClient, RefusedConnectionIsANetworkError) {
    HttpClient client;
    auto request = client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/text");
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_FALSE(request->isHttpError());
    // No server answered, so there is no status to report.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());
    EXPECT_LT(request->downloadProgress(), 1.0f);
}

TEST(HttpClient, AnswerLaterThanTheTimeoutIsANetworkError) {
    LocalServer server;
    HttpClient client;
    HttpOptions options;
    // The route holds its answer for up to 2 seconds and nobody opens the gate, so the client's
    // limit of 1 second runs out first.
    options.timeoutSeconds = 1;
    auto request = client.Get(server.Url("/slow"), options);
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_FALSE(request->isHttpError());
    // Leaving out the first letter matches both "Timeout" and "timeout".
    EXPECT_NE(request->error().find("imeout"), std::string::npos) << request->error();
    EXPECT_TRUE(request->bytes().empty());  // the server's late answer never came in
}

TEST(HttpClient, BodyShorterThanAnnouncedIsANetworkError) {
    ShortBodyServer server;
    HttpClient client;
    auto request = client.Get(server.Url());
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_FALSE(request->isHttpError());
    // What did arrive is kept, unlike a body refused for its size, which is dropped.
    EXPECT_EQ(request->text(), "0123456789");
    EXPECT_NEAR(request->downloadProgress(), 0.1f, 0.001f);
}

TEST(HttpClient, FileUrlsReadPresentFilesAndReportMissingOnesAsNetworkErrors) {
    TempFolder folder;
    auto path = folder.path() / "config.txt";
    std::ofstream(path) << R"({"forceUpdateVersion":3})";
    HttpClient client;
    // The game appends raw date text to every URL, file:// included.
    auto present = client.Get("file://" + path.string() + "?time=2024/5/1 12:00:00");
    auto missing = client.Get("file://" + (folder.path() / "announcement.txt").string() + "?time=1");
    ASSERT_TRUE(PollUntil(client, [&] { return present->isDone() && missing->isDone(); }));
    ExpectSuccess(*present);
    EXPECT_EQ(present->text(), R"({"forceUpdateVersion":3})");
    EXPECT_EQ(present->responseCode(), 0);
    EXPECT_TRUE(missing->isNetworkError());
    EXPECT_FALSE(missing->isHttpError());
    EXPECT_LT(missing->downloadProgress(), 1.0f);
}

TEST(HttpClient, ProgressFollowsTheAnnouncedSizeAndReachesOneOnlyWhenDone) {
    // Halfway through a body of announced size, and through one without a size (chunked).
    const struct {
        const char* path;
        size_t firstPart;
        size_t whole;
        float halfway;  // below 1 in any case; 0 when the size is unknown
    } table[] = {{"/half", 500, 1000, 0.5f}, {"/chunked", 300, 600, 0.0f}};
    for (const auto& c : table) {
        SCOPED_TRACE(c.path);
        // Each row needs its own server, since a gate once opened stays open and the next row
        // would never be seen halfway.
        LocalServer server;
        HttpClient client;
        auto request = client.Get(server.Url(c.path));
        // Once the first part is in, the rest is held at the gate, so the checks below see a
        // steady state.
        ASSERT_TRUE(PollUntil(client, [&] { return request->bytes().size() >= c.firstPart; }));
        EXPECT_FALSE(request->isDone());
        // For /half this is 500 of 1000 bytes, so 0.5. For /chunked no size is known, and progress
        // stays at 0 until the end.
        EXPECT_NEAR(request->downloadProgress(), c.halfway, 0.001f);
        EXPECT_NEAR(request->progress(), c.halfway, 0.001f);
        server.OpenGate();
        ASSERT_TRUE(PollUntilDone(client, *request));
        ExpectSuccess(*request);
        EXPECT_EQ(request->bytes().size(), c.whole);
    }
}

TEST(HttpClient, CompletionRunsOnceFromPollAndMayStartTheNextRequest) {
    LocalServer server;
    HttpClient client;
    auto first = client.Get(server.Url("/text"));
    std::shared_ptr<HttpRequest> second;
    int firstCalls = 0, secondCalls = 0;
    // The callback runs inside Poll and starts another request from there, so the client must cope
    // with its list of requests growing while it reports finished ones.
    first->OnCompleted([&] {
        ++firstCalls;
        EXPECT_TRUE(first->isDone());
        EXPECT_EQ(first->text(), "hello, 世界");
        second = client.Get(server.Url("/binary"));
        // Attaching this after Get loses nothing, because the second request can finish no earlier
        // than a later step of polling.
        second->OnCompleted([&] { ++secondCalls; });
    });
    // second is null until the first request completes, so it is tested before use.
    ASSERT_TRUE(PollUntil(client, [&] { return second && second->isDone(); }));
    // The extra polls would show a callback that ran again for a finished request.
    for (int i = 0; i < 3; ++i) client.Poll();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(second->bytes(), Binary());
}

TEST(HttpClient, QueryTextWithSpacesAndChineseAndHeadersReachTheServer) {
    LocalServer server;
    HttpClient client;
    HttpOptions options;
    options.headers = {{"X-Test", "yes"}};
    // The spaces and the Chinese text are passed raw, so the client has to escape them for the
    // request line; the server's echo shows them decoded again.
    auto request = client.Get(server.Url("/echo?time=2024/5/1 12:00:00&l=中文"), options);
    ASSERT_TRUE(PollUntilDone(client, *request));
    ExpectSuccess(*request);
    EXPECT_EQ(request->text(), "2024/5/1 12:00:00|中文|yes");

    HttpOptions injected;
    // A line break in a header's value would start a second header. The request fails as a network
    // error instead of being sent in that form.
    injected.headers = {{"X-Test", "yes\r\nX-Other: no"}};
    auto refused = client.Get(server.Url("/echo"), injected);
    ASSERT_TRUE(PollUntilDone(client, *refused));
    EXPECT_TRUE(refused->isNetworkError());
}

TEST(HttpClient, AbortEndsTheRequestAsANetworkErrorAtTheNextPoll) {
    LocalServer server;
    HttpClient client;
    auto request = client.Get(server.Url("/slow"));
    int calls = 0;
    request->OnCompleted([&] { ++calls; });
    // A few polls get the request under way, while the gate keeps it from finishing.
    for (int i = 0; i < 5; ++i) client.Poll();
    request->Abort();
    // Abort only asks for the end. The state changes and the callback runs at the next Poll, so a
    // caller never sees a request finish in the middle of its own code.
    EXPECT_FALSE(request->isDone());
    client.Poll();
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(request->error(), "aborted");
    // Aborting a finished request has no effect: the count below stays at 1.
    request->Abort();
    client.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST(HttpClient, DestroyingTheClientAbortsOutstandingRequests) {
    LocalServer server;
    // The requests are held outside the client's scope, so they can be examined after it is gone.
    // The counter is out here as well, because the callback writes to it while the client is being
    // destroyed.
    std::shared_ptr<HttpRequest> slow, never;
    int calls = 0;
    {
        HttpClient client;
        slow = client.Get(server.Url("/slow"));
        // Held at the gate too: a quick answer could finish within the polls below.
        never = client.Get(server.Url("/slow"));
        slow->OnCompleted([&] { ++calls; });
        for (int i = 0; i < 5; ++i) client.Poll();
    }
    // The gate kept the request from finishing during the five polls, so this one call came from
    // the client's destructor.
    EXPECT_EQ(calls, 1);
    for (auto* request : {slow.get(), never.get()}) {
        EXPECT_TRUE(request->isDone());
        EXPECT_TRUE(request->isNetworkError());
        EXPECT_EQ(request->error(), "aborted");
    }
    slow->Abort();  // the client is gone: nothing happens
}

TEST(HttpClient, TextureDecodesPicturesAndRefusesOtherBodies) {
    LocalServer server;
    HttpClient client;
    auto picture = client.Get(server.Url("/picture.png"));
    auto text = client.Get(server.Url("/text"));
    auto missing = client.Get(server.Url("/missing"));
    // Asking too early gives a failed result, not an empty picture that looks like a success.
    EXPECT_FALSE(picture->texture());  // not finished yet
    ASSERT_TRUE(PollUntil(client, [&] { return picture->isDone() && text->isDone() && missing->isDone(); }));
    auto texture = picture->texture();
    ASSERT_TRUE(texture) << texture.error;
    EXPECT_EQ(texture.value.width, 4);
    EXPECT_EQ(texture.value.height, 2);
    EXPECT_EQ(texture.value.GetPixel(3, 1), (engine::Rgba8{10, 20, 30, 40}));
    // This request succeeded, but its body is no picture; the next one failed with a 404. Neither
    // may yield a texture.
    EXPECT_FALSE(text->texture());
    EXPECT_FALSE(missing->texture());
}

TEST(HttpClient, BodiesUpToTheirLimitArriveAndOneByteMoreIsRefusedWhileArriving) {
    LocalServer server;
    TempFolder folder;
    const size_t limit = HttpOptions{}.maxBodyBytes;
    // The message checked below spells out 1048576, which is this limit, so a changed default
    // stops the test here.
    ASSERT_EQ(limit, size_t{1} << 20);  // the version and announcement files' limit
    for (size_t size : {limit, limit + 1}) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a request reads it.
        std::ofstream(folder.path() / "body") << std::string(size, 'x');
        // The same size arrives in three ways: with its length announced, in chunks without a
        // length, and from a file. The chunked body can only be refused by counting what comes in.
        for (std::string url : {server.Url("/sized?n=" + std::to_string(size)),
                                server.Url("/streamed?n=" + std::to_string(size)),
                                "file://" + (folder.path() / "body").string()}) {
            SCOPED_TRACE(url);
            // A new capture for each URL keeps the count of one line below from including earlier
            // refusals.
            engine::LogCapture log;
            HttpClient client;
            auto request = client.Get(url);
            ASSERT_TRUE(PollUntilDone(client, *request));
            if (size == limit) {
                ExpectSuccess(*request);
                EXPECT_EQ(request->bytes().size(), limit);
                continue;
            }
            EXPECT_TRUE(request->isNetworkError());
            EXPECT_NE(request->error().find("larger than its limit of 1048576 bytes"), std::string::npos)
                << request->error();
            // The part that had arrived is dropped, so a caller cannot mistake a cut body for a
            // whole one.
            EXPECT_TRUE(request->bytes().empty());
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "larger than its limit"));
        }
    }
}

TEST(HttpClient, EachKindOfRequestHasItsOwnBodyLimit) {
    LocalServer server;
    HttpClient client;
    HttpOptions archive{.maxBodyBytes = platform::HttpBodyLimits::kArchive};
    // 2 MiB is above the default limit of 1 MiB and below the archive limit of 32 MiB, so it
    // arrives only if the option is honoured.
    auto big = client.Get(server.Url("/streamed?n=" + std::to_string((size_t{2} << 20))), archive);
    // One byte over a limit of 999, which shows that the option can lower the default as well.
    auto small = client.Get(server.Url("/sized?n=1000"), HttpOptions{.maxBodyBytes = 999});
    ASSERT_TRUE(PollUntil(client, [&] { return big->isDone() && small->isDone(); }));
    ExpectSuccess(*big);
    EXPECT_TRUE(small->isNetworkError());
    EXPECT_EQ(platform::HttpBodyLimits::kArchive, size_t{32} << 20);
    EXPECT_EQ(platform::HttpBodyLimits::kPicture, size_t{8} << 20);
}

TEST(HttpClient, RedirectsAreFollowedButNeverIntoLocalFiles) {
    LocalServer server;
    HttpClient client;
    auto web = client.Get(server.Url("/redirect"));
    auto file = client.Get(server.Url("/redirect-to-file"));
    ASSERT_TRUE(PollUntil(client, [&] { return web->isDone() && file->isDone(); }));
    ExpectSuccess(*web);
    EXPECT_EQ(web->text(), "hello, 世界");
    EXPECT_TRUE(file->isNetworkError());
    // An empty body shows that the local file wasn't read, whether or not this machine has it.
    EXPECT_TRUE(file->bytes().empty());
}

TEST(HttpClient, HttpsRefusesACertificateNoTrustedAuthoritySigned) {
    // A self-signed certificate for 127.0.0.1, made on the spot.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    ASSERT_NE(key, nullptr);
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // The certificate is valid from a minute ago until an hour from now, so its dates cannot be
    // the reason for the refusal.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // The issuer is the certificate's own subject, which makes it self-signed, so no authority
    // known to the client stands behind it.
    X509_set_issuer_name(certificate, name);
    // Signing comes last because the signature covers the fields set above; changing one
    // afterwards would make it invalid. The call returns the signature's length, or 0 on failure.
    ASSERT_GT(X509_sign(certificate, key, EVP_sha256()), 0);

    {
        LocalServer server(std::make_unique<httplib::SSLServer>(certificate, key));
        HttpClient client;
        auto request = client.Get(server.Url("/text", "https"));
        ASSERT_TRUE(PollUntilDone(client, *request));
        EXPECT_TRUE(request->isNetworkError());
        // The text has to mention the certificate, so that a refused connection or another failure
        // doesn't pass for this one.
        EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
        EXPECT_TRUE(request->bytes().empty());
    }
    X509_free(certificate);
    EVP_PKEY_free(key);
}

TEST(HttpClient, FailuresAreLoggedAsWarningsWithTheirUrl) {
    // The capture starts before the request is made, so the warning cannot slip by ahead of it.
    engine::LogCapture log;
    HttpClient client;
    std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/config.txt";
    auto request = client.Get(url);
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, url));
    // A failed request is a warning only: the caller learns of it from the request and decides
    // what it means.
    EXPECT_TRUE(log.Errors().empty());
}
