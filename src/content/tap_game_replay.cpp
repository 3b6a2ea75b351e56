// A tap level's solution played tap by tap in a headless game, watched frame by frame.
#include "content/tap_game_replay.h"

#include "content/game.h"
#include "content/scene_list.h"
#include "levels/text.h"
#include "levels/tap/rules.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/core/world.h"
#include "platform/services/settings_store.h"
#include "store/keys.h"
#include "tapmode/level_manager.h"
#include "tapmode/levels_data.h"
#include "tapmode/path_recorder.h"
#include "tapmode/plane_controller.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace content {

namespace {

namespace rules = tap_rules;

// The game advances by this fixed step, so the timeouts measure game time, however fast the replay
// runs.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSpawnFrames = 60;
// The level manager reads the level's planes this long after the scene opened; planes counted before
// would be lost from its count, so the first tap waits for it as a player's first look would.
constexpr float kLevelDataSeconds = tapmode::LevelManager::kLevelDataDelaySeconds + 0.1f;
constexpr float kPlacementTolerance = 0.01f;

// Rounds up so that a wait is not cut short: 0.51 s is 30.6 frames and becomes 31.
int frames(float seconds) { return int(std::ceil(seconds / kFrame)); }

// One session plays one level once. open() fills planes_ in the file's order, and tap() and
// awaitLeaving() index it by the move's plane number; current_ names the present stage for failure
// messages.
class TapReplaySession {
public:
    // The level number and the lesson flag are in the store before open() loads the scene, so the
    // scene starts with them already set.
    TapReplaySession(const TapGameReplayOptions& options, int index, const TapLevel& level)
        : level_(level), index_(index) {
        logs_.setForwarding(false); // the game's log lines are kept for a failure's message
        engine_.setSettings(store_);
        engine_.setAssetsDirectory(options.assets);
        if (!options.levels.empty()) engine_.mountAssets(std::string(kTapLevelFolder), options.levels);
        installGame(engine_);
        store_->setInt(store::keys::levelNo.name, index);
        // The file's own level is proved: on level index 1 a new player would get the helicopter lesson.
        store_->setInt(store::keys::heliPowerupTutorial.name, 1);
    }

    // Each stage returns nothing on success or a text describing the problem, and the first
    // problem ends the replay. A tap is sent only after the previous plane has left, so planes do
    // not overlap in flight by the replay's doing.
    std::optional<std::string> play(const TapGameReplayOptions& options, std::span<const TapMove> moves) {
        if (auto problem = open()) return problem;
        for (size_t k = 0; k < moves.size(); ++k) {
            const TapMove& m = moves[k];
            current_ = cat("tap ", k + 1, " (plane ", m.plane, ")");
            if (m.kind == TapMove::Kind::Lift)
                return cat("move ", k + 1, " lifts plane ", m.plane, " with the helicopter, which the game does not have yet");
            if (auto problem = tap(m.plane)) return problem;
            if (auto problem = awaitLeaving(m.plane, frames(options.leaveTimeoutSeconds))) return problem;
        }
        current_ = "the wait for the win after the last plane left";
        // Each step looks for a loss before the win panel is checked, so a frame showing both
        // panels counts as lost.
        for (int f = 0; f < frames(options.winTimeoutSeconds); ++f) {
            if (auto problem = step()) return problem;
            if (won()) return provedWin();
        }
        return cat("the level was not won ", options.winTimeoutSeconds, " s after the last plane left");
    }

    // Gives the first error logged, since later ones may merely follow from it, or an empty string
    // when there is none.
    std::string gameError() const {
        for (const auto& line : logs_.lines())
            if (line.level == engine::log::Level::Error) return line.text;
        return {};
    }

private:
    tapmode::LevelManager* manager() const { return tapmode::LevelManager::instance.get(); }

    // Opens the tap scene on the level; the game must have built the planes where the file puts them,
    // with the file's move limit, all readable on the screen with the border.
    std::optional<std::string> open() {
        current_ = "the start of the level";
        engine_.scenes().loadNow(kTapModeIndex);
        engine::Object* root = nullptr;
        // Steps the engine directly, not through step(), until the manager has a level, for at
        // most 60 frames or one second of game time.
        for (int f = 0; f < kSpawnFrames && !root; ++f) {
            engine_.frame(kFrame);
            if (tapmode::LevelManager* m = manager()) root = m->spawnedLevel.get();
        }
        if (!root) return cat("the game did not create level ", index_, manager() ? cat(": ", manager()->levelProblem) : "");
        const tapmode::LevelsData* data = tapmode::LevelsData::instance.get();
        if (!data) return std::string("the level has no level data");
        // Compared before the first tap, while the count is still the full limit; afterwards each
        // tap spends one.
        if (data->noOfMoves != level_.moves) return cat("the game gives ", data->noOfMoves, " moves, the file ", level_.moves);
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return std::string("the scene has no main camera");
        for (size_t i = 0; i < level_.planes.size(); ++i) {
            engine::Object* p = root->find("Planes/Plane" + std::to_string(i));
            if (!p) return cat("the game built no plane ", i);
            const engine::Vec3 want = rules::cellCentre(level_, level_.planes[i].cell);
            const engine::Vec3 at = p->transform().position();
            if (std::abs(at.x - want.x) > kPlacementTolerance || std::abs(at.z - want.z) > kPlacementTolerance)
                return cat("the game placed plane ", i, " at (", at.x, ", ", at.z, "), the file at (", want.x, ", ", want.z, ")");
            // Projects both ends of the plane, half its length either way from the centre, so the
            // measured length includes the camera's perspective and the plane's heading. It is
            // then scaled to a screen 1080 wide: 40 pixels on a 540-wide screen count as 80.
            const engine::Vec3 nose = camera->worldToScreenPoint(at + p->transform().forward() * (rules::kPlaneLength / 2));
            const engine::Vec3 tail = camera->worldToScreenPoint(at - p->transform().forward() * (rules::kPlaneLength / 2));
            const float pixels = engine::Vec2{nose.x - tail.x, nose.y - tail.y}.length() * 1080.0f / engine_.screenSize().x;
            if (pixels < kTapReadablePlanePixels)
                return cat("plane ", i, " is ", int(pixels), " pixels long on the screen, too small to read");
            // Index i here is plane i of the file. The references are checked again at every use,
            // because a plane can be destroyed once it has flown off.
            planes_.push_back(p);
        }
        const float hw = rules::halfWidth(level_) + rules::kBorderGap, hd = rules::halfDepth(level_) + rules::kBorderGap;
        // Checks the border's four corners on the ground; a single one outside the screen fails
        // the level.
        for (float x : {-hw, hw})
            for (float z : {-hd, hd})
                if (!onScreen(camera->worldToScreenPoint({x, 0, z})))
                    return cat("the border's corner at (", x, ", ", z, ") is off the screen");
        for (int f = 0; f < frames(kLevelDataSeconds); ++f)
            if (auto problem = step()) return problem;
        return std::nullopt;
    }

    // The depth test comes first because a point behind the camera can still project to
    // coordinates inside the screen.
    bool onScreen(engine::Vec3 s) const {
        const engine::Vec2 screen = engine_.screenSize();
        return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= screen.x && s.y <= screen.y;
    }

    // A panel under an inactive parent counts as hidden even if it is active itself, and a missing
    // one counts as hidden too.
    bool shown(const engine::ObjectRef& panel) const {
        const engine::Object* o = panel.get();
        return o && o->activeInHierarchy();
    }
    bool won() const { return manager() && shown(manager()->winPanel); }

    // The store is new for each session, so exactly 1 means this win was counted once. At least
    // one move must also be left: with a limit of 5, a win on the fifth tap is refused, while a
    // limit of 6 leaves 1 and passes.
    std::optional<std::string> provedWin() const {
        const int completed = store_->getInt(store::keys::modeTwoLevelsCompleted.name);
        if (completed != 1) return cat("the win panel is shown, but \"modeTwoLevelsCompleted\" is ", completed, ", not 1");
        const tapmode::LevelsData* data = tapmode::LevelsData::instance.get();
        if (data && data->noOfMoves <= 0) return cat("won with ", data->noOfMoves, " moves left");
        return std::nullopt;
    }

    // Every frame after the level has been checked goes through here, so a loss is reported in the
    // frame its panel appears, along with the stage it happened in.
    std::optional<std::string> step() {
        engine_.frame(kFrame);
        if (manager() && shown(manager()->losePanel)) return cat("the level was lost at ", current_);
        return std::nullopt;
    }

    // A touch put down on the plane's body where the main camera shows it, and lifted the next frame.
    std::optional<std::string> tap(int plane) {
        engine::Object* p = planes_[size_t(plane)].get();
        if (!p) return cat("plane ", plane, " is gone before ", current_);
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return std::string("the scene has no main camera");
        // Aims half a unit above the plane's origin, so the touch meets the body and not the
        // ground under it.
        const engine::Vec3 s = camera->worldToScreenPoint(p->transform().position() + engine::Vec3{0, 0.5f, 0});
        if (!onScreen(s)) return cat("plane ", plane, " is off the screen at ", current_);
        const tapmode::LevelsData* data = tapmode::LevelsData::instance.get();
        const int movesBefore = data ? data->noOfMoves : 0;
        // Began and Ended each get a frame of their own, so the game sees a press and then a
        // release. The plane's state and the move count are read only after both.
        engine_.input().pushTouch(0, engine::TouchPhase::Began, {s.x, s.y});
        if (auto problem = step()) return problem;
        engine_.input().pushTouch(0, engine::TouchPhase::Ended, {s.x, s.y});
        if (auto problem = step()) return problem;
        const tapmode::PlaneController* c = p->getComponent<tapmode::PlaneController>();
        if (!c || !c->isMoving) return cat("the touch of ", current_, " did not send the plane off");
        data = tapmode::LevelsData::instance.get();
        // Exactly one move must be gone: a touch that spent none or two fails, even though the
        // plane is moving.
        if (!data || data->noOfMoves != movesBefore - 1) return cat("the touch of ", current_, " did not spend one move");
        return std::nullopt;
    }

    // Until the plane has reached the border (its exit reaction shows) or is gone; a crash fails.
    std::optional<std::string> awaitLeaving(int plane, int timeoutFrames) {
        for (int f = 0; f < timeoutFrames; ++f) {
            if (auto problem = step()) return problem;
            engine::Object* p = planes_[size_t(plane)].get();
            // A destroyed plane counts as having left. This has to be tested before its components
            // are read.
            if (!p) return std::nullopt;
            const tapmode::PathRecorder* path = p->getComponent<tapmode::PathRecorder>();
            // The crash test precedes the exit reaction, so a plane showing both in one frame is
            // reported as crashed.
            if (path && (path->followThePath || path->isFollowing)) return cat("plane ", plane, " crashed at ", current_);
            const tapmode::PlaneController* c = p->getComponent<tapmode::PlaneController>();
            // Any one reaction in the exit range is enough. Indices past the end of the plane's
            // own list are skipped, and a plane without a controller simply waits for the timeout
            // or its removal.
            for (int r = tapmode::PlaneController::kExitReactionFirst; c && r <= tapmode::PlaneController::kExitReactionLast; ++r)
                if (r < int(c->emojiArray.size()) && shown(c->emojiArray[size_t(r)])) return std::nullopt;
        }
        return cat("plane ", plane, " had not left ", float(timeoutFrames) * kFrame, " s after ", current_);
    }

    // Declared before the engine, so it is built first and destroyed last, and captures what the
    // engine logs while starting and shutting down.
    engine::log::Capture logs_;
    engine::Engine engine_;
    std::shared_ptr<engine::SettingsStore> store_ = std::make_shared<engine::SettingsStore>();
    // Held by reference: the caller's level must outlive the session.
    const TapLevel& level_;
    int index_;
    std::vector<engine::ObjectRef> planes_;
    std::string current_;
};

} // namespace

std::optional<std::string> playTapSolutionInGame(const TapGameReplayOptions& options, int index, const TapLevel& level,
                                                 std::span<const TapMove> moves) {
    // Checked before an engine is made, because tap() and awaitLeaving() index planes_ with these
    // numbers without a bounds check.
    for (const TapMove& m : moves)
        if (m.plane < 0 || m.plane >= int(level.planes.size()))
            return cat("the solution moves plane ", m.plane, ", the level has ", level.planes.size());
    TapReplaySession session(options, index, level);
    std::optional<std::string> problem = session.play(options, moves);
    if (problem)
        if (std::string error = session.gameError(); !error.empty()) *problem += cat("; the game logged: ", error);
    return problem;
}

TapGameReplay tapGameReplay(TapGameReplayOptions options) {
    // The returned function owns its copy of the options, so it can outlive this call. Each
    // invocation plays in a new session, and nothing carries over between levels.
    return [options = std::move(options)](int index, const TapLevel& level, std::span<const TapMove> moves) {
        return playTapSolutionInGame(options, index, level, moves);
    };
}

} // namespace content
