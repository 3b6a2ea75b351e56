// The command line of the level tool: words, and options written --name value.
#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace leveltool {

// Splits a command line into plain words and --name value pairs, and turns option texts into
// numbers when asked. parseArgs and number leave the trouble they find in error instead of
// stopping, so a caller reads its options first and tests error before it acts.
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
        // strtol turns an empty text into 0 with nothing left over, hence the separate test for
        // it; in "12x" it stops at the x, which *end shows.
        if (it->second.empty() || *end != '\0' || v < low || v > high) {
            if (error.empty())
                error = "--" + name + " takes a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not '" + it->second + "'";
            return fallback;
        }
        return v;
    }
};

inline Args parseArgs(int argc, char** argv, int first) {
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

} // namespace leveltool
