/*
 * Keeps the list of scenes and swaps the active one. Plain requests only store an index and
 * background ones join a queue; process carries both out later, so a scene is not torn down in the
 * middle of the code that asked, while loadNow goes straight to activate. There the old world is
 * cleared, the scene's builder runs and onSceneLoaded is called. Scenes are only ever appended, so
 * an index checked when it was stored stays valid.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Sizes are compared first because std::equal reads as many characters from b as a has. The casts
// matter since tolower is undefined for negative char values.
bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

void SceneManager::addScene(std::string name, SceneBuilder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
}

// With duplicate names the first one added is found.
std::optional<int> SceneManager::indexOf(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (equalNoCase(scenes_[i].name, name)) return int(i);
    return std::nullopt;
}

std::string SceneManager::nameOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= int(scenes_.size())) return {};
    return scenes_[size_t(buildIndex)].name;
}

bool SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(scenes_.size())) {
        log::error("no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    // Only the last request before process runs counts: it overwrites an earlier one.
    pending_ = buildIndex;
    return true;
}

bool SceneManager::loadScene(std::string_view name) {
    auto index = indexOf(name);
    if (!index) {
        log::error("no scene named \"" + std::string(name) + "\" in the build");
        return false;
    }
    return loadScene(*index);
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(scenes_.size())) {
        log::error("no scene at build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->buildIndex_ = buildIndex;
    loads_.push_back(load);
    return load;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
    auto index = indexOf(name);
    if (!index) {
        log::error("no scene named \"" + std::string(name) + "\" in the build");
        return nullptr;
    }
    return loadSceneAsync(*index);
}

void SceneManager::loadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(scenes_.size())) {
        log::error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    activate(buildIndex);
}

// Expects an index already checked by the caller. The old objects must go before dropDead, which
// recognises leftover work by owners that no longer resolve.
void SceneManager::activate(int buildIndex) {
    World& world = engine_->world();
    world.destroySceneObjects();
    world.collectGarbage();
    engine_->scheduler().dropDead();
    world.beginScene();
    active_ = {buildIndex, scenes_[size_t(buildIndex)].name};
    engine_->notifySceneChanged();
    world.beginBatch();
    if (scenes_[size_t(buildIndex)].builder) scenes_[size_t(buildIndex)].builder(*engine_);
    world.endBatch();
    engine_->scheduler().prepare();
    log::info("scene loaded: " + active_.name + " (build index " + std::to_string(buildIndex) + ")");
    if (onSceneLoaded) onSceneLoaded(active_);
}

void SceneManager::process(const Time& time) {
    // Background loads advance in real time, one at a time, in the order asked.
    if (!loads_.empty()) {
        auto& load = loads_.front();
        // With 0.5 s to load and a frame of 0.1 s the step is 0.18, about five frames to 0.9; a
        // load time of zero gets there in one.
        float step = loadSeconds_ > 0 ? 0.9f * time.unscaledDeltaTime / loadSeconds_ : 0.9f;
        load->progress_ = std::min(0.9f, load->progress_ + step);
        if (load->progress_ >= 0.9f && load->allowActivation_) {
            // Copies the pointer, because load refers to the element erased next.
            auto done = load;
            loads_.erase(loads_.begin());
            pending_.reset(); // the background scene wins over an earlier plain load
            activate(done->buildIndex_);
            done->progress_ = 1.0f;
            done->done_ = true;
            return;
        }
    }
    if (pending_) {
        int index = *pending_;
        // Emptied before activate, so a load requested by the builder is kept for the next
        // process.
        pending_.reset();
        activate(index);
    }
}

} // namespace engine
