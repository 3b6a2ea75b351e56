// The headless runner playing a swipe level for 600 seconds of game time (36,000 frames at 60 fps),
// as a separate process: its speed as a multiple of real time. The busiest level, and level 1 beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Reports the child process's wall time as manual time, which keeps clearing the store out of the
// result.
void play(benchmark::State& state, int levelIndex) {
    // The process id keeps benchmark runs going on at the same time out of each other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hangarix-play-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path script = dir / "play.hxs";
    {
        // The block closes the stream, so the script is fully written before the child reads it.
        std::ofstream out(script);
        out << "store IsFirstTime 1\nstore CurrentLevel " << levelIndex << "\nlaunch GamePlay\nseconds 600\n";
    }
    const std::string command = std::string(HX_GAME_BINARY) + " --headless --script " + script.string() +
                                " --store-dir " + (dir / "store").string() + " >/dev/null 2>&1";
    double total = 0;
    for (auto _ : state) {
        // Each run starts without a store, so nothing an earlier run saved there carries over.
        std::filesystem::remove_all(dir / "store");
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    // Three runs taking 9 seconds together give 600 * 3 / 9 = 200 times real time. With no
    // finished run the total is 0 and the counter is left out.
    if (total > 0) state.counters["x_realtime"] = 600.0 * double(state.iterations()) / total;
    std::filesystem::remove_all(dir);
}

void BM_HeadlessPlay600s_BusiestLevel(benchmark::State& state) { play(state, 49); }
// The index counts from zero, so 0 is level 1.
void BM_HeadlessPlay600s_Level1(benchmark::State& state) { play(state, 0); }
BENCHMARK(BM_HeadlessPlay600s_BusiestLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HeadlessPlay600s_Level1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
