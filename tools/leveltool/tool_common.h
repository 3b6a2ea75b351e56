// Small helpers both halves of the level tool use: timing, writing a file, and making levels side by
// side on threads.
#pragma once

#include <atomic>
#include <chrono>
#include <fstream>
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

} // namespace leveltool
