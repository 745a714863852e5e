#pragma once
// Scenes are builder functions registered by name. Loading one destroys every object that is
// not kept across loads, then runs the builder. An asynchronous load reports progress, holds
// at 0.9 while activation is not allowed, and activates at a frame boundary.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/AsyncOperation.h"

namespace engine {

class World;
class SceneManager;

class SceneLoadOperation : public AsyncOperation {
  public:
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return scene_; }

  private:
    friend class SceneManager;
    std::string scene_;
    int framesLoaded_ = 0;
};

class SceneManager {
  public:
    using Builder = std::function<void(World&)>;
    explicit SceneManager(World& world) : world_(world) {}

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    // Activates at the end of this frame (or at once when called outside a frame).
    void LoadScene(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    const std::string& activeSceneName() const { return active_; }
    // Frames an asynchronous load takes to reach 0.9 (the time to "read" the scene).
    void SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }
    // Called once per scene activation, after the builder ran.
    void OnSceneLoaded(std::function<void(const std::string&)> listener) {
        loaded_.push_back(std::move(listener));
    }

    // Frame end: advances asynchronous loads and carries out a pending activation.
    void Tick();

  private:
    void Activate(const std::string& name);

    World& world_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::string active_;
    std::string pendingSync_;
    std::vector<std::shared_ptr<SceneLoadOperation>> loading_;
    std::vector<std::function<void(const std::string&)>> loaded_;
    int loadFrames_ = 3;
};

}  // namespace engine
