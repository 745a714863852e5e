#pragma once
// One HTTP GET (or file read) in flight or finished. Made by HttpClient::Get, completed by
// HttpClient::Poll at a frame boundary; a routine can co_await it like any AsyncOperation.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/AsyncOperation.h"
#include "platform/image/ImageCodec.h"

struct curl_slist;

namespace platform {

class HttpClient;

// The most a response body may hold, by what is asked for: nothing from the network may take more
// memory than this. A body past its limit is refused while it arrives, never held whole.
struct HttpBodyLimits {
    static constexpr size_t kText = size_t{1} << 20;      // version file, announcements, answers
    static constexpr size_t kArchive = size_t{32} << 20;  // table archives
    static constexpr size_t kPicture = size_t{8} << 20;   // pictures
};

struct HttpOptions {
    // The whole transfer, connecting included; 0 means no limit.
    int timeoutSeconds = 30;
    // A longer body (announced or counted) ends the request as a network error with no body.
    size_t maxBodyBytes = HttpBodyLimits::kText;
    // Extra request headers (name, value).
    std::vector<std::pair<std::string, std::string>> headers;
};

class HttpRequest : public engine::AsyncOperation {
  public:
    ~HttpRequest() override = default;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // The URL as requested, with the bytes that may not stand in a URL percent-encoded.
    const std::string& url() const { return url_; }
    // No usable answer: connection refused, unknown host, timeout, body cut short, body past its
    // limit, missing file, aborted. Only meaningful once done.
    bool isNetworkError() const { return networkError_; }
    // The server answered with a status of 400 or more.
    bool isHttpError() const { return httpError_; }
    // Why it failed ("" on success).
    const std::string& error() const { return error_; }
    // The HTTP status (0 for file:// and when no answer came).
    long responseCode() const { return responseCode_; }
    // The body received so far (whole once done); kept as it came even on errors.
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    const std::vector<uint8_t>& bytes() const { return body_; }
    // The body decoded as a PNG or JPEG picture; an error while unfinished, failed or undecodable.
    ImageResult texture() const;
    // 0..1 by the announced size; below 1 while the size is unknown, and 1 only after success.
    float downloadProgress() const { return downloadProgress_; }

    // Stops the transfer; the request ends as a network error "aborted" at the next Poll.
    // Does nothing once the request has ended.
    void Abort();

  private:
    friend class HttpClient;
    enum class State { Running, Ended, Done };

    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    // Marks the end of the transfer; HttpClient::Poll hands it over.
    void EndWithNetworkError(std::string why);

    std::string url_;
    State state_ = State::Running;
    bool networkError_ = false;
    bool httpError_ = false;
    std::string error_;
    long responseCode_ = 0;
    std::vector<uint8_t> body_;
    size_t maxBodyBytes_ = HttpBodyLimits::kText;
    bool tooLarge_ = false;  // the body passed maxBodyBytes_ while it came in
    float downloadProgress_ = 0.0f;

    HttpClient* client_ = nullptr;  // cleared when the client lets go of the request
    void* easy_ = nullptr;          // the curl easy handle while transferring
    curl_slist* headers_ = nullptr;
    std::array<char, 256> curlError_{};  // curl's detail text (CURL_ERROR_SIZE)
};

}  // namespace platform
