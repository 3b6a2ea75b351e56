// Fuzzes the tap level loader and the game's use of what it accepts: any text gives a level or one
// message naming the file, never a crash; an accepted level is sound, writes back to text that loads
// equal, every plane's traced way reaches the border, the solver's answer taps no plane before those it
// waits for, and the level builds into a template and a played copy whose planes all taxi without fault.
#include "content/tap_level_template.h"
#include "levels/tap/level.h"
#include "levels/tap/solver.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/settings_store.h"
#include "tapmode/plane_controller.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// One engine for the whole run: building a level needs one, and making one per input is slow.
engine::Engine& fuzzEngine() {
    static engine::Engine* e = [] {
        engine::log::setSink([](engine::log::Level, std::string_view) {});
        auto* made = new engine::Engine();
        made->setSettings(std::make_shared<engine::SettingsStore>());
        return made;
    }();
    return *e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    content::TapLevelLoad load = content::parseTapLevel(text, "level_000.json");
    check(load.ok() == load.error.empty());
    if (!load.ok()) {
        check(load.error.starts_with("level_000.json: "));
        return 0;
    }
    check(!content::checkTapLevel(*load.level));
    content::TapLevelLoad again = content::parseTapLevel(content::writeTapLevel(*load.level), "again.json");
    check(again.ok() && *again.level == *load.level);

    // A straight move carries a plane past the border from anywhere, and a plane turns twice at most.
    const content::TapAnalysis routes = content::analyseTapLevel(*load.level);
    for (const content::TapRoute& r : routes.routes) check(r.leaves && r.turns <= 2);
    const content::TapSolution solved = content::solveTapRoutes(routes, 1);
    if (solved.status == content::TapSolveStatus::Solved) {
        check(solved.taps + solved.lifts == int(load.level->planes.size()));
        std::vector<bool> gone(load.level->planes.size(), false);
        for (const content::TapMove& m : solved.moves) {
            if (m.kind == content::TapMove::Kind::Tap)
                for (int b : routes.routes[size_t(m.plane)].blockers) check(gone[size_t(b)]);
            check(!gone[size_t(m.plane)]);
            gone[size_t(m.plane)] = true;
        }
    }

    engine::Engine& e = fuzzEngine();
    engine::World& world = e.world();
    const content::TapLayers layers = content::setUpTapLayers(e);
    engine::Object& original = content::buildTapLevelTemplate(world, *load.level, 0, layers);
    engine::Object& copy = world.instantiate(original);
    e.frame(1.0f / 60.0f);
    for (tapmode::PlaneController* p : world.findObjectsOfType<tapmode::PlaneController>()) p->MovePlane();
    for (int i = 0; i < 30; ++i) e.frame(1.0f / 20.0f);
    world.destroy(copy);
    world.destroy(original);
    e.frame(1.0f / 60.0f);
    return 0;
}
