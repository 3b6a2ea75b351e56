// leveltool: solve, generate and check swipe-mode levels.
#include "content/swipe_game_replay.h"
#include "difficulty_curve.h"
#include "levels/swipe/best_swipes.h"
#include "levels/swipe/generator.h"
#include "levels/swipe/level.h"
#include "levels/swipe/level_check.h"
#include "levels/swipe/solver.h"
#include "levels/text.h"
#include "replay_processes.h"
#include "args.h"
#include "tap_commands.h"
#include "tool_common.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

using namespace content;

#ifndef HX_SOURCE_ASSETS
// Runs one command per call: it solves, generates or proves swipe levels, or hands over to the tap
// commands. main parses the words once and passes the same Args to the chosen command, which
// collects its options and tests args.error before the real work. Generation takes options and
// seed from the level index and try number, while checking joins the solver's proof, a replay in
// the headless game and the table of fewest swipes into one result. For the swipe commands exit
// code 2 means a bad command line, 1 a failed job and 0 success.
#define HX_SOURCE_ASSETS "assets"
#endif

using leveltool::Args;
using leveltool::parseArgs;
using leveltool::secondsSince;
using leveltool::writeText;

namespace {

// The short form of a solution on one line: piece 3 forward and then piece 0 backward become "3F
// 0B", and no moves give an empty text.
std::string movesText(const std::vector<SwipeMove>& moves) {
    std::string out;
    for (const SwipeMove& m : moves) {
        if (!out.empty()) out += ' ';
        out += std::to_string(m.piece) + (m.direction == SwipeDirection::Forward ? "F" : "B");
    }
    return out;
}

// Builds the options in two layers, the defaults or the curve first and the named options over
// them. The index comes before the rest because the curve is chosen by it.
int cmdGenerate(Args& args) {
    GenerateOptions o;
    o.index = static_cast<int>(args.number("index", 0, 0, swipe_limits::kLevelCount - 1));
    // --curve yes starts from the options the shipped set uses for this index.
    if (args.has("curve") && o.index >= leveltool::kFirstGeneratedLevel) o = leveltool::curveOptions(o.index);
    // The single options are read after the curve because curveOptions replaces the whole struct.
    // Each passes the current field as its fallback, so `--index 40 --curve yes --pieces 20`
    // changes only the piece count. The seed is the exception: without --seed it is 1, not a value
    // from curveSeed.
    o.seed = static_cast<uint64_t>(args.number("seed", 1, 0, 1L << 40));
    o.columns = static_cast<int>(args.number("columns", o.columns, swipe_limits::kMinColumns, swipe_limits::kMaxColumns));
    o.rows = static_cast<int>(args.number("rows", o.rows, swipe_limits::kMinRows, swipe_limits::kMaxRows));
    o.pieces = static_cast<int>(args.number("pieces", o.pieces, 1, swipe_limits::kMaxPieces));
    o.obstacles = static_cast<int>(args.number("obstacles", o.obstacles, 0, swipe_limits::kMaxBlockers));
    o.hurdles = static_cast<int>(args.number("hurdles", o.hurdles, 0, swipe_limits::kMaxBlockers));
    o.pedestrians = static_cast<int>(args.number("pedestrians", o.pedestrians, 0, swipe_limits::kMaxPedestrians));
    o.minSwipes = static_cast<int>(args.number("min-swipes", o.minSwipes, 0, 200));
    o.maxSwipes = static_cast<int>(args.number("max-swipes", o.maxSwipes, 0, 200));
    o.depth = static_cast<int>(args.number("depth", o.depth, 0, 200));
    o.blocked = static_cast<int>(args.number("blocked", o.blocked, 0, swipe_limits::kMaxPieces));
    o.longPercent = static_cast<int>(args.number("long", o.longPercent, 0, 100));
    o.rounds = static_cast<int>(args.number("rounds", o.rounds, 1, 1000000));
    o.nodeLimit = static_cast<size_t>(args.number("nodes", static_cast<long>(o.nodeLimit), 1000, 100000000));
    // One test serves all the numbers above, since a rejected value leaves its fallback in place
    // and the first message in error.
    if (!args.error.empty()) {
        std::fprintf(stderr, "leveltool generate: %s\n", args.error.c_str());
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    GeneratedLevel g = generateSwipeLevel(o);
    if (!g.ok) {
        std::fprintf(stderr, "leveltool generate: no level after %d changes: %s\n", g.rounds, g.problem.c_str());
        return 1;
    }
    // The figures go to standard error so that standard output carries the level text alone and
    // can be redirected into a file.
    std::fprintf(stderr, "pieces %zu, minimum %zu swipes, depth %d, blocked %d, changes %d, %.2f s\n  %s\n",
                 g.level.pieces.size(), g.solution.size(), g.depth, g.blocked, g.rounds, secondsSince(t0),
                 movesText(g.solution).c_str());
    const std::string text = writeSwipeLevel(g.level);
    if (args.has("out")) {
        std::ofstream f(args.options["out"], std::ios::binary);
        f << text;
        // A stream that could not be opened stays failed through the write, so this test covers a
        // bad path as well.
        if (!f) {
            std::fprintf(stderr, "leveltool generate: cannot write %s\n", args.options["out"].c_str());
            return 1;
        }
    } else {
        std::fputs(text.c_str(), stdout);
    }
    return 0;
}

std::string describeMove(const SwipeMove& m) {
    return "piece " + std::to_string(m.piece) + (m.direction == SwipeDirection::Forward ? " forward" : " backward");
}

// A bad --nodes leaves the default limit here and a message in args.error, so callers must test
// the error after this call, as solve and check do.
SolveLimits solveLimits(Args& args) {
    SolveLimits limits;
    limits.maxNodes = static_cast<size_t>(args.number("nodes", static_cast<long>(limits.maxNodes), 1000, 200000000));
    return limits;
}

int cmdSolve(Args& args) {
    if (args.positional.size() != 1) {
        std::fprintf(stderr, "usage: leveltool solve FILE [--nodes N]\n");
        return 2;
    }
    const SolveLimits limits = solveLimits(args);
    if (!args.error.empty()) {
        std::fprintf(stderr, "leveltool solve: %s\n", args.error.c_str());
        return 2;
    }
    const SwipeLevelLoad load = loadSwipeLevelFile(args.positional[0]);
    if (!load.ok()) {
        std::fprintf(stderr, "%s\n", load.error.c_str());
        return 1;
    }
    // The clock starts after the file is loaded, so the printed time is the search alone.
    const auto t0 = std::chrono::steady_clock::now();
    const SolveResult r = solveSwipeLevel(*load.level, limits);
    const double seconds = secondsSince(t0);
    std::printf("%s: %zu pieces, %s, %zu states stored, %zu expanded, %.3f ms\n", args.positional[0].c_str(),
                load.level->pieces.size(), solveStatusName(r.status), r.nodes, r.expanded, seconds * 1000);
    // Any status but Solved ends with exit code 1, but only after the line above has shown how
    // many states the search went through.
    if (r.status != SolveStatus::Solved) return 1;
    std::printf("minimum swipes: %zu, depth %d, %d pieces blocked at the start\n", r.moves.size(),
                removalDepth(*load.level, r.moves), blockedAtStart(*load.level));
    for (size_t i = 0; i < r.moves.size(); ++i) std::printf("%3zu. %s\n", i + 1, describeMove(r.moves[i]).c_str());
    return 0;
}

std::string levelDirectory(Args& args) {
    return args.has("dir") ? args.options["dir"] : std::string(HX_SOURCE_ASSETS) + "/levels/swipe";
}

// Remakes a range of the generated levels; the number of levels that failed decides the exit code.
int cmdGenerateAll(Args& args) {
    const std::string dir = levelDirectory(args);
    // The lowest value allowed is the first generated level, so the levels before it cannot be
    // named for remaking.
    const int from = static_cast<int>(args.number("from", leveltool::kFirstGeneratedLevel,
                                                  leveltool::kFirstGeneratedLevel, swipe_limits::kLevelCount - 1));
    // `from` is the lower bound here, which rules out an empty range: --from 50 --to 40 is
    // refused.
    const int to = static_cast<int>(args.number("to", swipe_limits::kLevelCount - 1, from, swipe_limits::kLevelCount - 1));
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    const int jobs = static_cast<int>(args.number("jobs", std::max(1u, std::thread::hardware_concurrency()), 1, 256));
    if (!args.error.empty()) {
        std::fprintf(stderr, "leveltool generate-all: %s\n", args.error.c_str());
        return 2;
    }
    // Sixty tries in a row span 59 * 7919 = 467221 seeds, less than the 1000003 by which curveSeed
    // moves on per level, so neighbouring levels draw from separate ranges.
    constexpr int kAttempts = 60;
    const int failures = leveltool::generateLevelSet(
        dir, from, to, jobs, kAttempts,
        [](int index, int attempt) {
            // Every try at a level has the same options and differs in its seed alone. The
            // function captures nothing, so calls share no state through it.
            content::GenerateOptions o = leveltool::curveOptions(index);
            o.seed = leveltool::curveSeed(index, attempt);
            return generateSwipeLevel(o);
        },
        [](const std::string& path) {
            SwipeLevelLoad load = loadSwipeLevelFile(path);
            return load.ok() ? std::optional<SwipeLevel>(*load.level) : std::nullopt;
        },
        sameLayout, swipeLevelFileName, writeSwipeLevel,
        [](int index, const GeneratedLevel& g, int attempt) {
            const SwipeLevel& l = g.level;
            std::printf("%3d  %dx%-2d pieces %2zu  swipes %2zu  depth %2d  blocked %2d  obstacles %zu  hurdles %zu  "
                        "pedestrians %zu  try %d\n",
                        index, l.columns, l.rows, l.pieces.size(), g.solution.size(), g.depth, g.blocked,
                        l.obstacles.size(), l.hurdles.size(), l.pedestrians.size(), attempt);
        });
    std::printf("generated levels %d to %d into %s, %d failed\n", from, to, dir.c_str(), failures);
    return failures == 0 ? 0 : 1;
}

// The last proof: the game itself, headless, reads the level files from `dir` (mounted over its own
// levels, the rest of the assets being the real ones) and is played the solution as swipes.
GameReplay headlessGameReplay(const std::string& dir) {
    GameReplayOptions options;
    options.assets = HX_SOURCE_ASSETS;
    options.levels = dir;
    return gameReplay(std::move(options));
}

// The static proof of every level first; the solutions of the levels that pass it are kept and played
// in the game afterwards, `processes` at a time.
LevelSetCheck checkWithReplays(const std::string& dir, const SolveLimits& limits, int processes, int count) {
    const GameReplay replay = headlessGameReplay(dir);
    // With one process the replay itself is the callback. Otherwise the callback below only
    // collects jobs, and the games run after the static check has returned.
    if (processes <= 1) return checkLevelDirectory(dir, limits, replay, count);
    std::vector<leveltool::ReplayJob> jobs;
    LevelSetCheck result =
        checkLevelDirectory(dir, limits, [&jobs](int index, const SwipeLevel& level, std::span<const SwipeMove> moves) {
            // The moves are copied into the job because a span does not own them and the job is
            // used after this callback has ended.
            jobs.push_back({index, level, {moves.begin(), moves.end()}});
            return std::optional<std::string>();
        }, count);
    const std::vector<std::optional<std::string>> outcomes = leveltool::replayInProcesses(jobs, replay, processes);
    for (size_t j = 0; j < jobs.size(); ++j) {
        if (!outcomes[j]) continue;
        // Jobs exist only for levels that passed the static proof, so j is not the level's index:
        // if level 3 failed, jobs[3] belongs to a later level. The lookup relies on levels being
        // stored by index from 0.
        LevelVerdict& v = result.levels[size_t(jobs[j].index)];
        const std::string found = cat("in the game: ", *outcomes[j]);
        // failures counts levels, not problems, so it grows only when the verdict was still good;
        // that has to be asked before the problem text is set.
        if (v.ok()) {
            ++result.failures;
            v.problem = found;
        } else {
            v.problem = cat(v.problem, "; ", found);
        }
    }
    return result;
}

// The table of fewest swipes beside the levels (the game's stars count against it): written from
// the solver's minimums with --write-best, else proved equal to them when it is there.
int checkBestSwipes(const std::string& dir, const LevelSetCheck& result, bool write) {
    const std::filesystem::path file = std::filesystem::path(dir) / kBestSwipesFileName;
    std::vector<int> minimums;
    // 0 stands for a level without a proven minimum. It keeps the list aligned with the level
    // indexes and is what the write branch looks for.
    for (const LevelVerdict& v : result.levels) minimums.push_back(v.status == SolveStatus::Solved ? v.minSwipes : 0);
    if (write) {
        // One unproven level stops the whole write, so an existing table stays as it was.
        if (std::find(minimums.begin(), minimums.end(), 0) != minimums.end()) {
            std::fprintf(stderr, "leveltool check: %s not written: a level has no proven minimum\n", file.string().c_str());
            return 1;
        }
        std::ofstream(file) << writeBestSwipes(minimums);
        std::printf("wrote %s\n", file.string().c_str());
        return 0;
    }
    // A missing table is no failure, so a folder without one can still pass the check.
    if (!std::filesystem::exists(file)) {
        std::printf("no %s: the game shows no stars for these levels\n", kBestSwipesFileName);
        return 0;
    }
    const BestSwipesLoad table = loadBestSwipes(file.string());
    if (!table.ok()) {
        std::printf("FAILED: %s\n", table.error.c_str());
        return 1;
    }
    int failures = 0;
    if (table.best.size() != minimums.size()) {
        std::printf("FAILED: %s lists %zu levels, the folder holds %zu\n", file.string().c_str(), table.best.size(),
                    minimums.size());
        ++failures;
    }
    // Only the part both lists share is compared. A table of 200 entries against 50 minimums
    // counts one failure for its length, and its first 50 entries are still checked.
    for (size_t i = 0; i < std::min(table.best.size(), minimums.size()); ++i)
        if (table.best[i] != minimums[i]) {
            std::printf("FAILED: %s: level %zu is listed at %d swipes, the solver's minimum is %d\n",
                        file.string().c_str(), i, table.best[i], minimums[i]);
            ++failures;
        }
    if (failures == 0) std::printf("%s matches the proven minimums\n", kBestSwipesFileName);
    return failures;
}

// Proves a folder of levels, prints one row for each and then checks the table of fewest swipes. A
// folder given as a plain word takes precedence over --dir.
int cmdCheck(Args& args) {
    const std::string dir = args.positional.empty() ? levelDirectory(args) : args.positional[0];
    const SolveLimits limits = solveLimits(args);
    // Only the presence of the option counts, but parseArgs demands a value after every name,
    // hence `--no-replay yes`.
    const bool replay = !args.has("no-replay");
    const int processes =
        static_cast<int>(args.number("jobs", std::max(1u, std::thread::hardware_concurrency()), 1, 256));
    const int count = static_cast<int>(args.number("count", swipe_limits::kLevelCount, 1, swipe_limits::kLevelCount));
    if (!args.error.empty()) {
        std::fprintf(stderr, "leveltool check: %s\n", args.error.c_str());
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const LevelSetCheck result =
        replay ? checkWithReplays(dir, limits, processes, count) : checkLevelDirectory(dir, limits, {}, count);
    std::printf("level  pieces  minimum  depth  budget  verdict\n");
    int bosses = 0, bossesWithin = 0;
    for (const LevelVerdict& v : result.levels) {
        std::string budget = "-";
        std::string verdict = v.ok() ? "ok" : "FAILED: " + v.problem;
        if (v.budget) {
            ++bosses;
            bossesWithin += v.ok();
            budget = std::to_string(*v.budget);
            // The margin is what a boss level leaves to spare: with 21 usable swipes and a minimum
            // of 17 it is 4.
            if (v.ok())
                verdict += " (boss: " + std::to_string(usableSwipes(*v.budget)) + " usable, margin " +
                           std::to_string(usableSwipes(*v.budget) - v.minSwipes) + ")";
        }
        // The minimum depends on the solver's status, not on the verdict, so a level that was
        // solved but failed for another reason still shows its number.
        const std::string minimum = v.status == SolveStatus::Solved ? std::to_string(v.minSwipes) : "-";
        std::printf("%5d  %6d  %7s  %5d  %6s  %s\n", v.index, v.pieces, minimum.c_str(), v.depth, budget.c_str(),
                    verdict.c_str());
    }
    std::printf("%zu levels: %zu passed, %d failed; boss levels within budget: %d of %d; %.2f s\n",
                result.levels.size(), result.levels.size() - static_cast<size_t>(result.failures), result.failures,
                bossesWithin, bosses, secondsSince(t0));
    std::printf(result.replayedInGame ? "every level that passed the static proof was played as swipes in the headless game\n"
                                      : "the solutions were not played in the game (--no-replay)\n");
    // This runs even when levels have failed, so one call reports both kinds of trouble, and
    // either one makes the exit code 1.
    const int tableFailures = checkBestSwipes(dir, result, args.has("write-best"));
    return result.failures == 0 && tableFailures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    // Parsing starts at 2, after the program name and the command; with fewer words the loop does
    // not run and Args stays empty.
    Args args = parseArgs(argc, argv, 2);
    if (!args.error.empty() && command != "") {
        std::fprintf(stderr, "leveltool %s: %s\n", command.c_str(), args.error.c_str());
        return 2;
    }
    if (command == "tap") {
        // The verb is a copy, so it outlives the erase below, which leaves the tap command only
        // its own words: `tap solve x` passes "solve" and the single word x.
        const std::string verb = args.positional.empty() ? "" : args.positional.front();
        if (!args.positional.empty()) args.positional.erase(args.positional.begin());
        return leveltool::runTapCommand(verb, args);
    }
    if (command == "solve") return cmdSolve(args);
    if (command == "generate") return cmdGenerate(args);
    if (command == "generate-all") return cmdGenerateAll(args);
    if (command == "check") return cmdCheck(args);
    // Reached with no command or an unknown one.
    std::fprintf(stderr,
                 "usage: leveltool COMMAND ...  (swipe levels; `leveltool tap` for the tap levels' commands)\n"
                 "  solve FILE [--nodes N]          fewest swipes that clear the level, and the swipes\n"
                 "  generate --seed N --index I [--columns C --rows R --pieces P --obstacles O --hurdles H\n"
                 "           --pedestrians W --min-swipes S --max-swipes M --blocked B --depth D --long PCT\n"
                 "           --rounds K --nodes N] [--out FILE]\n"
                 "      min-swipes above the piece count plants rings that cost one extra swipe each;\n"
                 "      depth is the longest chain of pieces waiting on one another; blocked counts pieces\n"
                 "      that cannot leave with the first swipe\n"
                 "  generate-all [--dir DIR] [--from I] [--to J] [--jobs N]   remake levels 12 to 199\n"
                 "  check [DIR] [--count N] [--nodes N] [--jobs N] [--no-replay yes] [--write-best yes]\n"
                 "      prove levels 0 to N - 1 (200 unless told), each solution played as swipes in the headless game (N levels\n"
                 "      side by side, one process each) unless --no-replay; non-zero exit on any failure;\n"
                 "      DIR/best_swipes.json (the fewest swipes of each level) must match the solver, or is\n"
                 "      written from it with --write-best\n");
    return 2;
}
