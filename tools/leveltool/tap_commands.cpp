// solve, generate and check for tap levels: the algorithms are in src/levels/tap, the replay in the
// headless game in src/content.
#include "tap_commands.h"

#include "content/tap_game_replay.h"
#include "levels/text.h"
#include "levels/tap/check.h"
#include "levels/tap/curve.h"
#include "levels/tap/generator.h"
#include "levels/tap/solver.h"
#include "replay_processes.h"
#include "tool_common.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#ifndef HX_SOURCE_ASSETS
// Used when the build does not set the directory; being relative, it is then looked up from the
// working directory.
#define HX_SOURCE_ASSETS "assets"
#endif

namespace leveltool {

namespace {

using namespace content;

// Exits with 2 for a wrong command line, 1 when the file does not load or the level has no
// solution, and 0 when it is solved.
int cmdSolve(Args& args) {
    if (args.positional.size() != 1) {
        std::fprintf(stderr, "usage: leveltool tap solve FILE [--lifts N]\n");
        return 2;
    }
    const int lifts = int(args.number("lifts", 0, 0, 3));
    // Problems with option values gather in args.error, so one test after the last option is read
    // covers them all. It has to come before the values are used.
    if (!args.error.empty()) {
        std::fprintf(stderr, "leveltool tap solve: %s\n", args.error.c_str());
        return 2;
    }
    const TapLevelLoad load = loadTapLevelFile(args.positional[0]);
    if (!load.ok()) {
        std::fprintf(stderr, "%s\n", load.error.c_str());
        return 1;
    }
    const TapLevel& level = *load.level;
    const auto t0 = std::chrono::steady_clock::now();
    // The routes are worked out once and serve both the solver and the listing below; the time
    // printed covers the two steps together.
    const TapAnalysis analysis = analyseTapLevel(level);
    const TapSolution s = solveTapRoutes(analysis, lifts);
    const double seconds = secondsSince(t0);
    std::printf("%s: %zu planes, %s, %.3f ms\n", args.positional[0].c_str(), level.planes.size(),
                tapSolveStatusName(s.status), seconds * 1000);
    // The listing comes before the test for a solution, so an unsolvable level still shows which
    // planes wait for which.
    for (size_t i = 0; i < analysis.routes.size(); ++i) {
        const TapRoute& r = analysis.routes[i];
        std::string waits;
        // Joins the blockers with commas: 3 and 5 become "3, 5". A plane with no blockers leaves
        // the text empty, and the line then has no "waits for" part.
        for (int b : r.blockers) waits += cat(waits.empty() ? "" : ", ", b);
        // The texts made by cat are temporaries that last until the end of this statement, so
        // their c_str() may be passed to printf but not kept. Of the walks a route crosses, only
        // the first is named.
        std::printf("  plane %2zu: %s after %.2f s, %d turns%s%s%s\n", i, r.leaves ? "leaves" : "stops on the field",
                    double(r.seconds), r.turns, r.markersIgnored ? cat(", ", r.markersIgnored, " markers ignored").c_str() : "",
                    waits.empty() ? "" : cat(", waits for ", waits).c_str(),
                    r.walks.empty() ? "" : cat(", crosses walk ", r.walks.front()).c_str());
    }
    // From here on the taps, depth and moves of the solution are printed, so any status other than
    // Solved has to leave first.
    if (s.status != TapSolveStatus::Solved) {
        std::printf("no solution: %s\n", s.problem.c_str());
        return 1;
    }
    std::printf("fewest taps: %d (lifts %d), limit %d moves (%d taps usable), depth %d, %d planes blocked at the start\n",
                s.taps, s.lifts, level.moves, usableTaps(level), s.depth, analysis.blockedAtStart);
    std::printf("  %s\n", tapMovesText(s.moves).c_str());
    return 0;
}

// The directory given with --dir, or the tap levels in the source assets. Takes Args by non-const
// reference because operator[] on the options needs it.
std::string levelDirectory(Args& args) {
    return args.has("dir") ? args.options["dir"] : std::string(HX_SOURCE_ASSETS) + "/levels/tap";
}

// Builds the options in layers: the defaults, then the curve's target if one is asked for, then
// the single options. Exits with 2 for bad options and 1 when no level is found or the file cannot
// be written.
int cmdGenerate(Args& args) {
    TapGenerateOptions o;
    // --curve I starts from the target the shipped set uses for level I.
    if (args.has("curve"))
        o = tapCurveOptions(int(args.number("curve", kTapFirstGeneratedLevel, kTapFirstGeneratedLevel, tap_limits::kTemplateCount - 1)));
    // The seed starts from 1 even with --curve, so the curve's choice of seeds in generate-all
    // plays no part here.
    o.seed = uint64_t(args.number("seed", 1, 0, 1L << 40));
    // From here on each option falls back to the value o already holds. With --curve 20 --planes
    // 12, the planes become 12 and the rest stays as the curve sets it for level 20. The curve
    // must therefore be applied before these lines, or it would overwrite them.
    o.columns = int(args.number("columns", o.columns, tap_limits::kMinColumns, tap_limits::kMaxColumns));
    o.rows = int(args.number("rows", o.rows, tap_limits::kMinRows, tap_limits::kMaxRows));
    o.planes = int(args.number("planes", o.planes, 1, tap_limits::kMaxPlanes));
    o.markers = int(args.number("markers", o.markers, 0, tap_limits::kMaxMarkers));
    o.turnPercent = int(args.number("turns", o.turnPercent, 0, 100));
    o.uturnPercent = int(args.number("uturns", o.uturnPercent, 0, 100));
    o.closePercent = int(args.number("close", o.closePercent, 0, 100));
    o.pedestrians = int(args.number("pedestrians", o.pedestrians, 0, tap_limits::kMaxPedestrians));
    o.blocked = int(args.number("blocked", o.blocked, 0, tap_limits::kMaxPlanes));
    o.depth = int(args.number("depth", o.depth, 1, tap_limits::kMaxPlanes));
    o.margin = int(args.number("margin", o.margin, 0, 20));
    o.rounds = int(args.number("rounds", o.rounds, 0, 1000000));
    if (!args.error.empty()) {
        std::fprintf(stderr, "leveltool tap generate: %s\n", args.error.c_str());
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const TapGenerated g = generateTapLevel(o);
    if (!g.ok) {
        std::fprintf(stderr, "leveltool tap generate: no level after %d changes: %s\n", g.rounds, g.problem.c_str());
        return 1;
    }
    // The summary goes to stderr because stdout may carry the level itself; the output can then be
    // piped or redirected into a file without stray lines.
    std::fprintf(stderr, "planes %zu, depth %d, blocked %d, limit %d, changes %d, %.2f s\n  %s\n", g.level.planes.size(),
                 g.solution.depth, g.blocked, g.level.moves, g.rounds, secondsSince(t0), tapMovesText(g.solution.moves).c_str());
    const std::string text = writeTapLevel(g.level);
    if (args.has("out")) {
        if (!writeText(args.options["out"], text)) {
            std::fprintf(stderr, "leveltool tap generate: cannot write %s\n", args.options["out"].c_str());
            return 1;
        }
    } else {
        std::fputs(text.c_str(), stdout);
    }
    return 0;
}

// Remakes a run of levels through generateLevelSet, which takes the tap-specific steps as
// functions: make, load, compare, name, write and report.
int cmdGenerateAll(Args& args) {
    const std::string dir = levelDirectory(args);
    const int last = tap_limits::kTemplateCount - 1;
    const int from = int(args.number("from", kTapFirstGeneratedLevel, kTapFirstGeneratedLevel, last));
    // The lower bound is the value just read for from, so the range holds at least one level;
    // --from 20 alone means 20 to the last.
    const int to = int(args.number("to", last, from, last));
    // hardware_concurrency() may return 0 when the number is unknown, hence the floor of 1.
    const int jobs = int(args.number("jobs", std::max(1u, std::thread::hardware_concurrency()), 1, 256));
    if (!args.error.empty()) {
        std::fprintf(stderr, "leveltool tap generate-all: %s\n", args.error.c_str());
        return 2;
    }
    // Tries per level, numbered 0 to 79. A try is used up by a failed generation and also by a
    // layout like that of an earlier level.
    constexpr int kAttempts = 80;
    const int failures = generateLevelSet(
        dir, from, to, jobs, kAttempts,
        [](int index, int attempt) {
            // Runs on several threads at once, so it works only on its own options. The seed comes
            // from the level and the try alone, which keeps the result the same for any number of
            // jobs.
            TapGenerateOptions o = tapCurveOptions(index);
            o.seed = tapCurveSeed(index, attempt);
            return generateTapLevel(o);
        },
        [](const std::string& path) {
            // A file that does not load gives nothing, and the level is then left out of the
            // comparison instead of stopping the run.
            TapLevelLoad load = loadTapLevelFile(path);
            return load.ok() ? std::optional<TapLevel>(*load.level) : std::nullopt;
        },
        sameTapLayout, tapLevelFileName, writeTapLevel,
        [](int index, const TapGenerated& g, int attempt) {
            // Called after the level has been written, from the one thread that goes through the
            // levels in order, so the lines come out sorted by index.
            const TapLevel& l = g.level;
            std::printf("%3d  %dx%-2d planes %2zu  markers %2zu  pedestrians %zu  blocked %2d  depth %d  limit %2d  try %d\n",
                        index, l.columns, l.rows, l.planes.size(), l.markers.size(), l.pedestrians.size(), g.blocked,
                        g.solution.depth, l.moves, attempt);
        });
    std::printf("generated tap levels %d to %d into %s, %d failed\n", from, to, dir.c_str(), failures);
    return failures == 0 ? 0 : 1;
}

// The static proof of every level first; the solutions of the levels that pass it are then played in
// the game, `processes` headless games side by side.
TapLevelSetCheck checkWithReplays(const std::string& dir, int processes) {
    TapGameReplayOptions options;
    options.assets = HX_SOURCE_ASSETS;
    options.levels = dir;
    const TapGameReplay replay = tapGameReplay(std::move(options));
    // Keeps its own copy of the moves, since a span does not own what it points to and the jobs
    // are played only after the proof has returned.
    struct Job {
        int index;
        TapLevel level;
        std::vector<TapMove> moves;
    };
    std::vector<Job> jobs;
    // The callback only collects the job and reports no problem; nothing is played while the proof
    // runs.
    TapLevelSetCheck result = proveTapLevelDirectory(dir, [&jobs](int index, const TapLevel& level, std::span<const TapMove> moves) {
        jobs.push_back({index, level, {moves.begin(), moves.end()}});
        return std::optional<std::string>();
    });
    // The outcomes come back in the order of jobs, so outcomes[j] belongs to jobs[j], whichever
    // process ended first.
    const auto outcomes = runInProcesses(
        jobs.size(), [&](size_t j) { return replay(jobs[j].index, jobs[j].level, jobs[j].moves); }, processes);
    for (size_t j = 0; j < jobs.size(); ++j) {
        if (!outcomes[j]) continue;
        // Looks the verdict up by level index, not by job number: if level 3 failed its proof and
        // made no job, job 3 can be level 4. This needs result.levels to hold level i at position
        // i.
        TapLevelVerdict& v = result.levels[size_t(jobs[j].index)];
        const std::string found = cat("in the game: ", *outcomes[j]);
        // Adds 1 only if the verdict was still ok, so a level is not counted twice. This has to
        // happen before the problem is written; a level that already had one keeps it, with the
        // new one after a semicolon.
        result.failures += v.ok();
        v.problem = v.ok() ? found : cat(v.problem, "; ", found);
    }
    return result;
}

int cmdCheck(Args& args) {
    // A directory given as a plain argument wins over --dir.
    const std::string dir = args.positional.empty() ? levelDirectory(args) : args.positional[0];
    // Only the presence of the option counts, not its value.
    const bool replay = !args.has("no-replay");
    const int processes = int(args.number("jobs", std::max(1u, std::thread::hardware_concurrency()), 1, 256));
    if (!args.error.empty()) {
        std::fprintf(stderr, "leveltool tap check: %s\n", args.error.c_str());
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const TapLevelSetCheck result = replay ? checkWithReplays(dir, processes) : proveTapLevelDirectory(dir);
    std::printf("level  planes  walkers  blocked  depth  taps  limit  margin  verdict\n");
    for (const TapLevelVerdict& v : result.levels) {
        // Taps and margin mean something only for a solved level; the others show a dash in both
        // columns.
        const bool solved = v.status == TapSolveStatus::Solved;
        std::printf("%5d  %6d  %7d  %7d  %5d  %4s  %5d  %6s  %s\n", v.index, v.planes, v.pedestrians, v.blocked, v.depth,
                    solved ? std::to_string(v.taps).c_str() : "-", v.moves, solved ? std::to_string(v.margin).c_str() : "-",
                    v.ok() ? "ok" : ("FAILED: " + v.problem).c_str());
    }
    if (result.tutorial) {
        const TapTutorialVerdict& t = *result.tutorial;
        std::printf("tutorial: %d planes, limit %d: %s\n", t.planes, t.moves,
                    t.ok() ? cat("ok: without the helicopter ", t.without, "; with it ", tapMovesText(t.with),
                                 " (played in the game by tests/scripts/tap/helicopter_tutorial.hxs)")
                                 .c_str()
                           : ("FAILED: " + t.problem).c_str());
    }
    // The tutorial counts as one more level. With 50 levels, a tutorial and 2 failures the line
    // says 51 levels, 49 passed, 2 failed.
    const size_t checked = result.levels.size() + (result.tutorial ? 1 : 0);
    std::printf("%zu tap levels: %zu passed, %d failed; %.2f s\n", checked, checked - size_t(result.failures),
                result.failures, secondsSince(t0));
    // Both texts are used as the format itself, so neither may contain a bare percent sign.
    std::printf(result.replayedInGame ? "every level that passed the static proof was played as taps in the headless game\n"
                                      : "the solutions were not played in the game (--no-replay)\n");
    return result.failures == 0 ? 0 : 1;
}

} // namespace

// Verbs are matched exactly. An unknown or empty one falls through to the usage text and returns
// 2, the same status the commands give for bad options.
int runTapCommand(const std::string& verb, Args& args) {
    if (verb == "solve") return cmdSolve(args);
    if (verb == "check") return cmdCheck(args);
    if (verb == "generate") return cmdGenerate(args);
    if (verb == "generate-all") return cmdGenerateAll(args);
    std::fprintf(stderr,
                 "usage: leveltool tap COMMAND ...\n"
                 "  solve FILE [--lifts N]   fewest taps that win the level (N helicopter lifts allowed), and the taps\n"
                 "  generate --seed N [--curve I] [--columns C --rows R --planes P --markers M --turns PCT --uturns PCT\n"
                 "           --close PCT --pedestrians W --blocked B --depth D --margin S --rounds K] [--out FILE]\n"
                 "      blocked counts planes that cannot leave with the first tap; depth is the longest chain of planes\n"
                 "      waiting for one another; the limit is the planes + margin + the losing tap\n"
                 "  generate-all [--dir DIR] [--from I] [--to J] [--jobs N]   remake levels 8 to 49 from the curve\n"
                 "  check [DIR] [--jobs N] [--no-replay yes]\n"
                 "      prove levels 0 to 49 and the helicopter tutorial, each solution played as taps in the headless\n"
                 "      game unless --no-replay; non-zero exit on any failure\n");
    return 2;
}

} // namespace leveltool
