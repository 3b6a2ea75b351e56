/*
 * Drives the main loop and owns what runs in it. frame() turns real time into capped, scaled game
 * time, spends it in fixed steps and one update, and leaves destruction and scene changes to the
 * end. Systems are visited through a shared, sorted list of raw pointers that is rebuilt after one
 * is added. Engines can nest: each remembers the one that was current before it, so they have to
 * be destroyed in reverse order of creation.
 */
#include "platform/core/engine.h"

#include "platform/core/log.h"
// The engine object builds the default input and device: the one place in core that knows them.
#include "platform/input/input.h"
#include "platform/services/device.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(Options options)
    : options_(options), world_(std::make_unique<World>(*this)), scenes_(*this), input_(std::make_unique<Input>()),
      random_(options.seed), device_(std::make_unique<RecordingDevice>()), screenSize_(options.screenSize) {
    time_.fixedDeltaTime = options.fixedDeltaTime;
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Objects go first: their components may still talk to systems and the scheduler while dying.
    world_->clear();
    world_.reset();
    scheduler_.clear();
    // The list and the lookups hold raw pointers into systems_, so they are dropped before the
    // systems themselves.
    snapshot_.reset();
    systemLookups_.forget();
    systems_.clear();
    g_current = previous_;
}

void Engine::setDevice(std::unique_ptr<Device> device) { device_ = std::move(device); }

RecordingDevice* Engine::recordingDevice() { return dynamic_cast<RecordingDevice*>(device_.get()); }

Engine& Engine::current() {
    if (!g_current) {
        log::error("no engine is running");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

SettingsStore& Engine::settings() {
    if (!settings_) {
        log::error("the stored settings were used before they were opened");
        std::abort();
    }
    return *settings_;
}

// Trailing slashes are cut so that "levels/" and "levels" name one mount; mounting a folder again
// replaces its directory.
void Engine::mountAssets(std::string folder, std::filesystem::path dir) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    for (AssetMount& m : mounts_)
        if (m.folder == folder) {
            m.dir = std::move(dir);
            return;
        }
    mounts_.push_back({std::move(folder), std::move(dir)});
}

void Engine::mountAssets(const std::vector<AssetMount>& mounts) {
    for (const AssetMount& m : mounts) mountAssets(m.folder, m.dir);
}

// Matches whole folder names: with "levels" mounted, "levels/a.json" maps to a.json in its
// directory, while "levels2/a.json" leaves a rest starting with 2 and falls through to the assets.
std::filesystem::path Engine::assetPath(std::string_view relative) const {
    for (const AssetMount& m : mounts_) {
        if (relative.substr(0, m.folder.size()) != m.folder) continue;
        const std::string_view rest = relative.substr(m.folder.size());
        if (rest.empty()) return m.dir;
        // The slash is dropped because joining a path that starts with one would discard m.dir.
        if (rest.front() == '/') return m.dir / rest.substr(1);
    }
    return assets_ / relative;
}

void Engine::addSystem(std::unique_ptr<System> system) {
    systems_.push_back(std::move(system));
    // Stable, so systems of equal order run in the order they were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
    systemLookups_.forget();
    snapshot_.reset();
}

std::shared_ptr<const std::vector<System*>> Engine::systemsSnapshot() {
    // A system created by another one mid-phase joins from the next phase on, and none runs twice.
    if (!snapshot_) {
        auto out = std::make_shared<std::vector<System*>>();
        out->reserve(systems_.size());
        for (const auto& s : systems_) out->push_back(s.get());
        snapshot_ = std::move(out);
    }
    return snapshot_;
}

template <class F>
void Engine::forEachSystem(F&& f) {
    // Held for the phase: a system added meanwhile drops the kept list, not this one.
    const std::shared_ptr<const std::vector<System*>> systems = systemsSnapshot();
    for (System* system : *systems) f(*system);
}

void Engine::notifySceneChanged() {
    forEachSystem([this](System& s) { s.sceneChanged(*this); });
}

void Engine::frame(float unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    time_.unscaledDeltaTime = unscaledSeconds;
    time_.unscaledTime += unscaledSeconds;
    const float scale = time_.held ? 0.0f : std::max(0.0f, time_.timeScale);
    // The cap comes before the scale: with a maximum of 0.1 and a time scale of 2, a 0.5 second
    // hitch advances the game by 0.2. This also limits how many physics steps one frame must catch
    // up on.
    float scaled = std::min(unscaledSeconds, time_.maximumDeltaTime) * scale;
    time_.frameDelta = scaled;
    ++time_.frameCount;

    input_->beginFrame();
    forEachSystem([this](System& s) { s.afterInput(*this); });
    if (backPending_) {
        // Cleared before raising, so a request made by a listener waits for the next frame.
        backPending_ = false;
        backRequested_.raise();
    }

    // Physics steps that are due; the game time advances step by step with them.
    accumulator_ += scaled;
    // The tolerance lets a step run when rounding left the sum a hair short. With steps of 0.02, a
    // carry of 0 and 0.05 of game time run two steps and carry 0.01 over.
    while (accumulator_ + 1e-9 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        accumulator_ -= time_.fixedDeltaTime;
        time_.inFixedStep = true;
        world_->runStarts();
        world_->runFixedUpdate();
        forEachSystem([this](System& s) { s.fixedStep(*this); });
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = false;
    }
    time_.time += scaled;

    // Repeated after the steps, for components they created and for frames in which no step was
    // due.
    world_->runStarts();
    world_->runUpdate();
    forEachSystem([this](System& s) { s.frameUpdate(*this); });

    scheduler_.run(time_);
    // Uses the game time already advanced above, so a delay that ran out during this frame ends in
    // it.
    world_->runDelayedDestroys(time_.time);
    scenes_.process(time_);
    world_->collectGarbage();
    scheduler_.dropDead();
}

} // namespace engine
