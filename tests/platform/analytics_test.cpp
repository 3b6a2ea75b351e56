// Analytics progression events: logged, recorded by default, appended as JSON lines offline.
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace engine;

TEST(Analytics, RecordsAndLogsEachEventByDefault) {
    Engine engine;
    log::Capture logs;
    analytics(engine).progressionEvent(ProgressionStatus::Start, "Hangarix Main Menu Started");
    analytics(engine).progressionEvent(ProgressionStatus::Fail, "Bayclog Level 3Failed");
    // No backend has been set, so getting a recorder here shows that recording is the default.
    RecordingAnalytics* rec = analytics(engine).recording();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->events(),
              (std::vector<AnalyticsEvent>{{ProgressionStatus::Start, "Hangarix Main Menu Started"},
                                           {ProgressionStatus::Fail, "Bayclog Level 3Failed"}}));
    EXPECT_TRUE(logs.contains("analytics: start \"Hangarix Main Menu Started\""));
}

TEST(Analytics, OfflineFileGetsOneJsonLinePerEventAcrossRuns) {
    support::TempDir dir;
    // A new engine on the same directory stands for starting the game again. The second run must
    // add to the file; if it overwrote it, only one line would be left.
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        analytics(engine).setBackend(std::make_unique<FileAnalytics>(dir / "data"));
        // The quotes and the newline have to be escaped in the file. A raw newline would split the
        // event over two lines, and neither would parse.
        analytics(engine).progressionEvent(ProgressionStatus::Start, "say \"hi\"\n");
    }
    // Read only after both engines are gone, so the file is not still in use by a backend.
    std::istringstream lines(support::readFileBytes(dir / "data" / "analytics.jsonl"));
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        auto parsed = json::parse(line);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(parsed.value->find("status")->asString(), "start");
        EXPECT_EQ(parsed.value->find("text")->asString(), "say \"hi\"\n");
        EXPECT_GT(parsed.value->find("time")->asNumber(), 0);
        ++n;
    }
    EXPECT_EQ(n, 2);
}

TEST(Analytics, AnUnwritableFileIsReportedOnceAndPlayGoesOn) {
    support::TempDir dir;
    // A regular file takes the place of the data directory, so nothing can be created below it and
    // each append fails.
    support::writeFileBytes(dir / "blocker", "a file where the directory should be");
    Engine engine;
    log::Capture logs;
    analytics(engine).setBackend(std::make_unique<FileAnalytics>(dir / "blocker"));
    for (int i = 0; i < 3; ++i)
        analytics(engine).progressionEvent(ProgressionStatus::Start, "x");
    // Three events fail to be written but give one complaint, while each of them still reaches the
    // log.
    EXPECT_EQ(logs.count("analytics: cannot append to"), 1u);
    EXPECT_EQ(logs.count("analytics: start \"x\""), 3u);
}
