/*
 * Plays a text script against the engine without a player. The text is split into numbered lines,
 * each line's first word is looked up in one command table, and the handler found there pushes
 * input, runs frames, changes settings or checks what the game did. Handlers report trouble by
 * throwing, and the run loop turns that into a message with the line number and an exit status.
 * The engine exists between a launch and a quit, while the settings store opens on first use and
 * can be prepared earlier. The seed and the engine clock can be set only while no game is running.
 */
#include "platform/backend/headless/runner.h"

#include "platform/backend/headless/state_dump.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/media/animator.h"
#include "platform/media/audio_system.h"
#include "platform/media/recording_audio_backend.h"
#include "platform/physics/collider.h"
#include "platform/services/adverts.h"
#include "platform/services/analytics.h"
#include "platform/services/device.h"
#include "platform/services/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/save_failure_notice.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_lookup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>
#include <ostream>
#include <sstream>

namespace engine::headless {
namespace {

// The two failing statuses of a run; 0 means that every line went through. This one says the game
// did not behave as the script claims.
constexpr int kExpectationFailed = 1;
// The script itself can't be read, understood or carried out.
constexpr int kBadScript = 2;

// Thrown only inside the runner, never across the engine's frame loop.
struct ScriptError {
    // Becomes the return value of the whole run.
    int status;
    std::string message;
};

// Strips spaces, tabs and the carriage return that a script with Windows line ends leaves on each
// line.
std::string trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

// Removes one surrounding pair of quotes. A lone quote character stays, as it can't be both the
// opening and the closing one.
std::string unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Accepts the text only if the number uses all of it, so "12x", " 12", "+12", an empty string and
// a value too large for the type all fail. After a failure `out` may still hold a parsed prefix,
// such as 12 from "12x".
template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

bool parseFloat(const std::string& s, float& out) {
    // from_chars for floats exists in g++ 12; it also rejects "nan" spelled oddly, which we want.
    const char* end = s.data() + s.size();
    // The parser itself accepts "inf" and "nan"; the finite test turns them away, so range checks
    // in the callers compare real numbers.
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// When `ok` comes back false the returned phase means nothing and must not be used.
TouchPhase parsePhase(const std::string& s, bool& ok) {
    ok = true;
    if (s == "began") return TouchPhase::Began;
    if (s == "moved") return TouchPhase::Moved;
    if (s == "stationary") return TouchPhase::Stationary;
    if (s == "ended") return TouchPhase::Ended;
    if (s == "cancelled" || s == "canceled") return TouchPhase::Canceled;
    ok = false;
    return TouchPhase::Began;
}

class Runner {
public:
    // Options, setup and both streams are kept by reference and must outlive the runner. Seed and
    // screen size are copied, because script commands may replace them.
    Runner(const RunnerOptions& options, const GameSetup& setup, std::ostream& out, std::ostream& err)
        : options_(options), setup_(setup), out_(out), err_(err), seed_(options.seed), screen_(options.screen) {}

    // Executes the lines in order and stops at the first one that throws. Whichever way it ends,
    // the game is closed before the status is returned.
    int run(const std::vector<ScriptLine>& lines) {
        log::Capture capture;
        capture.setForwarding(true);
        // Points at a local object, so each way out of this function sets it back to null.
        capture_ = &capture;
        try {
            for (const ScriptLine& line : lines) {
                line_ = &line;
                execute(line);
                // A game may ask to quit during a command. Closing it here, between lines, means
                // no handler loses the engine halfway, and a later `launch` can start it again.
                if (engine_ && quitRequested()) {
                    log::info("the game asked to quit");
                    quit();
                }
            }
            // Closing flushes the store, which may itself fail, so the count of failed saves is
            // read only afterwards.
            quit();
            // A script whose lines all passed still fails if saving went wrong and no line said
            // that this was expected.
            if (failedSaves() > 0 && !saveFailureExpected_) {
                err_ << options_.script.string() << ": saving the stored settings failed " << failedSaves()
                     << " time(s) during the script (the log says why); a script that means it says "
                        "`expect-save-failure`\n";
                capture_ = nullptr;
                return kExpectationFailed;
            }
        } catch (const ScriptError& e) {
            err_ << options_.script.string() << ":" << (line_ ? line_->number : 0) << ": " << e.message << "\n";
            // A failed run still closes the game the way a player would, so the store stays consistent.
            quit();
            capture_ = nullptr;
            return e.status;
        }
        capture_ = nullptr;
        return 0;
    }

private:
    // Ends the script with the "bad script" status, quoting the current line. It relies on
    // `line_`, so it can be called only while a line is being executed.
    [[noreturn]] void bad(const std::string& what) {
        throw ScriptError{kBadScript, "`" + trim(line_->raw) + "`: " + what};
    }
    // Like `bad`, but for a well-formed line whose claim about the game does not hold.
    [[noreturn]] void failed(const std::string& what) {
        throw ScriptError{kExpectationFailed, "`" + trim(line_->raw) + "` failed: " + what};
    }

    // The way handlers reach the engine: a command that needs a running game stops here with a
    // readable message instead of dereferencing null.
    Engine& game() {
        if (!engine_) bad("the game is not running (use `launch` first)");
        return *engine_;
    }

    // Opens the store on first use, so `store` lines before `launch` can prepare what the game
    // will read. A memory store takes precedence over a given directory, and the default directory
    // is used when neither was chosen.
    SettingsStore& store() {
        if (!store_) {
            store_ = options_.memoryStore       ? std::make_shared<SettingsStore>()
                     : options_.storeDir.empty() ? std::make_shared<SettingsStore>(defaultDataDirectory())
                                               : std::make_shared<SettingsStore>(options_.storeDir);
        }
        return *store_;
    }

    // Dereferences the engine, so callers must know that one is running. An engine without a
    // recording device never counts as asking to quit.
    bool quitRequested() {
        RecordingDevice* device = engine_->recordingDevice();
        return device && device->quitRequested;
    }

    // Builds a fresh engine and loads the first scene. Settings, clocks and the game's own setup
    // are in place before that scene loads, so its code already sees them.
    void launch(const std::string& scene) {
        if (engine_) bad("the game is already running (use `restart`)");
        Engine::Options o;
        o.seed = seed_;
        o.screenSize = screen_;
        engine_ = std::make_unique<Engine>(o);
        // Set from the runner's own copy, so a `wall-clock` line given before the launch or before
        // a restart still counts.
        if (RecordingDevice* device = engine_->recordingDevice()) device->clock.unixSeconds = wallClock_;
        engine_->setAssetsDirectory(options_.assetsDir);
        engine_->mountAssets(options_.mounts);
        engine_->setSettings(std::shared_ptr<SettingsStore>(&store(), [keep = store_](SettingsStore*) {}));
        // Log lines and links from an earlier launch are forgotten, so that the expectations speak
        // of this one.
        capture_->clear();
        links_.clear();
        // Has to precede the scene lookup below, which checks names and indices against the scenes
        // the engine knows by then.
        if (setup_) setup_(*engine_);
        engine_->system<ui::SaveFailureNotice>();
        int index = 0;
        if (!scene.empty()) {
            int asNumber = 0;
            // A number is tried first, so a scene whose name is "3" can't be reached by name: the
            // argument means build index 3.
            if (parseNumber(scene, asNumber)) {
                index = asNumber;
            } else if (auto found = engine_->scenes().indexOf(scene)) {
                index = *found;
            } else {
                bad("no scene named \"" + scene + "\"");
            }
            if (index < 0 || index >= engine_->scenes().sceneCount()) bad("no scene at build index " + scene);
        }
        // Covers a launch without an argument, where index 0 has not been checked against the
        // number of scenes.
        if (engine_->scenes().sceneCount() == 0) bad("the game has no scenes");
        // The `clock` line carries no step lengths, so these two are taken from the new engine
        // before its clock is overwritten. The stored clock is then dropped and a later restart
        // begins at the usual time.
        if (clock_) {
            Time t = clock_->first;
            t.fixedDeltaTime = engine_->time().fixedDeltaTime;
            t.maximumDeltaTime = engine_->time().maximumDeltaTime;
            engine_->restoreClock(t, clock_->second);
            clock_.reset();
        }
        engine_->scenes().loadNow(index);
    }

    // Closing the game as a player would: everything is torn down and the store is made durable.
    void quit() {
        // Opened links are copied out first, because the recording device goes away with the
        // engine.
        if (engine_) {
            collectLinks();
            store().flush();
            engine_.reset();
        }
        if (store_) {
            // Also runs when no game is open, so settings written by a script that never launches
            // are saved too. Calling `quit` a second time therefore only flushes.
            store_->flush();
        }
    }

    // Adds up the stores used so far: 2 failures before a restart and 1 after it make 3.
    int failedSaves() const { return failedSavesBefore_ + (store_ ? store_->failedFlushes() : 0); }

    // With a store on disk, the old object is dropped so that the new game really reads the files.
    // A memory store is kept, since dropping it would lose the settings.
    void restart(const std::string& scene) {
        quit();
        if (!options_.memoryStore && store_) {
            // The counter lives in the store, so it is added to the total before the store is
            // released.
            failedSavesBefore_ += store_->failedFlushes();
            store_.reset(); // the next run reads what the last one saved
        }
        launch(scene);
    }

    // Moves the links out of the device. Clearing its list keeps a second call from adding the
    // same links again.
    void collectLinks() {
        if (!engine_) return;
        if (RecordingDevice* device = engine_->recordingDevice()) {
            for (const auto& url : device->openedUrls) links_.push_back(url);
            device->openedUrls.clear();
        }
    }

    // Every frame the script runs goes through here, so that a bound on them holds.
    void frame(float seconds) {
        // A bound of 0 means no limit. With a bound of 100 the hundredth frame still runs and the
        // next one ends the script.
        if (options_.maxFrames && ++framesRun_ > options_.maxFrames)
            bad("the script runs more than " + std::to_string(options_.maxFrames) + " frames");
        game().frame(seconds);
    }

    void advance(int frames) {
        // Called for its check alone: even `frames 0` is refused when no game is running.
        game();
        for (int i = 0; i < frames && engine_; ++i) {
            frame(1.0f / float(fps_));
            // Stops early when the game asks to quit; the run loop closes it once the command
            // returns.
            if (quitRequested()) return;
        }
    }

    Vec2 point(const std::string& x, const std::string& y) {
        Vec2 p;
        if (!parseFloat(x, p.x) || !parseFloat(y, p.y)) bad("expected a screen point X Y, found " + x + " " + y);
        return p;
    }

    // "X Y" or "w:X,Y,Z": consumes one or two words starting at `at`.
    Vec2 pointAt(size_t& at) {
        // `at` moves past the words that were used, one for a world point and two for a screen
        // point, so the caller can tell what is left on the line.
        const auto& w = line_->words;
        if (at >= w.size()) bad("expected a point");
        if (w[at].rfind("w:", 0) == 0) {
            std::string spec = w[at++].substr(2);
            Vec3 world;
            std::stringstream ss(spec);
            std::string part;
            for (int i = 0; i < 3; ++i) {
                if (!std::getline(ss, part, ',') || !parseFloat(part, world[i]))
                    bad("expected a world point w:X,Y,Z, found w:" + spec);
            }
            Camera* cam = Camera::main();
            // World points depend on the main camera of the moment, so the same words can give
            // another screen point after the camera moves.
            if (!cam) bad("there is no main camera to see w:" + spec);
            Vec3 s = cam->worldToScreenPoint(world);
            return {s.x, s.y};
        }
        if (at + 1 >= w.size()) bad("expected a point X Y");
        Vec2 p = point(w[at], w[at + 1]);
        at += 2;
        return p;
    }

    // A missing object counts as a failed expectation rather than a bad script, since the path may
    // be right and the game wrong.
    Object& objectAt(const std::string& path) {
        Object* o = game().world().find(path);
        if (!o) failed("no object at " + path);
        return *o;
    }

    Vec2 screenPointOf(const std::string& path) {
        Object& o = objectAt(path);
        Camera* cam = Camera::main();
        if (!cam) failed("there is no main camera to see " + path);
        // Where a player touches it: the middle of its collider (what picking hits, and what a slanted
        // camera shows above the object's foot), else its position.
        Vec3 target = o.transform().position();
        if (const Collider* c = o.getComponent<Collider>()) {
            const physics::Aabb b = c->bounds();
            // Bounds from (0, 0, 0) to (2, 4, 2) give the target (1, 2, 1).
            target = (b.min + b.max) * 0.5f;
        }
        Vec3 s = cam->worldToScreenPoint(target);
        return {s.x, s.y};
    }

    // Sends one report and runs one frame, so consecutive phases reach the game in separate
    // frames, as they would from a finger.
    void touch(TouchPhase phase, Vec2 p, int finger = 0) {
        game().input().pushTouch(finger, phase, p);
        advance(1);
    }

    // Takes three frames. The finger is already at its end point in the second, and lifts there in
    // the third.
    void swipe(Vec2 p, Vec2 d) {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Moved, p + d);
        touch(TouchPhase::Ended, p + d);
    }

    // Takes two frames, with the press and the release at the same point.
    void tap(Vec2 p) {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }

public:
    // One command of the script language: its name, the shapes of its arguments as the README writes
    // them (with the name), how many words may follow the name, and what it does.
    static constexpr size_t kAnyCount = SIZE_MAX;
    struct Command {
        std::string_view name;
        std::vector<std::string_view> forms;
        size_t minArgs;
        size_t maxArgs;
        void (Runner::*run)(const ScriptLine&);
    };
    static const std::vector<Command>& commands();

private:
    // Finds the command and checks the number of words before calling its handler. Handlers rely
    // on this: one with a minimum of two arguments reads `words[1]` and `words[2]` without
    // testing. The first word exists because the parser drops empty lines.
    void execute(const ScriptLine& line) {
        const std::string& name = line.words[0];
        for (const Command& c : commands()) {
            if (c.name != name) continue;
            const size_t n = line.words.size() - 1;
            if (n < c.minArgs || n > c.maxArgs) bad("expected: " + joinedForms(c));
            (this->*c.run)(line);
            return;
        }
        // The message lists the whole table, so a misspelt command shows what was available.
        std::string names;
        for (const Command& c : commands()) names += (names.empty() ? "" : ", ") + std::string(c.name);
        bad("unknown command `" + name + "` (the commands are " + names + ")");
    }

    // Joins the shapes for an error message, as in "advert load|fail [KIND] | advert show|close".
    static std::string joinedForms(const Command& c) {
        std::string out;
        for (std::string_view f : c.forms) out += (out.empty() ? "" : " | ") + std::string(f);
        return out;
    }

    // Changes the length of frames run by later commands; `frame` alone brings its own duration.
    void fpsCommand(const ScriptLine& line) {
        if (!parseNumber(line.words[1], fps_) || fps_ < 1 || fps_ > 1000) bad("fps must be a whole number from 1 to 1000");
    }

    // Works with or without a running game, because the store is opened on demand.
    void storeCommand(const ScriptLine& line) {
        const auto& w = line.words;
        int32_t v = 0;
        if (!parseNumber(w[2], v)) bad("expected a 32-bit integer, found " + w[2]);
        store().setInt(w[1], v);
    }

    // The text starts after two words, the command and the key. It may be missing, in which case
    // an empty string is stored.
    void storeStringCommand(const ScriptLine& line) { store().setString(line.words[1], line.rest(2)); }

    // The engine takes its seed when it is built, so a change during play would have no effect and
    // is refused. The value stays for later launches.
    void seedCommand(const ScriptLine& line) {
        if (engine_) bad("the seed is chosen before `launch`");
        if (!parseNumber(line.words[1], seed_)) bad("expected a whole number, found " + line.words[1]);
    }

    // The device's date and time: Unix seconds, or +SECONDS to move it on; it holds across restarts.
    void wallClockCommand(const ScriptLine& line) {
        const std::string& w = line.words[1];
        const bool ahead = !w.empty() && w[0] == '+';
        std::int64_t v = 0;
        constexpr std::int64_t kLimit = std::int64_t(1) << 40; // far beyond any calendar a phone keeps
        // A bare "+" fails as an empty number and "+-5" fails as negative, so the clock can't be
        // moved back this way.
        if (!parseNumber(ahead ? w.substr(1) : w, v) || v < 0 || v > kLimit)
            bad("expected Unix seconds or +SECONDS from 0 to " + std::to_string(kLimit) + ", found " + w);
        // Both terms are at most the limit, so the sum fits easily in 64 bits, and the result is
        // capped at the limit again.
        wallClock_ = ahead ? std::min(wallClock_ + v, kLimit) : v;
        // A running game gets the new time at once; otherwise the next launch passes it on.
        if (engine_)
            if (RecordingDevice* device = engine_->recordingDevice()) device->clock.unixSeconds = wallClock_;
    }

    // A recording that starts mid-game: the engine's clock for the next launch.
    void clockCommand(const ScriptLine& line) {
        const auto& w = line.words;
        if (engine_) bad("the clock is set before `launch`");
        Time t;
        float scale = 0;
        long frames = 0;
        double carry = 0;
        // Shared check for the clock values and the step carry: a whole, finite number of type
        // double that is not negative.
        auto seconds = [](const std::string& s, double& out) { return parseNumber(s, out) && std::isfinite(out) && out >= 0; };
        if (!parseFloat(w[1], scale) || scale < 0 || !seconds(w[2], t.time) || !seconds(w[3], t.unscaledTime) ||
            !seconds(w[4], t.fixedTime) || !parseNumber(w[5], frames) || frames < 0 || !seconds(w[6], carry))
            bad("expected a time scale, three clocks in seconds, a frame count and a step carry, none negative");
        t.timeScale = scale;
        t.frameCount = frames;
        // Kept until the next launch uses it up. For example, `clock 1 10 10 10 600 0.005` resumes
        // at frame 600, ten seconds in, with 5 ms carried towards the next fixed step.
        clock_ = {t, carry};
    }

    // Applies to the running game immediately and to later launches as well.
    void screenCommand(const ScriptLine& line) {
        const auto& w = line.words;
        int width = 0, height = 0;
        if (!parseNumber(w[1], width) || !parseNumber(w[2], height) || width < 16 || height < 16 || width > 16384 ||
            height > 16384)
            bad("expected a screen size of 16 to 16384 pixels a side, found " + w[1] + " " + w[2]);
        screen_ = {float(width), float(height)};
        if (engine_) engine_->setScreenSize(screen_);
    }

    void storeClearCommand(const ScriptLine&) { store().deleteAll(); }

    // Runs exactly one frame of the given length and ignores the frame rate, as a recording with
    // uneven frames needs. A length of 0 is allowed.
    void frameCommand(const ScriptLine& line) {
        float s = 0;
        if (!parseFloat(line.words[1], s) || s < 0 || s > 60)
            bad("expected a frame duration of 0 to 60 seconds, found " + line.words[1]);
        frame(s);
    }

    // `input ...`: one raw report for the next frame, without running it (recorded games).
    void inputCommand(const ScriptLine& line) {
        const auto& w = line.words;
        // Reports only pile up here, so several `input` lines can land in the same frame. A
        // `frame` or `frames` line then delivers them.
        Input& in = game().input();
        // The word counts include `input` itself: `input touch began 10 20 0` has six words.
        if (w[1] == "touch" && w.size() == 6) {
            bool ok = false;
            TouchPhase phase = parsePhase(w[2], ok);
            if (!ok) bad("expected a phase (began, moved, stationary, ended, cancelled), found " + w[2]);
            int finger = 0;
            if (!parseNumber(w[5], finger) || finger < 0) bad("expected a finger id, found " + w[5]);
            in.pushTouch(finger, phase, point(w[3], w[4]));
        } else if (w[1] == "mouse" && w.size() == 5 && w[2] == "move") {
            in.pushMouseMove(point(w[3], w[4]));
        } else if (w[1] == "mouse" && w.size() == 4 && (w[2] == "down" || w[2] == "up")) {
            int button = 0;
            if (!parseNumber(w[3], button) || button < 0 || button >= Input::kMouseButtons)
                bad("expected a mouse button 0 to " + std::to_string(Input::kMouseButtons - 1) + ", found " + w[3]);
            in.pushMouseButton(button, w[2] == "down");
        } else if (w[1] == "back" && w.size() == 2) {
            game().requestBack();
        } else {
            // The table allows one to five arguments for all the shapes together, so a wrong count
            // for one particular shape is caught only here.
            bad("expected: " + joinedForms(*find("input")));
        }
    }

    // Unlike `input back`, this also runs a frame, so the game has reacted by the next line.
    void backCommand(const ScriptLine&) {
        game().requestBack();
        advance(1);
    }

    // No argument becomes an empty name, which stands for build index 0.
    void launchCommand(const ScriptLine& line) { launch(line.words.size() > 1 ? line.words[1] : ""); }
    void restartCommand(const ScriptLine& line) { restart(line.words.size() > 1 ? line.words[1] : ""); }

    // Zero is accepted and runs nothing.
    void framesCommand(const ScriptLine& line) {
        int n = 0;
        if (!parseNumber(line.words[1], n) || n < 0) bad("expected a number of frames, found " + line.words[1]);
        advance(n);
    }

    void secondsCommand(const ScriptLine& line) {
        float s = 0;
        // A day at most, so that the frame count stays an int at any frame rate.
        if (!parseFloat(line.words[1], s) || s < 0 || s > 86400)
            bad("expected seconds from 0 to 86400, found " + line.words[1]);
        // Rounds up to whole frames: 0.11 s at 60 frames a second is 6.6 and gives 7. The small
        // amount taken off first keeps a product that float rounding left just above 6 from
        // costing a seventh frame.
        advance(int(std::ceil(s * float(fps_) - 1e-4f)));
    }

    void touchCommand(const ScriptLine& line) {
        const auto& w = line.words;
        bool ok = false;
        TouchPhase phase = parsePhase(w[1], ok);
        if (!ok) bad("expected a phase (began, moved, stationary, ended, cancelled), found " + w[1]);
        size_t at = 2;
        Vec2 p = pointAt(at);
        int finger = 0;
        // The finger is optional and defaults to 0. `at` has already moved on when the message is
        // built, hence the step back in it.
        if (at < w.size() && (!parseNumber(w[at++], finger) || finger < 0)) bad("expected a finger id, found " + w[at - 1]);
        // A world point is one word, so the table's range lets a surplus word through: `touch
        // began w:1,2,3 0 7` has four arguments and is rejected here.
        if (at != w.size()) bad("expected: " + joinedForms(*find("touch")));
        touch(phase, p, finger);
    }

    void mouseCommand(const ScriptLine& line) {
        const auto& w = line.words;
        size_t at = 2;
        Vec2 p = pointAt(at);
        Input& in = game().input();
        // The move is queued before the button, so the press or release happens at the new
        // position and not at the old one.
        in.pushMouseMove(p);
        if (w[1] == "down")
            in.pushMouseButton(0, true);
        else if (w[1] == "up")
            in.pushMouseButton(0, false);
        else if (w[1] != "move")
            bad("expected mouse down, up or move, found " + w[1]);
        advance(1);
    }

    void swipeCommand(const ScriptLine& line) {
        const auto& w = line.words;
        size_t at = 1;
        Vec2 p = pointAt(at);
        // Whatever form the start point took, exactly the two words of the offset must remain.
        if (w.size() - at != 2) bad("expected: " + joinedForms(*find("swipe")));
        swipe(p, point(w[at], w[at + 1]));
    }

    void tapCommand(const ScriptLine&) {
        // The point is read from the current line through `line_`, starting after the command
        // name.
        size_t at = 1;
        tap(pointAt(at));
    }

    void swipeOnCommand(const ScriptLine& line) {
        const auto& w = line.words;
        // The game picks what lies under the point where it sees the slide, so the slide ends there.
        const Vec2 d = point(w[2], w[3]);
        // With the object at (300, 200) and an offset of (50, 0), the finger starts at (250, 200)
        // and ends at (300, 200).
        swipe(screenPointOf(w[1]) - d, d);
    }

    // For what the game points at with an object (an arrow): the slide follows the object's forward axis as
    // the screen shows it and ends on the object's screen point, so the script needs to know neither.
    void swipeAlongCommand(const ScriptLine& line) {
        const auto& w = line.words;
        float pixels = 0;
        if (!parseFloat(w[2], pixels) || pixels <= 0 || pixels > 10000)
            bad("expected a slide of 0 to 10000 pixels, found " + w[2]);
        Object& o = objectAt(w[1]);
        // An arrow that is hidden would still have a position and a direction, so the slide would
        // appear to work for something no player can see.
        if (!o.activeInHierarchy()) failed(w[1] + " is not shown");
        Camera* cam = Camera::main();
        if (!cam) failed("there is no main camera to see " + w[1]);
        // Projects the object's position and a point one unit ahead of it; the difference between
        // the two is the direction as seen on the screen.
        const Vec3 from = cam->worldToScreenPoint(o.transform().position());
        const Vec3 to = cam->worldToScreenPoint(o.transform().position() + o.transform().forward());
        const Vec2 along = Vec2{to.x - from.x, to.y - from.y};
        // When both project to the same spot there is no direction left, and normalising would
        // divide by almost zero.
        if (along.length() < 1e-4f) failed(w[1] + " points straight at the camera");
        // A direction of (0, 4) and a length of 100 pixels give the offset (0, 100): how long the
        // axis looks on the screen does not matter.
        const Vec2 d = along.normalized() * pixels;
        swipe(screenPointOf(w[1]) - d, d);
    }

    // Finds its point through the camera, for objects of the scene, whereas `click` below finds
    // buttons on a canvas.
    void tapOnCommand(const ScriptLine& line) { tap(screenPointOf(line.words[1])); }
    void clickCommand(const ScriptLine& line) { click(line.words[1]); }

    void expectStoreCommand(const ScriptLine& line) {
        const auto& w = line.words;
        SettingsStore& s = store();
        if (w[2] == "absent") {
            if (s.hasKey(w[1])) failed("found " + describeKey(w[1]));
        } else {
            // An expected 5 is asked for with the fallback 4, so only a stored 5 can match.
            int32_t v = 0;
            if (!parseNumber(w[2], v)) bad("expected an integer or `absent`, found " + w[2]);
            // The fallback differs from v, so a string value under the key does not match.
            if (!s.hasKey(w[1]) || s.getInt(w[1], v ^ 1) != v) failed("found " + describeKey(w[1]));
        }
    }

    void expectStoreStringCommand(const ScriptLine& line) {
        const auto& w = line.words;
        std::string want = line.rest(2);
        // The key is tested first and the fallback is a control character, so an absent key can't
        // pass for a stored empty text.
        if (!store().hasKey(w[1]) || store().getString(w[1], "\x01") != want) failed("found " + describeKey(w[1]));
    }

    void expectSceneCommand(const ScriptLine& line) {
        const auto& w = line.words;
        SceneInfo active = game().scenes().activeScene();
        int index = 0;
        // An argument that is a number is compared as a build index. A name is looked up, and an
        // unknown one yields no index, which equals no scene and so fails the expectation.
        bool matches = parseNumber(w[1], index) ? active.buildIndex == index
                                                : game().scenes().indexOf(w[1]) == active.buildIndex;
        if (!matches)
            failed("the active scene is \"" + active.name + "\" (build index " + std::to_string(active.buildIndex) +
                   ")");
    }

    void expectActiveCommand(const ScriptLine& line) {
        const auto& w = line.words;
        if (w[2] != "true" && w[2] != "false") bad("expected true or false, found " + w[2]);
        Object& o = objectAt(w[1]);
        bool want = w[2] == "true";
        // Compares the state including parents. The message adds a hint when the object's own flag
        // says otherwise, which points to a parent as the cause.
        if (o.activeInHierarchy() != want)
            failed(std::string("it is ") + (o.activeInHierarchy() ? "active" : "not active") +
                   (o.activeSelf() != o.activeInHierarchy() ? " (its own flag differs from its parent's)" : ""));
    }

    void expectParameterCommand(const ScriptLine& line) {
        const auto& w = line.words;
        if (w[3] != "true" && w[3] != "false") bad("expected true or false, found " + w[3]);
        const Animator* animator = objectAt(w[1]).getComponent<Animator>();
        if (!animator) failed("the object has no animator");
        const AnimatorControllerPtr& c = animator->controller;
        // Asking for the parameter's index first makes a misspelt name fail clearly rather than
        // read as some boolean value.
        if (!c || c->parameterIndex(w[2]) < 0) failed("its animator has no parameter " + w[2]);
        if (animator->getBool(w[2]) != (w[3] == "true"))
            failed(std::string("it is ") + (animator->getBool(w[2]) ? "true" : "false"));
    }

    void expectTextCommand(const ScriptLine& line) { expectText(line.words[1], line.rest(2)); }

    // Searches for the text inside the captured lines, which start afresh with each launch.
    void expectLogCommand(const ScriptLine& line) {
        if (!capture_->contains(line.rest(1))) failed("no log line since launch contains it");
    }

    // Must come after the failure it speaks of. Once it has passed, later failed saves no longer
    // fail the run either.
    void expectSaveFailureCommand(const ScriptLine&) {
        if (failedSaves() == 0) failed("no save of the stored settings has failed");
        saveFailureExpected_ = true;
    }

    void expectEventCommand(const ScriptLine& line) { expectEvent(line.words[1], line.rest(2)); }

    void expectAdvertCommand(const ScriptLine& line) {
        std::optional<AdvertKind> kind = advertKindNamed(line.words[1]);
        if (!kind) bad("expected an advert kind (" + advertKindList() + "), found " + line.words[1]);
        RecordingAdverts* recording = adverts(game()).recording();
        if (!recording) failed("the advert service does not record requests in this run");
        // One matching request is enough; neither the number of requests nor their order is
        // checked.
        if (recording->askedFor(*kind)) return;
        // For the message, only requests to put an advert on screen are listed, so an advert that
        // was merely loaded does not show up.
        std::string seen;
        for (const AdvertRequest& r : recording->requests())
            if (r.action == "show" || r.action == "banner shown")
                seen += std::string(seen.empty() ? "" : ", ") + advertKindName(r.kind);
        failed(seen.empty() ? "no advert was asked for" : "adverts asked for: " + seen);
    }

    // Decides for the recording advert service what the pending advert does, then runs one frame so
    // the game hears of it.
    void advertCommand(const ScriptLine& line) {
        const std::string& action = line.words[1];
        // Left empty when the line names no kind, and passed on like that for `load` and `fail`.
        std::optional<AdvertKind> kind;
        if (line.words.size() > 2) {
            kind = advertKindNamed(line.words[2]);
            if (!kind) bad("expected an advert kind (" + advertKindList() + "), found " + line.words[2]);
        }
        Adverts& service = adverts(game());
        if (!service.recording()) failed("the advert service does not record requests in this run");
        Adverts::ScriptResult result;
        if (action == "load" || action == "fail")
            result = service.scriptLoad(kind, action == "load");
        else if ((action == "show" || action == "close") && kind)
            bad("`advert " + action + "` acts on the advert on screen and takes no kind");
        else if (action == "show")
            result = service.scriptShow();
        else if (action == "close")
            result = service.scriptClose();
        else
            bad("expected an advert action (load, fail, show, close), found " + action);
        // The service decides whether the action fits its present state; a refusal is a failed
        // expectation carrying the service's own words.
        if (!result.ok) failed(result.message);
        log::info("advert: " + result.message);
        advance(1);
    }

    static std::string advertKindList() {
        std::string names;
        // Written out by hand, so a new advert kind must be added here to appear in the messages.
        for (AdvertKind k : {AdvertKind::Interstitial, AdvertKind::Rewarded, AdvertKind::RewardedInterstitial,
                             AdvertKind::Banner, AdvertKind::BigBanner})
            names += (names.empty() ? "" : ", ") + std::string(advertKindName(k));
        return names;
    }

    void expectPlayedCommand(const ScriptLine& line) {
        const auto& w = line.words;
        size_t want = 0;
        if (!parseNumber(w[2], want)) bad("expected a count of plays, found " + w[2]);
        RecordingAudioBackend* sound = game().system<AudioSystem>().recordingBackend();
        // Without a recording backend the count is 0, so expecting 0 plays passes and any other
        // number fails.
        const size_t played = sound ? sound->timesPlayed(w[1]) : 0;
        // The count must match exactly; more plays than expected fail as well as fewer.
        if (played != want) failed("\"" + w[1] + "\" started " + std::to_string(played) + " times since launch");
    }

    void expectLinkCommand(const ScriptLine& line) {
        const std::string& url = line.words[1];
        // Fetches links opened since the last look. They stay in the list afterwards, so the same
        // link can be expected twice and in any order.
        collectLinks();
        bool found = std::find(links_.begin(), links_.end(), url) != links_.end();
        if (!found) {
            std::string seen;
            for (const auto& l : links_) seen += (seen.empty() ? "" : ", ") + l;
            failed(seen.empty() ? "no link was opened" : "links opened: " + seen);
        }
    }

    // Where `click` (an interface element) or `tap-on` (an object of the scene) would touch it, so that a
    // test driving a real window can point at it.
    void printPointCommand(const ScriptLine& line) {
        const std::string& path = line.words[1];
        // A missing object is not reported here: it falls through to `screenPointOf`, which fails
        // with the path.
        Object* o = game().world().find(path);
        Vec2 p;
        // Interface elements are placed by their canvas and not by the camera, so they need the
        // other calculation.
        if (o && o->getComponent<ui::RectTransform>()) {
            auto centre = ui::screenCentre(*o, game().screenSize());
            if (!centre) failed("the element at " + path + " is under no canvas");
            p = *centre;
        } else {
            p = screenPointOf(path);
        }
        out_ << "point " << path << " " << p.x << " " << p.y << "\n";
    }

    void dumpCommand(const ScriptLine& line) {
        // `store` and `tree` are taken as words of their own; anything else is read as an object
        // path. Only `store` works without a running game.
        const std::string& what = line.words[1];
        if (what == "store")
            out_ << dumpStore(store()) << "\n";
        else if (what == "tree")
            out_ << dumpTree(game()) << "\n";
        else
            out_ << dumpObject(objectAt(what)) << "\n";
    }

    // Returns null for an unknown name. The callers dereference the result directly, so the names
    // they pass must stay in the table.
    static const Command* find(std::string_view name) {
        for (const Command& c : commands())
            if (c.name == name) return &c;
        return nullptr;
    }

    // Describes the stored value for a failure message, such as `coins = 5`, `name = "abc"` or
    // `coins absent`. The quotes show whether a number or a text lies under the key.
    std::string describeKey(const std::string& key) {
        SettingsStore& s = store();
        if (!s.hasKey(key)) return key + " absent";
        for (const auto& e : s.entries())
            if (e.key == key) {
                if (const auto* i = std::get_if<std::int32_t>(&e.value)) return key + " = " + std::to_string(*i);
                return key + " = \"" + std::get<std::string>(e.value) + "\"";
            }
        return key + " absent";
    }

    void click(const std::string& path);
    void expectText(const std::string& path, const std::string& want);
    void expectEvent(const std::string& status, const std::string& text);

    const RunnerOptions& options_;
    const GameSetup& setup_;
    std::ostream& out_;
    std::ostream& err_;
    // Null whenever no game is running.
    std::unique_ptr<Engine> engine_;
    // Outlives the engine on a quit, and is replaced on a restart unless it lives in memory.
    std::shared_ptr<SettingsStore> store_;
    log::Capture* capture_ = nullptr;
    // Links opened since the last launch, already taken out of the device.
    std::vector<std::string> links_;
    const ScriptLine* line_ = nullptr;
    int fps_ = 60;
    // Counts over the whole script, restarts included, and only when a bound is set.
    uint64_t framesRun_ = 0;
    // Failures of stores that a restart has already released.
    int failedSavesBefore_ = 0;
    bool saveFailureExpected_ = false;
    uint64_t seed_;
    std::optional<std::pair<Time, double>> clock_; // for the next launch
    std::int64_t wallClock_ = RecordingDevice::kDefaultClock;
    Vec2 screen_;
};

// Built on the first call and kept for the life of the process, so pointers into it stay valid. A
// new command needs its row here and a handler that trusts the argument range given in the row.
const std::vector<Runner::Command>& Runner::commands() {
    // In the order of the README's table; a point X Y may be one word w:X,Y,Z, hence the ranges.
    static const std::vector<Command> table = {
        {"fps", {"fps N"}, 1, 1, &Runner::fpsCommand},
        {"store", {"store KEY INT"}, 2, 2, &Runner::storeCommand},
        {"store-string", {"store-string KEY TEXT"}, 1, kAnyCount, &Runner::storeStringCommand},
        {"launch", {"launch [SCENE]"}, 0, 1, &Runner::launchCommand},
        {"restart", {"restart [SCENE]"}, 0, 1, &Runner::restartCommand},
        {"frames", {"frames N"}, 1, 1, &Runner::framesCommand},
        {"seconds", {"seconds S"}, 1, 1, &Runner::secondsCommand},
        {"touch", {"touch PHASE X Y [FINGER]"}, 2, 4, &Runner::touchCommand},
        {"mouse", {"mouse down|up|move X Y"}, 2, 3, &Runner::mouseCommand},
        {"swipe", {"swipe X Y DX DY"}, 3, 4, &Runner::swipeCommand},
        {"tap", {"tap X Y"}, 1, 2, &Runner::tapCommand},
        {"swipe-on", {"swipe-on PATH DX DY"}, 3, 3, &Runner::swipeOnCommand},
        {"tap-on", {"tap-on PATH"}, 1, 1, &Runner::tapOnCommand},
        {"swipe-along", {"swipe-along PATH PIXELS"}, 2, 2, &Runner::swipeAlongCommand},
        {"click", {"click PATH"}, 1, 1, &Runner::clickCommand},
        {"expect-store", {"expect-store KEY INT|absent"}, 2, 2, &Runner::expectStoreCommand},
        {"expect-store-string", {"expect-store-string KEY TEXT"}, 1, kAnyCount, &Runner::expectStoreStringCommand},
        {"expect-scene", {"expect-scene NAME|INDEX"}, 1, 1, &Runner::expectSceneCommand},
        {"expect-active", {"expect-active PATH true|false"}, 2, 2, &Runner::expectActiveCommand},
        {"expect-parameter", {"expect-parameter PATH NAME true|false"}, 3, 3, &Runner::expectParameterCommand},
        {"expect-text", {"expect-text PATH TEXT"}, 1, kAnyCount, &Runner::expectTextCommand},
        {"expect-log", {"expect-log TEXT"}, 1, kAnyCount, &Runner::expectLogCommand},
        {"expect-save-failure", {"expect-save-failure"}, 0, 0, &Runner::expectSaveFailureCommand},
        {"expect-event", {"expect-event STATUS TEXT"}, 2, kAnyCount, &Runner::expectEventCommand},
        {"expect-link", {"expect-link URL"}, 1, 1, &Runner::expectLinkCommand},
        {"expect-played", {"expect-played CLIP COUNT"}, 2, 2, &Runner::expectPlayedCommand},
        {"expect-advert", {"expect-advert KIND"}, 1, 1, &Runner::expectAdvertCommand},
        {"advert", {"advert load|fail [KIND]", "advert show|close"}, 1, 2, &Runner::advertCommand},
        {"dump", {"dump store", "dump tree", "dump PATH"}, 1, 1, &Runner::dumpCommand},
        {"print-point", {"print-point PATH"}, 1, 1, &Runner::printPointCommand},
        {"seed", {"seed N"}, 1, 1, &Runner::seedCommand},
        {"screen", {"screen W H"}, 2, 2, &Runner::screenCommand},
        {"clock", {"clock SCALE TIME UNSCALED FIXED FRAMES CARRY"}, 6, 6, &Runner::clockCommand},
        {"wall-clock", {"wall-clock SECONDS|+SECONDS"}, 1, 1, &Runner::wallClockCommand},
        {"store-clear", {"store-clear"}, 0, 0, &Runner::storeClearCommand},
        {"frame", {"frame SECONDS"}, 1, 1, &Runner::frameCommand},
        {"input",
         {"input touch PHASE X Y FINGER", "input mouse move X Y", "input mouse down|up BUTTON", "input back"},
         1, 5, &Runner::inputCommand},
        {"back", {"back"}, 0, 0, &Runner::backCommand},
    };
    return table;
}

void Runner::click(const std::string& path) {
    Engine& e = game();
    ui::Button* button = ui::findButton(e.world(), path);
    // The second lookup only picks the message: an object without a button, or no object at all.
    if (!button) failed(e.world().find(path) ? "the object at " + path + " has no button" : "no object at " + path);
    // Checked before tapping, so a disabled button gives this message instead of a tap that
    // silently does nothing.
    if (!button->isInteractable()) failed("the button at " + path + " is hidden or not clickable");
    auto centre = ui::screenCentre(button->object(), e.screenSize());
    if (!centre) failed("the button at " + path + " is under no canvas");
    // A tap at its centre: whatever lies on top of the button gets it instead, as for a player.
    tap(*centre);
}

void Runner::expectText(const std::string& path, const std::string& want) {
    Engine& e = game();
    ui::Text* text = ui::findText(e.world(), path);
    if (!text) failed(e.world().find(path) ? "the object at " + path + " has no text label" : "no object at " + path);
    // The whole text must be equal, including case and spaces.
    if (text->text != want) failed("the text is \"" + text->text + "\"");
}

void Runner::expectEvent(const std::string& status, const std::string& text) {
    ProgressionStatus wanted;
    // The accepted words come from the same function that names statuses in the messages, so the
    // two agree.
    if (status == progressionStatusName(ProgressionStatus::Start))
        wanted = ProgressionStatus::Start;
    else if (status == progressionStatusName(ProgressionStatus::Fail))
        wanted = ProgressionStatus::Fail;
    else
        bad(std::string("expected a status (") + progressionStatusName(ProgressionStatus::Start) + " or " +
            progressionStatusName(ProgressionStatus::Fail) + "), found " + status);
    RecordingAnalytics* recording = analytics(game()).recording();
    if (!recording) failed("the analytics service does not record events in this run");
    // The status and the text are passed together, and how the text is matched is up to the
    // recording.
    if (recording->contains(wanted, text)) return;
    std::string seen;
    for (const auto& e : recording->events())
        seen += std::string(seen.empty() ? "" : ", ") + progressionStatusName(e.status) + " \"" + e.text + "\"";
    failed(seen.empty() ? "no analytics event was sent" : "events sent: " + seen);
}

} // namespace

// Lists the commands from the same table that executes them, so the list can't fall out of step
// with what a script may use.
std::vector<ScriptCommand> scriptCommands() {
    std::vector<ScriptCommand> out;
    for (const Runner::Command& c : Runner::commands()) out.push_back({c.name, c.forms});
    return out;
}

// Returns the text after `count` words with its inner spacing intact, which the separated words
// have lost. For `expect-text Title "Hello  you "` and a count of 2 the result is `Hello  you `
// with both inner spaces and the last one.
std::string ScriptLine::rest(size_t count) const {
    // Walk the raw line past `count` words, honouring quotes the same way the splitter does.
    size_t i = 0, seen = 0;
    while (i < raw.size() && seen < count) {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
        if (i < raw.size() && raw[i] == '"') {
            // Skips to the closing quote, or to the end of the line when there is none.
            ++i;
            while (i < raw.size() && raw[i] != '"') ++i;
            if (i < raw.size()) ++i;
        } else {
            while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t') ++i;
        }
        ++seen;
    }
    while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    std::string r = raw.substr(i);
    while (!r.empty() && (r.back() == '\r' || r.back() == '\n')) r.pop_back();
    // Trailing spaces are kept only when quoted, since editors strip them.
    while (!r.empty() && (r.back() == ' ' || r.back() == '\t')) r.pop_back();
    // Quotes come off last, after trimming, which is how spaces inside them survive.
    return unquote(r);
}

// Splits the text into lines of words. Comments are cut off and lines without words are left out,
// but they still count, so the numbers in error messages match the file.
std::vector<ScriptLine> parseScript(std::string_view text) {
    std::vector<ScriptLine> out;
    int number = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Going one past the end stops the loop after the last line, whether or not the text ends
        // with a line break.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++number;
        ScriptLine line;
        line.number = number;
        // A `#` that starts a word (outside quotes) starts a comment.
        bool quoted = false;
        size_t end = raw.size();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '"') quoted = !quoted;
            // In `frames 5 # wait` the comment is cut, while `a#b` keeps its `#` because no space
            // comes before it.
            if (!quoted && raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
                end = i;
                break;
            }
        }
        line.raw = std::string(raw.substr(0, end));
        size_t i = 0;
        while (i < line.raw.size()) {
            while (i < line.raw.size() && (line.raw[i] == ' ' || line.raw[i] == '\t' || line.raw[i] == '\r')) ++i;
            if (i >= line.raw.size()) break;
            std::string word;
            if (line.raw[i] == '"') {
                // A quoted word may contain spaces or be empty. Without a closing quote it runs to
                // the end of the line.
                size_t close = line.raw.find('"', i + 1);
                if (close == std::string::npos) close = line.raw.size();
                word = line.raw.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                size_t start = i;
                while (i < line.raw.size() && line.raw[i] != ' ' && line.raw[i] != '\t' && line.raw[i] != '\r') ++i;
                word = line.raw.substr(start, i - start);
            }
            // Added even when empty, so that `""` counts as an argument.
            line.words.push_back(std::move(word));
        }
        if (!line.words.empty()) out.push_back(std::move(line));
    }
    return out;
}

// Reads the file and hands its text on; a file that can't be opened counts as a bad script. Binary
// mode leaves carriage returns in place, and the parser treats them as spaces.
int runScript(const RunnerOptions& options, const GameSetup& setup, std::ostream& out, std::ostream& err) {
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
        err << options.script.string() << ": cannot read the script\n";
        return kBadScript;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return runScriptText(options, buffer.str(), setup, out, err);
}

int runScriptText(const RunnerOptions& options, std::string_view text, const GameSetup& setup, std::ostream& out,
                  std::ostream& err) {
    // Tested before parsing, so an oversized text costs no further memory. Exactly 4 MiB is still
    // accepted.
    if (text.size() > 4 * 1024 * 1024) {
        err << options.script.string() << ": the script is larger than 4 MiB\n";
        return kBadScript;
    }
    Runner runner(options, setup, out, err);
    // The parsed lines live until `run` returns, which the runner needs because it keeps a pointer
    // to the current one.
    return runner.run(parseScript(text));
}

} // namespace engine::headless
