// leveltool: solve, generate and check swipe-mode levels.
#include "content/swipe_generator.h"
#include "content/swipe_level.h"
#include "content/swipe_solver.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace content;

namespace {

struct Args {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    std::string error;

    bool has(const std::string& name) const { return options.count(name) != 0; }
    long number(const std::string& name, long fallback, long low, long high) {
        auto it = options.find(name);
        if (it == options.end()) return fallback;
        char* end = nullptr;
        const long v = std::strtol(it->second.c_str(), &end, 10);
        if (it->second.empty() || *end != '\0' || v < low || v > high) {
            if (error.empty())
                error = "--" + name + " takes a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not '" + it->second + "'";
            return fallback;
        }
        return v;
    }
};

Args parseArgs(int argc, char** argv, int first) {
    Args args;
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--", 0) == 0) {
            if (i + 1 >= argc) {
                args.error = a + " needs a value";
                break;
            }
            args.options[a.substr(2)] = argv[++i];
        } else {
            args.positional.push_back(a);
        }
    }
    return args;
}

std::string movesText(const std::vector<SwipeMove>& moves) {
    std::string out;
    for (const SwipeMove& m : moves) {
        if (!out.empty()) out += ' ';
        out += std::to_string(m.piece) + (m.direction == SwipeDirection::Forward ? "F" : "B");
    }
    return out;
}

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

int cmdGenerate(Args& args) {
    GenerateOptions o;
    o.seed = static_cast<uint64_t>(args.number("seed", 1, 0, 1L << 40));
    o.index = static_cast<int>(args.number("index", 0, 0, swipe_limits::kLevelCount - 1));
    o.columns = static_cast<int>(args.number("columns", o.columns, swipe_limits::kMinColumns, swipe_limits::kMaxColumns));
    o.rows = static_cast<int>(args.number("rows", o.rows, swipe_limits::kMinRows, swipe_limits::kMaxRows));
    o.pieces = static_cast<int>(args.number("pieces", o.pieces, 1, swipe_limits::kMaxPieces));
    o.obstacles = static_cast<int>(args.number("obstacles", 0, 0, swipe_limits::kMaxBlockers));
    o.hurdles = static_cast<int>(args.number("hurdles", 0, 0, swipe_limits::kMaxBlockers));
    o.pedestrians = static_cast<int>(args.number("pedestrians", 0, 0, swipe_limits::kMaxPedestrians));
    o.minSwipes = static_cast<int>(args.number("min-swipes", 0, 0, 200));
    o.maxSwipes = static_cast<int>(args.number("max-swipes", 0, 0, 200));
    o.depth = static_cast<int>(args.number("depth", 0, 0, 200));
    o.blocked = static_cast<int>(args.number("blocked", 0, 0, swipe_limits::kMaxPieces));
    o.longPercent = static_cast<int>(args.number("long", o.longPercent, 0, 100));
    o.rounds = static_cast<int>(args.number("rounds", o.rounds, 1, 1000000));
    o.nodeLimit = static_cast<size_t>(args.number("nodes", static_cast<long>(o.nodeLimit), 1000, 100000000));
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
    std::fprintf(stderr, "pieces %zu, minimum %zu swipes, depth %d, blocked %d, changes %d, %.2f s\n  %s\n",
                 g.level.pieces.size(), g.solution.size(), g.depth, g.blocked, g.rounds, secondsSince(t0),
                 movesText(g.solution).c_str());
    const std::string text = writeSwipeLevel(g.level);
    if (args.has("out")) {
        std::ofstream f(args.options["out"], std::ios::binary);
        f << text;
        if (!f) {
            std::fprintf(stderr, "leveltool generate: cannot write %s\n", args.options["out"].c_str());
            return 1;
        }
    } else {
        std::fputs(text.c_str(), stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    Args args = parseArgs(argc, argv, 2);
    if (command == "generate") return cmdGenerate(args);
    std::fprintf(stderr, "usage: leveltool solve FILE | generate --seed N --index I [...] | generate-all | check DIR\n");
    return 2;
}
