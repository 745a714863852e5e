#pragma once
// A content server on 127.0.0.1 (an ephemeral port) that a test scripts: each path answers with a
// body and a status, or is held until the test lets it go; every request is recorded with its
// query, in arrival order. Paths nobody scripted answer 404.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zandrove::testing {

class ContentServer {
  public:
    ContentServer() {
        // One request per connection: a kept-alive connection would hold stop() for seconds.
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ContentServer() {
        ReleaseAll();
        server_.stop();
        thread_.join();
    }
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // "http://127.0.0.1:<port>/"
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    void Serve(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        routes_[path] = Route{std::move(body), status, routes_[path].held};
    }
    void Serve(const std::string& path, const std::vector<uint8_t>& bytes) {
        Serve(path, std::string(bytes.begin(), bytes.end()));
    }
    void Fail(const std::string& path, int status = 500) { Serve(path, "failure", status); }
    // The path's answer waits until Release.
    void Hold(const std::string& path) {
        std::lock_guard lock(mutex_);
        routes_[path].held = true;
    }
    void Release(const std::string& path) {
        {
            std::lock_guard lock(mutex_);
            routes_[path].held = false;
        }
        released_.notify_all();
    }
    void ReleaseAll() {
        {
            std::lock_guard lock(mutex_);
            for (auto& [path, route] : routes_) route.held = false;
            stopping_ = true;
        }
        released_.notify_all();
    }

    // Every request target (path and query), in arrival order.
    std::vector<std::string> Targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    // Requests whose path is `path`.
    int Count(const std::string& path) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const std::string& p : paths_) n += p == path ? 1 : 0;
        return n;
    }
    // Requests held at this moment.
    int Waiting() const {
        std::lock_guard lock(mutex_);
        return waiting_;
    }
    std::vector<std::string> Paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }

  private:
    struct Route {
        std::string body;
        int status = 404;
        bool held = false;
    };

    void Answer(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        targets_.push_back(req.target);
        paths_.push_back(req.path);
        ++waiting_;
        released_.wait(lock, [&] { return stopping_ || !routes_[req.path].held; });
        --waiting_;
        const Route& route = routes_[req.path];
        res.status = route.status;
        res.set_content(route.body, "application/octet-stream");
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> targets_;
    std::vector<std::string> paths_;
    bool stopping_ = false;
    int waiting_ = 0;
};

}  // namespace zandrove::testing
