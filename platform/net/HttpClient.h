#pragma once
// HTTP(S) GET and file:// reads over libcurl's multi interface, on the game's one thread:
// Get starts a request, Poll (once per frame, at the frame boundary) moves every transfer on
// without blocking and completes the requests that have ended.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace platform {

class HttpClient {
  public:
    HttpClient();
    // Outstanding requests end as network errors "aborted"; their completion callbacks run here.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // http://, https:// (system certificates, verified) and file:// URLs. Bytes that may not stand in a
    // URL (spaces, non-ASCII) are percent-encoded first. Redirects are followed (http and https only).
    // The transfer starts at the next Poll; failures to start are reported there too.
    std::shared_ptr<HttpRequest> Get(std::string_view url, HttpOptions options = {});

    // Never blocks. Completion callbacks run at the end, after all bookkeeping.
    void Poll();

    // Requests not yet completed.
    size_t pendingCount() const { return requests_.size(); }

  private:
    friend class HttpRequest;
    // Detaches the request from curl and frees its handle.
    void Release(HttpRequest& request);
    void Ended(HttpRequest& request, int curlCode);
    void UpdateProgress(HttpRequest& request);
    static void Deliver(HttpRequest& request);
    // curl's write callback; user is the HttpRequest.
    static size_t AppendBody(char* data, size_t size, size_t count, void* user);

    void* multi_ = nullptr;  // CURLM*
    std::vector<std::shared_ptr<HttpRequest>> requests_;
    bool closing_ = false;
};

}  // namespace platform
