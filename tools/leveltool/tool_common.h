// Small helpers both halves of the level tool use: timing, writing a file, and making levels side by
// side on threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace leveltool {

inline double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

inline bool writeText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    return static_cast<bool>(f);
}

// Calls make(index) for every index from `from` to `to` on `jobs` threads; each index once.
template <class Make>
void forEachIndexOnThreads(int from, int to, int jobs, Make&& make) {
    std::atomic<int> next{from};
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (int index = next++; index <= to; index = next++) make(index);
        });
    for (std::thread& w : workers) w.join();
}

// Makes the levels `from` to `to` into `dir` for either mode and returns how many failed. Each level
// is made on its own from its index and try number, so the set does not depend on the number of jobs;
// a level alike to an earlier one (those before `from` are read from `dir`) moves on to its next try.
// generate(index, attempt) gives a result with ok, problem and level; load(path) an optional level;
// alike(a, b) compares layouts; fileName(index), write(level) and describe(index, result, attempt)
// name, write and report a level.
template <class Generate, class Load, class Alike, class FileName, class Write, class Describe>
int generateLevelSet(const std::string& dir, int from, int to, int jobs, int attempts, Generate generate, Load load,
                     Alike alike, FileName fileName, Write write, Describe describe) {
    using Result = decltype(generate(0, 0));
    using Level = decltype(Result{}.level);
    struct Made {
        Result result;
        int attempt = -1;
    };
    auto makeFrom = [&](int index, int firstAttempt) {
        Made m;
        for (int a = firstAttempt; a < attempts; ++a) {
            Result r = generate(index, a);
            if (r.ok) {
                m.result = std::move(r);
                m.attempt = a;
                return m;
            }
            m.result.problem = r.problem;
        }
        return m;
    };
    std::vector<Made> made(static_cast<size_t>(to + 1));
    forEachIndexOnThreads(from, to, jobs, [&](int index) { made[static_cast<size_t>(index)] = makeFrom(index, 0); });

    std::vector<Level> earlier;
    for (int index = 0; index < from; ++index)
        if (std::optional<Level> level = load(dir + "/" + fileName(index))) earlier.push_back(std::move(*level));
    int failures = 0;
    for (int index = from; index <= to; ++index) {
        Made& m = made[static_cast<size_t>(index)];
        auto seenBefore = [&] {
            return std::any_of(earlier.begin(), earlier.end(), [&](const Level& e) { return alike(e, m.result.level); });
        };
        while (m.attempt >= 0 && seenBefore()) m = makeFrom(index, m.attempt + 1);
        if (m.attempt < 0) {
            std::printf("%3d  FAILED: %s\n", index, m.result.problem.c_str());
            ++failures;
            continue;
        }
        earlier.push_back(m.result.level);
        const std::string path = dir + "/" + fileName(index);
        if (!writeText(path, write(m.result.level))) {
            std::printf("%3d  FAILED: cannot write %s\n", index, path.c_str());
            ++failures;
            continue;
        }
        describe(index, m.result, m.attempt);
    }
    return failures;
}

} // namespace leveltool
