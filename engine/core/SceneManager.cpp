/*
 * Records scene requests and carries them out at a frame boundary. A load asked for inside a frame
 * waits in pendingSync_ or loading_ until Tick, while LoadScene outside a frame goes straight to
 * Activate. Activate clears the old scene before the new one is built and tells listeners last.
 */
#include "engine/core/SceneManager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

void SceneManager::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) {
        Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return;
    }
    // There is one pending name, so the last of several requests in a frame wins.
    if (world_.inFrame())
        pendingSync_ = std::string(name);
    else
        Activate(std::string(name));
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->scene_ = std::string(name);
    if (!Has(name)) {
        Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    loading_.push_back(op);
    return op;
}

void SceneManager::Tick() {
    if (!pendingSync_.empty()) {
        // Taken out before Activate, so a LoadScene made by the builder during the frame stays
        // queued for the next Tick.
        std::string name = std::move(pendingSync_);
        pendingSync_.clear();
        Activate(name);
    }
    if (loading_.empty()) return;
    // One activation per frame, in the order the loads were asked for.
    auto ops = loading_;
    for (auto& op : ops) {
        // With 3 load frames, three Ticks report 0.3, 0.6 and 0.9, and the fourth may activate.
        if (op->framesLoaded_ < loadFrames_) {
            ++op->framesLoaded_;
            // A held load reads exactly 0.9 (game code waits for "progress >= 0.9"); the product of
            // the fraction would fall one float short of it.
            op->SetProgress(op->framesLoaded_ >= loadFrames_ ? 0.9f
                                                             : 0.9f * static_cast<float>(op->framesLoaded_) /
                                                                   static_cast<float>(loadFrames_));
            continue;
        }
        if (!op->allowSceneActivation) continue;  // held at 0.9
        // The loop's copy still owns op, so it outlives this erase and any change a builder makes
        // to loading_.
        std::erase(loading_, op);
        Activate(op->scene_);
        op->Finish();
        // Loads later in the list make no progress in this frame.
        break;
    }
}

void SceneManager::Activate(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) return;
    world_.DestroyAllNotKept();
    active_ = name;
    world_.time().levelLoadTime = world_.time().time;
    world_.time().timeSinceLevelLoad = 0.0;
    Builder builder = it->second;  // a builder may register scenes
    builder(world_);
    // Copied because a listener may add another, which could move the vector under the loop.
    auto listeners = loaded_;
    for (auto& l : listeners) l(name);
}

}  // namespace engine
