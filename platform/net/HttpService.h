#pragma once
// The world's HTTP client, polled once per frame at the frame boundary, so request results reach
// the game between frames and routines waiting on them resume on the next frame.

#include <memory>
#include <string_view>

#include "engine/core/World.h"
#include "platform/net/HttpClient.h"

namespace platform {

class HttpService : public engine::WorldService {
  public:
    explicit HttpService(engine::World& world);
    ~HttpService() override;

    HttpClient& client() { return client_; }

    // A GET on the active world's client.
    static std::shared_ptr<HttpRequest> Get(std::string_view url, HttpOptions options = {});

  private:
    engine::World& world_;
    HttpClient client_;
};

}  // namespace platform
