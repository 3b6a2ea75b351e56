/*
 * Writes the play recording held in memory to a fresh file under the settings directory. The
 * result carries a message for the player on success and on failure alike, and the same outcome
 * goes to the log.
 */
#include "app/report_problem.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/play_recording.h"
#include "platform/services/settings_store.h"

#include <ctime>
#include <fstream>
#include <system_error>

namespace app {

namespace {

// UTC, so a change of the local clock for summer time cannot repeat or reorder names.
std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &parts);
    return buf;
}

} // namespace

ProblemReport reportProblem(engine::Engine& engine) {
    ProblemReport r;
    const engine::PlayRecording* play = engine.findSystem<engine::PlayRecording>();
    if (!play || !engine.hasSettings()) {
        r.message = "This build keeps no recording to report.";
        engine::log::warning("report a problem: no play recording is kept here");
        return r;
    }
    namespace fs = std::filesystem;
    const fs::path dir = engine.settings().directory() / "reports";
    std::error_code ec;
    // The error is not checked here: a directory that could not be made shows up as a failed write
    // below.
    fs::create_directories(dir, ec);
    const std::string base = "problem-" + stamp();
    fs::path file = dir / (base + ".hxs");
    // A second report within the same second gets the suffix -2, the next one -3.
    for (int n = 2; fs::exists(file, ec) && n < 1000; ++n) file = dir / (base + "-" + std::to_string(n) + ".hxs");
    const std::string script = play->script();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << script;
    // Closing flushes the buffer, so the test below also catches a write that fails only at the
    // end, such as on a full disk.
    out.close();
    if (!out) {
        r.message = "The report could not be saved in " + dir.string() + ".";
        engine::log::error("report a problem: cannot write " + file.string());
        return r;
    }
    r.saved = true;
    r.file = file;
    r.message = "Saved to " + file.string();
    engine::log::info("report a problem: saved the play to " + file.string());
    return r;
}

} // namespace app
