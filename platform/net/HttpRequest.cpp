/*
 * Decodes a finished body as a picture and lets a request end early, leaving its completion to
 * HttpClient.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/HttpClient.h"

namespace platform {

ImageResult HttpRequest::texture() const {
    ImageResult result;
    if (!isDone()) {
        result.error = "request not finished: " + url_;
    } else if (networkError_ || httpError_) {
        result.error = "request failed (" + error_ + "): " + url_;
    } else {
        result = DecodeImage(body_);
    }
    return result;
}

void HttpRequest::Abort() {
    if (state_ != State::Running) return;
    // Detached first, so curl no longer writes into this object when Poll drops the client's
    // reference.
    if (client_ != nullptr) client_->Release(*this);
    EndWithNetworkError("aborted");
}

void HttpRequest::EndWithNetworkError(std::string why) {
    networkError_ = true;
    httpError_ = false;
    error_ = std::move(why);
    state_ = State::Ended;
}

}  // namespace platform
