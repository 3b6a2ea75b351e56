/*
 * Passes each progression event to the log and then to a replaceable backend, one of which appends
 * it to a file as a line of JSON. A failed write costs only the file entry, as the event is logged
 * first.
 */
#include "platform/services/analytics.h"

#include "platform/core/json.h"
#include "platform/core/log.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>

namespace engine {

const char* progressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Fail:
        return "fail";
    }
    return "?";
}

bool RecordingAnalytics::contains(ProgressionStatus status, std::string_view text) const {
    return std::any_of(events_.begin(), events_.end(),
                       [&](const AnalyticsEvent& e) { return e.status == status && e.text == text; });
}

FileAnalytics::FileAnalytics(std::filesystem::path directory)
    : file_(std::move(directory) / "analytics.jsonl") {}

void FileAnalytics::send(const AnalyticsEvent& event) {
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    json::Value line(json::Object{{"status", progressionStatusName(event.status)},
                                  {"text", event.text},
                                  {"time", static_cast<double>(seconds)}});
    std::error_code ec;
    // The error code keeps this from throwing; if the directory is missing, the open below fails
    // and is handled there.
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (out) out << json::write(line) << '\n';
    // Forces buffered bytes out, so that a failed write shows in the check below, along with a
    // failed open.
    out.flush();
    if (!out) {
        // Warns once per run of failures: three failed sends give one warning, and a success
        // rearms it.
        if (!reportedFailure_)
            log::warning("analytics: cannot append to " + file_.string() + "; events go to the log only");
        reportedFailure_ = true;
        return;
    }
    reportedFailure_ = false;
}

void Analytics::progressionEvent(ProgressionStatus status, std::string_view text) {
    AnalyticsEvent event{status, std::string(text)};
    log::info(std::string("analytics: ") + progressionStatusName(status) + " " + json::quoted(text, 200));
    backend_->send(event);
}

} // namespace engine
