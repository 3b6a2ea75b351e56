// The window front end, measured as separate processes on the display in DISPLAY (./run bench starts
// a virtual one): time from process start to the first drawn frame, for the game beside an empty
// SDL2 window with an OpenGL context, and the frame time of the busiest swipe level drawn by Mesa's
// software renderer, with the share of it spent collecting the frame. Skipped without a display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

bool haveDisplay(benchmark::State& state) {
    const char* d = std::getenv("DISPLAY");
    if (d && *d) return true;
    state.SkipWithError("no display: run ./run bench, which starts a virtual one, or set DISPLAY");
    return false;
}

// Runs the command and returns the seconds until it printed `marker`, or -1; `line` gets that line.
double secondsUntil(const std::string& command, const std::string& marker, std::string& line) {
    auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return -1;
    char buf[512];
    double found = -1;
    while (std::fgets(buf, sizeof buf, pipe)) {
        if (found < 0 && std::string(buf).find(marker) != std::string::npos) {
            found = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            line = buf;
        }
    }
    int status = pclose(pipe);
    return status == 0 ? found : -1;
}

std::string storeDir() {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hangarix-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

void startUp(benchmark::State& state, const std::string& command) {
    if (!haveDisplay(state)) return;
    std::string line;
    for (auto _ : state) {
        double s = secondsUntil(command, "first frame drawn", line);
        if (s < 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
        state.SetIterationTime(s);
    }
}

void BM_StartToFirstFrame_EmptySdlGlWindow(benchmark::State& state) { startUp(state, HX_EMPTYWINDOW_BINARY); }

void BM_StartToFirstFrame_Game(benchmark::State& state) {
    startUp(state, std::string(HX_GAME_BINARY) + " --bench-frames 1 --seed 1 --store-dir " + storeDir());
}

// Mean frame time over 240 frames drawn as fast as the software renderer can.
void BM_BusiestSwipeLevelFrame_Llvmpipe(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    const std::string command = std::string("LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe ") + HX_LEVELVIEW_BINARY +
                                " --busiest --bench-frames 240 --store-dir " + storeDir();
    for (auto _ : state) {
        std::string line;
        if (secondsUntil(command, "mean-ms", line) < 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
        double mean = 0, p95 = 0, collect = -1;
        if (std::sscanf(line.c_str() + line.find("mean-ms"), "mean-ms %lf p50-ms %*f p95-ms %lf", &mean, &p95) != 2) {
            state.SkipWithError(("no timing in: " + line).c_str());
            return;
        }
        state.SetIterationTime(mean / 1000.0);
        state.counters["p95_ms"] = p95;
        // The main thread's time spent taking the scene and the interface from the world.
        if (size_t at = line.find("collect-ms"); at != std::string::npos &&
                                                 std::sscanf(line.c_str() + at, "collect-ms %lf", &collect) == 1)
            state.counters["collect_share"] = mean > 0 ? collect / mean : 0.0;
    }
}

} // namespace

BENCHMARK(BM_StartToFirstFrame_EmptySdlGlWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToFirstFrame_Game)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BusiestSwipeLevelFrame_Llvmpipe)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
