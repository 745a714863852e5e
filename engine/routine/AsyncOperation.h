#pragma once
// An operation that finishes at a frame boundary: scene loads, HTTP requests.
// Routines can co_await it; game code polls isDone and progress.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    float progress() const { return progress_; }

    // Called once when the operation completes (at the frame boundary that completes it).
    void OnCompleted(std::function<void()> callback) { completed_.push_back(std::move(callback)); }

  protected:
    void SetProgress(float p) { progress_ = p; }
    // Marks the operation done and runs the completion callbacks.
    void Finish() {
        if (done_) return;
        done_ = true;
        progress_ = 1.0f;
        auto callbacks = std::move(completed_);
        completed_.clear();
        for (auto& c : callbacks) c();
    }

  private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::vector<std::function<void()>> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
