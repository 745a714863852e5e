/*
 * Runs GET transfers on one libcurl multi handle and hands each request back once it has ended.
 * Get sets up an easy handle and queues the request; Poll drives curl, whose write callback
 * appends to the body, then Ended turns curl's result into the request's state. A request goes
 * Running, Ended, Done: ending only records the outcome, and Deliver completes it later, when it
 * is no longer in the queue. curl holds raw pointers to the request, so the queue must keep it
 * alive until Release has detached the handle.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"
#include "platform/net/Url.h"

namespace platform {

namespace {

static_assert(CURL_ERROR_SIZE == 256, "HttpRequest::curlError_ is sized for curl's error buffer");

// Until the transfer is over, progress stays strictly below 1.
const float kBelowOne = std::nextafter(1.0f, 0.0f);

// The function-local static runs curl's global set-up once per process, however many clients are
// made; after a failure each new client logs it again.
void EnsureCurlInitialised() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) engine::Debug::LogError("HTTP: libcurl failed to initialise");
}

std::string TooLargeText(size_t limit) {
    return "the body is larger than its limit of " + std::to_string(limit) + " bytes";
}

}  // namespace

// Counts what arrives: a server may announce nothing, or announce less than it sends.
size_t HttpClient::AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    const size_t n = size * count;
    // Compares against the room left instead of adding, so no sum can overflow, and min keeps the
    // subtraction from wrapping below zero. With a limit of 100 and 90 bytes held, 10 fit: a chunk
    // of 20 is refused whole.
    if (n > request->maxBodyBytes_ - std::min(request->maxBodyBytes_, request->body_.size())) {
        request->tooLarge_ = true;
        return 0;  // anything but n stops the transfer
    }
    const auto* begin = reinterpret_cast<const uint8_t*>(data);
    request->body_.insert(request->body_.end(), begin, begin + n);
    return n;
}

namespace {

// A line break inside a name or value would split one header into several lines of the request, so
// Get rejects both.
bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

HttpClient::HttpClient() {
    EnsureCurlInitialised();
    multi_ = curl_multi_init();
    if (multi_ == nullptr)
        engine::Debug::LogError("HTTP: cannot create the transfer set; every request will fail");
}

// Handles must leave the multi handle before it is cleaned up, and callbacks come last, when no
// outstanding request points here any more. A request that had already ended keeps its own
// outcome; a Get from a callback sees closing_ and is aborted at once.
HttpClient::~HttpClient() {
    closing_ = true;
    auto outstanding = std::move(requests_);
    requests_.clear();
    for (auto& request : outstanding) {
        if (request->state_ == HttpRequest::State::Running) {
            Release(*request);
            request->EndWithNetworkError("aborted");
        }
        request->client_ = nullptr;
    }
    if (multi_ != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = nullptr;
    for (auto& request : outstanding) Deliver(*request);
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string_view url, HttpOptions options) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(EscapeUnsafeUrlBytes(url)));
    if (closing_) {
        // Asked from a completion callback while the client goes away.
        request->EndWithNetworkError("aborted");
        Deliver(*request);
        return request;
    }
    request->client_ = this;
    // Queued before the checks below, so a request that fails them is delivered by the next Poll,
    // after the caller has had time to wait on it.
    requests_.push_back(request);

    if (multi_ == nullptr) {
        request->EndWithNetworkError("HTTP is unavailable");
        return request;
    }
    for (const auto& [name, value] : options.headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value)) {
            request->EndWithNetworkError("bad request header \"" + name + "\"");
            return request;
        }
    }
    if (options.timeoutSeconds < 0) {
        engine::Debug::LogWarning("HTTP: negative timeout " + std::to_string(options.timeoutSeconds) +
                                  " for " + request->url_ + ", using 30 s");
        options.timeoutSeconds = 30;
    }
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        request->EndWithNetworkError("cannot create a transfer");
        return request;
    }
    request->easy_ = easy;
    for (const auto& [name, value] : options.headers) {
        // curl takes "Name:" with nothing after it as an order to drop that header; "Name;" sends
        // it with an empty value.
        std::string line = name + (value.empty() ? ";" : ": " + value);
        curl_slist* grown = curl_slist_append(request->headers_, line.c_str());
        if (grown != nullptr) request->headers_ = grown;
    }
    HttpRequest* raw = request.get();
    curl_easy_setopt(easy, CURLOPT_URL, raw->url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, raw);
    raw->maxBodyBytes_ = options.maxBodyBytes;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, raw);
    // An announced size past the limit is refused before the body comes in.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, raw->curlError_.data());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(options.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server may send us elsewhere on the web, never into the local files.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    if (raw->headers_ != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, raw->headers_);

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        Release(*raw);
        raw->EndWithNetworkError("cannot start the transfer");
    }
    return request;
}

void HttpClient::Poll() {
    if (multi_ != nullptr) {
        auto* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message dies with the handle: take what we need first.
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            HttpRequest* request = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &request);
            if (request != nullptr && request->easy_ == easy) Ended(*request, code);
        }
    }

    // Picks up requests that ended in this Poll, in Abort or in a failed Get. The copies keep them
    // alive after the erase below.
    std::vector<std::shared_ptr<HttpRequest>> ended;
    for (auto& request : requests_) {
        if (request->state_ == HttpRequest::State::Running) {
            UpdateProgress(*request);
        } else {
            ended.push_back(request);
        }
    }
    std::erase_if(requests_, [](const auto& r) { return r->state_ != HttpRequest::State::Running; });
    for (auto& request : ended) request->client_ = nullptr;
    // Callbacks may start new requests or poll again; everything above is settled by now.
    for (auto& request : ended) Deliver(*request);
}

// The handle leaves the multi set before it is freed, and the header list goes last because curl
// uses it without copying. Nulling both pointers makes a second call do nothing.
void HttpClient::Release(HttpRequest& request) {
    if (request.easy_ != nullptr) {
        auto* easy = static_cast<CURL*>(request.easy_);
        if (multi_ != nullptr) curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
        curl_easy_cleanup(easy);
        request.easy_ = nullptr;
    }
    if (request.headers_ != nullptr) curl_slist_free_all(request.headers_);
    request.headers_ = nullptr;
}

void HttpClient::Ended(HttpRequest& request, int curlCode) {
    auto* easy = static_cast<CURL*>(request.easy_);
    // Status and sizes are read now, since each Release below frees the handle they come from.
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    request.responseCode_ = status;
    UpdateProgress(request);
    // Checked before the general failure: a body stopped by AppendBody reaches here as a plain
    // write error, which would hide the real reason.
    if (request.tooLarge_ || curlCode == CURLE_FILESIZE_EXCEEDED) {
        Release(request);
        request.body_.clear();
        request.body_.shrink_to_fit();
        request.EndWithNetworkError(TooLargeText(request.maxBodyBytes_));
        return;
    }
    if (curlCode != CURLE_OK) {
        std::string why = curl_easy_strerror(static_cast<CURLcode>(curlCode));
        std::string detail(request.curlError_.data());
        if (!detail.empty()) why += ": " + detail;
        Release(request);
        request.EndWithNetworkError(std::move(why));
        return;
    }
    Release(request);
    request.state_ = HttpRequest::State::Ended;
    if (status >= 400) {
        request.httpError_ = true;
        request.error_ = "HTTP status " + std::to_string(status);
    } else {
        request.downloadProgress_ = 1.0f;
    }
}

// Needs a live handle. 50 of 200 bytes gives 0.25, and 200 of 200 is held just under 1 until Ended
// sees success; with no announced size the last value stays.
void HttpClient::UpdateProgress(HttpRequest& request) {
    auto* easy = static_cast<CURL*>(request.easy_);
    curl_off_t received = 0;
    curl_off_t announced = -1;
    curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (announced > 0) {
        float fraction = static_cast<float>(static_cast<double>(received) / static_cast<double>(announced));
        request.downloadProgress_ = std::clamp(fraction, 0.0f, kBelowOne);
    }
    request.SetProgress(request.downloadProgress_);
}

void HttpClient::Deliver(HttpRequest& request) {
    if (request.state_ == HttpRequest::State::Done) return;
    request.state_ = HttpRequest::State::Done;
    if (request.networkError_ || request.httpError_) {
        engine::Debug::LogWarning("HTTP GET " + request.url_ + " failed: " + request.error_);
    }
    request.Finish();
}

}  // namespace platform
