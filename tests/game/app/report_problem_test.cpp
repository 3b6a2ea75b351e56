// "Report a problem": the play kept so far is saved below the data directory, under a new name each
// time and byte for byte; a game that keeps no recording says so and writes nothing.
#include "app/report_problem.h"
#include "platform/services/play_recording.h"
#include "platform/services/settings_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FixedPlay : public engine::PlayRecording {
public:
    std::string script() const override { return "seed 3\nscreen 540 960\nlaunch\nframe 0.0166\n"; }
};

} // namespace

TEST(ReportProblem, SavesThePlayUnderANewNameInTheDataDirectory) {
    support::TempDir dir;
    engine::Engine engine;
    auto store = std::make_shared<engine::SettingsStore>(dir / "data");
    store->setInt("kept", 4);
    engine.setSettings(store);

    const app::ProblemReport none = app::reportProblem(engine);
    EXPECT_FALSE(none.saved);
    EXPECT_NE(none.message.find("no recording"), std::string::npos) << none.message;
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "reports"));

    engine.addSystem(std::make_unique<FixedPlay>());
    const app::ProblemReport first = app::reportProblem(engine);
    const app::ProblemReport second = app::reportProblem(engine);
    ASSERT_TRUE(first.saved && second.saved) << first.message << " / " << second.message;
    EXPECT_EQ(first.file.parent_path(), dir / "data" / "reports");
    EXPECT_NE(first.file, second.file) << "a second report must not overwrite the first";
    EXPECT_EQ(first.file.extension(), ".hxs");
    EXPECT_EQ(support::readFileBytes(second.file), FixedPlay().script());
    EXPECT_NE(first.message.find(first.file.string()), std::string::npos) << "the player is told where";
    EXPECT_EQ(store->entries().size(), 1u) << "nothing stored changes";
}
