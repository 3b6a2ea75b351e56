// The build list of scenes (by index and by name, names matched without regard to case), loading at
// once (at the end of the frame) or in the background with progress and held activation.
#pragma once

#include "platform/core/routine.h"
#include "platform/core/time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
};

// A background load. Its progress climbs to 0.9 and stays there while activation is held; once
// released, the scene replaces the current one and the load is done (progress 1).
class SceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    int buildIndex() const { return buildIndex_; }

private:
    friend class SceneManager;
    int buildIndex_ = -1;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
};

// Waits in a routine until a background load is done (or there is none).
inline RoutineAwait until(std::shared_ptr<SceneLoad> load) {
    return until(std::function<bool()>([load] { return !load || load->isDone(); }));
}

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(&engine) {}

    void addScene(std::string name, SceneBuilder builder);
    int sceneCount() const { return int(scenes_.size()); }
    std::optional<int> indexOf(std::string_view name) const;
    std::string nameOf(int buildIndex) const;

    // Replaces the active scene at the end of this frame. Unknown scenes are logged and ignored.
    bool loadScene(int buildIndex);
    bool loadScene(std::string_view name);
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
    // Builds the scene right now (start-up and tests).
    void loadNow(int buildIndex);

    SceneInfo activeScene() const { return active_; }
    bool hasActiveScene() const { return active_.buildIndex >= 0; }
    // How long a background load takes to reach 0.9, in real seconds.
    void setBackgroundLoadSeconds(float seconds) { loadSeconds_ = seconds; }
    float backgroundLoadSeconds() const { return loadSeconds_; }
    // Called by the loop after the delayed calls: applies due loads and advances background ones.
    void process(const Time& time);
    // Notified after each scene was built (the runner and the window front end use it).
    std::function<void(const SceneInfo&)> onSceneLoaded;

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    void activate(int buildIndex);

    Engine* engine_;
    std::vector<Entry> scenes_;
    SceneInfo active_;
    std::optional<int> pending_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    float loadSeconds_ = 0.5f;
};

} // namespace engine
