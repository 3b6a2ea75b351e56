// Analytics progression events: a status (start, fail) and a text. The service is an engine system
// whose backend is replaceable: the offline one appends each event as one JSON line to a file in the
// player's data directory, the recording one (the default, as for the device) keeps them for tests.
#pragma once

#include "platform/core/engine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ProgressionStatus { Start, Fail };

// "start" or "fail": the words of the event files and of the runner's expect-event.
const char* progressionStatusName(ProgressionStatus status);

struct AnalyticsEvent {
    ProgressionStatus status;
    std::string text;
    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsBackend {
  public:
    virtual ~AnalyticsBackend() = default;
    virtual void send(const AnalyticsEvent& event) = 0;
};

// Keeps every event of the run in order.
class RecordingAnalytics : public AnalyticsBackend {
  public:
    void send(const AnalyticsEvent& event) override { events_.push_back(event); }
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    bool contains(ProgressionStatus status, std::string_view text) const;

  private:
    std::vector<AnalyticsEvent> events_;
};

// Appends {"status":...,"text":...,"time":UNIX_SECONDS} lines to DIRECTORY/analytics.jsonl, opening
// the file for each event (events are rare, and a crash then loses none). A file that cannot be
// written is reported once; play goes on and the event still reaches the log.
class FileAnalytics : public AnalyticsBackend {
  public:
    explicit FileAnalytics(std::filesystem::path directory);
    void send(const AnalyticsEvent& event) override;
    const std::filesystem::path& file() const { return file_; }

  private:
    std::filesystem::path file_;
    bool reportedFailure_ = false;
};

class Analytics : public System {
  public:
    Analytics() : backend_(std::make_unique<RecordingAnalytics>()) {}
    // Logs the event and hands it to the backend.
    void progressionEvent(ProgressionStatus status, std::string_view text);
    void setBackend(std::unique_ptr<AnalyticsBackend> backend) { backend_ = std::move(backend); }
    AnalyticsBackend& backend() { return *backend_; }
    // The recording backend, when that is the one in use.
    RecordingAnalytics* recording() { return dynamic_cast<RecordingAnalytics*>(backend_.get()); }

  private:
    std::unique_ptr<AnalyticsBackend> backend_;
};

// The analytics service of that engine, created with a recording backend on first use.
inline Analytics& analytics(Engine& engine) {
    return engine.system<Analytics>();
}

} // namespace engine
