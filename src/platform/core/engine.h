// The engine context: the world, the clock, the scheduler, scenes, input, device services, stored
// settings and the systems (physics, tweens, interface, media) that hook into the main loop.
// One frame: input (and the systems that must see it first, such as the interface); the physics
// steps that are due; frame updates; delayed calls and routines; scene changes; end-of-frame clean-up.
// Drawing is the backend's, after frame().
#pragma once

#include "platform/core/asset_mount.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "platform/core/type_lookup.h"
#include "platform/core/world.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// The engine owns these but core does not depend on their headers (core is the floor: input/ and
// services/ build on it). Code that uses them includes their own headers.
class Device;
class Input;
class RecordingDevice;
class SettingsStore;

// A part of the engine that runs in the loop. Lower order runs first within a phase.
class System {
public:
    virtual ~System() = default;
    virtual int order() const { return 0; }
    // Right after the frame's input is read, before any game code of the frame runs.
    virtual void afterInput(Engine&) {}
    virtual void fixedStep(Engine&) {}
    virtual void frameUpdate(Engine&) {}
    // After the scene changed (everything of the old scene is gone).
    virtual void sceneChanged(Engine&) {}
};

class Engine {
public:
    struct Options {
        uint64_t seed = 1;
        Vec2 screenSize{1080, 1920};
        float fixedDeltaTime = 0.02f;
    };
    Engine() : Engine(Options{}) {}
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the one created last that still lives).
    static Engine& current();
    static Engine* currentOrNull();

    World& world() { return *world_; }
    bool hasWorld() const { return world_ != nullptr; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    Input& input() { return *input_; }
    Random& random() { return random_; }
    Device& device() { return *device_; }
    void setDevice(std::unique_ptr<Device> device);
    // The headless recording device, when that is the device in use.
    RecordingDevice* recordingDevice();

    SettingsStore& settings();
    bool hasSettings() const { return settings_ != nullptr; }
    void setSettings(std::shared_ptr<SettingsStore> store) { settings_ = std::move(store); }

    // Where the game's data files are (levels, models, audio, config).
    const std::filesystem::path& assetsDirectory() const { return assets_; }
    void setAssetsDirectory(std::filesystem::path dir) { assets_ = std::move(dir); }
    // Reads one folder of the assets from `dir` instead, the rest staying where they are: the game says
    // which folders, so a tool can play data files kept outside the assets with the real rest.
    void mountAssets(std::string folder, std::filesystem::path dir);
    void mountAssets(const std::vector<AssetMount>& mounts);
    std::filesystem::path assetPath(std::string_view relative) const;

    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }

    // The system of that type, created on first use.
    template <class S>
    S& system() {
        if (S* t = findSystem<S>()) return *t;
        auto owned = std::make_unique<S>();
        S& ref = *owned;
        addSystem(std::move(owned));
        return ref;
    }
    template <class S>
    S* findSystem() {
        return systemLookups_.get<S>([this]() -> S* {
            for (auto& s : systems_)
                if (auto* t = dynamic_cast<S*>(s.get())) return t;
            return nullptr;
        });
    }
    void addSystem(std::unique_ptr<System> system);

    // The player's back action (Escape, the phone's back button): the screen shown decides what it
    // means (close a panel, pause). A request made between frames is raised in the next frame, right
    // after its input, so a recorded game replays it at the same point.
    Event<>& backRequested() { return backRequested_; }
    void requestBack() { backPending_ = true; }
    // Takes the frame's back request before the screen sees it (whatever covers the screen answers it).
    bool takeBackRequest() {
        const bool pending = backPending_;
        backPending_ = false;
        return pending;
    }

    // The part of a physics step already run up, and a clock set back as it was: a recording that starts
    // mid-game replays in a fresh engine with its steps and timers where the game had them.
    double fixedStepCarry() const { return accumulator_; }
    void restoreClock(const Time& clock, double fixedStepCarry) {
        time_ = clock;
        accumulator_ = fixedStepCarry;
    }

    // Advances one frame by the given real duration in seconds.
    void frame(float unscaledSeconds);
    // Called by the scene manager once a new scene replaced the old one.
    void notifySceneChanged();

private:
    // The systems in order as they stand at the start of a phase; kept until a system is added, so a
    // phase allocates nothing and one that adds a system still runs the list it began with.
    std::shared_ptr<const std::vector<System*>> systemsSnapshot();
    template <class F>
    void forEachSystem(F&& f);

    Options options_;
    Time time_;
    Scheduler scheduler_;
    std::unique_ptr<World> world_;
    SceneManager scenes_;
    std::unique_ptr<Input> input_;
    Random random_;
    std::unique_ptr<Device> device_;
    std::shared_ptr<SettingsStore> settings_;
    std::vector<std::unique_ptr<System>> systems_;
    TypeLookupCache systemLookups_; // findSystem's answers, forgotten when a system is added
    std::shared_ptr<const std::vector<System*>> snapshot_;
    Vec2 screenSize_;
    std::filesystem::path assets_;
    std::vector<AssetMount> mounts_;
    double accumulator_ = 0;
    Event<> backRequested_;
    bool backPending_ = false;
    Engine* previous_ = nullptr;
};

} // namespace engine
