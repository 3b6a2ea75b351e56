// A swipe level's solution played move by move in a headless game, watched frame by frame.
#include "content/swipe_game_replay.h"

#include "content/game.h"
#include "content/scene_list.h"
#include "levels/text.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/path/path_cart.h"
#include "platform/physics/collider.h"
#include "platform/services/settings_store.h"
#include "platform/tween/tween_system.h"
#include "store/keys.h"
#include "store/stored.h"
#include "swipe/level.h"
#include "swipe/level_loader.h"
#include "swipe/movable.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace content {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Far past the 3 pixels a finger must slide in one frame to count as a swipe.
constexpr float kSwipePixels = 60;
// Nothing on the lot has moved for this many frames in a row: the swipe's outcome is settled.
constexpr int kRestFrames = 6;
constexpr int kSpawnFrames = 60;
// How far the game may place a piece from where the file puts it.
constexpr float kPlacementTolerance = 0.01f;

std::string moveName(size_t k, const SwipeMove& m) {
    return cat("move ", k + 1, " (piece ", m.piece, m.direction == SwipeDirection::Forward ? " forward" : " backward",
               ")");
}

int frames(float seconds) { return int(std::ceil(seconds / kFrame)); }

class ReplaySession {
public:
    ReplaySession(const GameReplayOptions& options, int index, const SwipeLevel& level)
        : level_(level), budget_(bossMoveBudget(index)) {
        logs_.setForwarding(false); // the game's log lines are kept for a failure's message
        engine_.setSettings(store_);
        engine_.setAssetsDirectory(options.assets);
        if (!options.levels.empty()) engine_.mountAssets(std::string(kSwipeLevelFolder), options.levels);
        installGame(engine_);
        store_->setInt(store::keys::CurrentLevel.name, index);
    }

    std::optional<std::string> play(const GameReplayOptions& options, std::span<const SwipeMove> moves) {
        if (auto problem = open()) return problem;
        for (size_t k = 0; k < moves.size(); ++k) {
            current_ = moveName(k, moves[k]);
            if (auto problem = swipe(moves[k])) return problem;
            if (auto problem = settle(frames(options.moveTimeoutSeconds))) return problem;
            if (won_) return std::nullopt;
        }
        current_ = "the ride to the finish after the last move";
        for (int f = 0; f < frames(options.finishTimeoutSeconds); ++f) {
            if (auto problem = step()) return problem;
            if (won_) return std::nullopt;
        }
        return cat("the level was not won ", options.finishTimeoutSeconds, " s after the last move: ",
                   store_->getInt(store::keys::totalCarsDestroyed.name), " of ", level_.pieces.size(),
                   " pieces reached the finish");
    }

    // The first error the game logged, to go with a failure.
    std::string gameError() const {
        for (const auto& line : logs_.lines())
            if (line.level == engine::log::Level::Error) return line.text;
        return {};
    }

private:
    // Loads the level's scene and waits for the loader to spawn the level; the game must have built the
    // pieces where the file puts them, so the replay plays the level that was proved.
    std::optional<std::string> open() {
        current_ = "the start of the level";
        engine_.scenes().loadNow(kGamePlayIndex);
        Game::Level* level = nullptr;
        for (int f = 0; f < kSpawnFrames && !level; ++f) {
            engine_.frame(kFrame);
            Game::LevelLoader* loader = Game::LevelLoader::instance.get();
            if (engine::Object* spawned = loader ? loader->spawnedLevel.get() : nullptr)
                level = spawned->getComponent<Game::Level>();
        }
        if (!level) return std::string("the game did not spawn the level");
        engine::Object& root = level->object();
        if (level->_cars.size() != level_.pieces.size())
            return cat("the game built ", level->_cars.size(), " pieces, the file has ", level_.pieces.size());
        for (size_t i = 0; i < level_.pieces.size(); ++i) {
            engine::Object* p = root.find("Lot/Car" + std::to_string(i));
            if (!p) return cat("the game built no piece ", i);
            const engine::Vec3 want = pieceCentre(level_, level_.pieces[i]);
            const engine::Vec3 at = p->transform().position();
            if (std::abs(at.x - want.x) > kPlacementTolerance || std::abs(at.z - want.z) > kPlacementTolerance)
                return cat("the game placed piece ", i, " at (", at.x, ", ", at.z, "), the file at (", want.x, ", ",
                           want.z, ")");
            pieces_.push_back(p);
        }
        failPanel_ = engine_.world().find("Canvas/LevelFail");
        if (!failPanel_.get()) return std::string("the scene has no level-failed panel to watch");
        if (budget_) {
            const int given = store_->getInt(store::keys::totalMoves.name);
            if (given != *budget_) return cat("the game gives ", given, " moves, the level's budget is ", *budget_);
            watchBudget_ = true;
        }
        return std::nullopt;
    }

    // One frame, then what the frame did to the level: the won flag, a spent budget, the failed panel.
    std::optional<std::string> step() {
        engine_.frame(kFrame);
        if (store_->getInt(store::keys::LevelCompletedd.name) == 1) {
            won_ = true;
            return std::nullopt;
        }
        if (watchBudget_ && store_->getInt(store::keys::totalMoves.name) <= 0)
            return cat("the budget of ", *budget_, " moves was spent at ", current_, ", before the win");
        if (engine::Object* panel = failPanel_.get(); panel && panel->activeInHierarchy())
            return cat("the level failed at ", current_);
        return std::nullopt;
    }

    // A finger slid along the piece's nose (or its tail) as the screen shows it, ending on the middle of
    // the piece's sensor (the game picks under the point where it sees the slide), then lifted.
    std::optional<std::string> swipe(const SwipeMove& move) {
        engine::Object* piece = pieces_[size_t(move.piece)].get();
        if (!piece) return cat("piece ", move.piece, " is gone before ", current_);
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return std::string("the scene has no main camera");
        const engine::BoxCollider* sensor = piece->getComponent<engine::BoxCollider>();
        const engine::physics::Aabb box = sensor ? sensor->bounds() : engine::physics::Aabb{};
        const engine::Vec3 position = sensor ? (box.min + box.max) * 0.5f : piece->transform().position();
        const float sign = move.direction == SwipeDirection::Forward ? 1.0f : -1.0f;
        const engine::Vec3 s = camera->worldToScreenPoint(position);
        const engine::Vec3 e = camera->worldToScreenPoint(position + piece->transform().forward() * sign);
        const engine::Vec2 screen = engine_.screenSize();
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > screen.x || s.y > screen.y)
            return cat("piece ", move.piece, " is off the screen at ", current_);
        const engine::Vec2 along = engine::Vec2{e.x - s.x, e.y - s.y}.normalized();
        const engine::Vec2 to{s.x, s.y};
        const engine::Vec2 at = to - along * kSwipePixels;
        const int movesBefore = store_->getInt(store::keys::totalMoves.name);
        const std::pair<engine::TouchPhase, engine::Vec2> touches[] = {
            {engine::TouchPhase::Began, at}, {engine::TouchPhase::Moved, to}, {engine::TouchPhase::Ended, to}};
        for (const auto& [phase, point] : touches) {
            engine_.input().pushTouch(0, phase, point);
            if (auto problem = step()) return problem;
            if (won_) return std::nullopt;
        }
        // Every swipe that reaches a piece spends one move, on any level.
        if (store_->getInt(store::keys::totalMoves.name) != store::addClamped(movesBefore, -1))
            return cat("the swipe of ", current_, " reached no piece");
        return std::nullopt;
    }

    // Plays frames until nothing on the lot moves (pieces riding the road may go on).
    std::optional<std::string> settle(int timeoutFrames) {
        auto& tweens = engine_.system<engine::TweenSystem>();
        int still = 0;
        for (int f = 0; still < kRestFrames; ++f) {
            if (f >= timeoutFrames)
                return cat("the pieces were still moving ", float(timeoutFrames) * kFrame, " s after ", current_);
            if (auto problem = step()) return problem;
            if (won_) return std::nullopt;
            bool moving = false;
            for (const engine::ObjectRef& ref : pieces_) {
                engine::Object* p = ref.get();
                if (!p) continue;
                const Game::Movable* body = p->getComponent<Game::Movable>();
                const engine::PathCart* cart = p->getComponent<engine::PathCart>();
                const bool riding = cart && cart->enabled();
                if (!riding && ((body && body->enabled()) || tweens.isTweening(p->transform()))) moving = true;
            }
            still = moving ? 0 : still + 1;
        }
        return std::nullopt;
    }

    engine::log::Capture logs_;
    engine::Engine engine_;
    std::shared_ptr<engine::SettingsStore> store_ = std::make_shared<engine::SettingsStore>();
    const SwipeLevel& level_;
    std::optional<int> budget_;
    std::vector<engine::ObjectRef> pieces_;
    engine::ObjectRef failPanel_;
    bool watchBudget_ = false;
    bool won_ = false;
    std::string current_;
};

} // namespace

std::optional<std::string> playSolutionInGame(const GameReplayOptions& options, int index, const SwipeLevel& level,
                                              std::span<const SwipeMove> moves) {
    for (const SwipeMove& m : moves)
        if (m.piece < 0 || m.piece >= int(level.pieces.size()))
            return cat("the solution moves piece ", m.piece, ", the level has ", level.pieces.size());
    ReplaySession session(options, index, level);
    std::optional<std::string> problem = session.play(options, moves);
    if (problem)
        if (std::string error = session.gameError(); !error.empty()) *problem += cat("; the game logged: ", error);
    return problem;
}

GameReplay gameReplay(GameReplayOptions options) {
    return [options = std::move(options)](int index, const SwipeLevel& level, std::span<const SwipeMove> moves) {
        return playSolutionInGame(options, index, level, moves);
    };
}

} // namespace content
