/*
 * Times a settings store in three ways: looking up integers, flushing after a change, and opening
 * a directory that was filled beforehand. All three fill it with the same keys. The two that use a
 * directory declare it before the store, so the store is destroyed first and the directory removed
 * after it.
 */
#include "platform/core/log.h"
#include "platform/services/settings_store.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int keyCount = 200;

std::vector<std::string> makeKeys() {
    std::vector<std::string> keys;
    // The factor spreads the suffixes, from 0 and 7919 up to 1575881, so the keys differ in length
    // too.
    for (int i = 0; i < keyCount; ++i)
        keys.push_back("StoredSettingKey" + std::to_string(i * 7919));
    return keys;
}

void fill(engine::SettingsStore& store, const std::vector<std::string>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        store.setInt(keys[i], static_cast<std::int32_t>(i * 31));
    store.setString("name", "Player One");
}

// A directory under the system's temporary one, removed at the end of the benchmark.
struct BenchDir {
    std::filesystem::path path;
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hangarix-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable string. If it fails, path
        // stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~BenchDir() {
        // The overload taking an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

static void BM_SettingsGetInt(benchmark::State& state) {
    const std::vector<std::string> keys = makeKeys();
    // Made before the loop so no string is built while timing; they point into keys, which must
    // stay unchanged.
    std::vector<std::string_view> views(keys.begin(), keys.end());
    engine::SettingsStore store;
    fill(store, keys);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt(views[i]));
        i = i + 1 == views.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsGetInt);

static void BM_SettingsFlush200Keys(benchmark::State& state) {
    BenchDir dir;
    engine::log::Capture quiet;
    engine::SettingsStore store(dir.path);
    fill(store, makeKeys());
    std::int32_t n = 0;
    for (auto _ : state) {
        // A new value each time, so every flush follows a real change.
        store.setInt("counter", ++n);
        if (!store.flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_SettingsFlush200Keys)->Unit(benchmark::kMillisecond);

static void BM_SettingsOpen200Keys(benchmark::State& state) {
    BenchDir dir;
    engine::log::Capture quiet;
    {
        // The block ends this store's life before the timed ones open the directory.
        engine::SettingsStore store(dir.path);
        fill(store, makeKeys());
        store.flush();
    }
    for (auto _ : state) {
        engine::SettingsStore store(dir.path);
        // No "counter" was stored here, so this looks up an absent key.
        benchmark::DoNotOptimize(store.getInt("counter"));
    }
}
BENCHMARK(BM_SettingsOpen200Keys)->Unit(benchmark::kMicrosecond);
