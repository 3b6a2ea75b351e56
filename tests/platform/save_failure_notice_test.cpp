// The notice of a failed save: drawn on top of the screen the first time a flush fails, gone after a few
// seconds, kept across a scene change, and not shown again for later failures.
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/save_failure_notice.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

bool noticeDrawnLast(Engine& e) {
    std::vector<ui::DrawItem> items = ui::buildDrawList(e.world(), e.screenSize());
    return !items.empty() && items.back().text && items.back().text->text == ui::SaveFailureNotice::message;
}

} // namespace

TEST(SaveFailureNotice, ShowsOnceOnTopWhenAFlushFails) {
    log::Capture quiet;
    support::TempDir dir;
    std::ofstream(dir / "file") << "x";
    Engine e;
    // The store's directory cannot be made: its parent is a file, as a broken disk fails a save.
    e.setSettings(std::make_shared<SettingsStore>(dir / "file" / "store"));
    e.scenes().addScene("Screen", [](Engine& en) {
        Object& canvas = en.world().createObject("Canvas");
        canvas.addComponent<ui::Canvas>().sortOrder = 100;
        Object& cover = en.world().createObject("Cover", &canvas.transform());
        cover.addComponent<ui::RectTransform>().stretchToParent();
        cover.addComponent<ui::Image>();
    });
    e.scenes().loadNow(0);
    e.system<ui::SaveFailureNotice>();
    const float frame = 1.0f / 60.0f;
    e.frame(frame);
    EXPECT_EQ(e.world().find("SaveFailureNotice"), nullptr) << "nothing failed yet";

    e.settings().setInt("CurrentLevel", 4);
    EXPECT_FALSE(e.settings().flush());
    e.frame(frame);
    ASSERT_NE(e.world().find("SaveFailureNotice"), nullptr);
    EXPECT_TRUE(noticeDrawnLast(e));

    e.scenes().loadNow(0);
    e.frame(frame);
    EXPECT_TRUE(noticeDrawnLast(e)) << "it stays through a scene change";

    for (int i = 0; i < int(ui::SaveFailureNotice::shownSeconds * 60) + 2; ++i) e.frame(frame);
    EXPECT_EQ(e.world().find("SaveFailureNotice"), nullptr);

    EXPECT_FALSE(e.settings().flush());
    for (int i = 0; i < 3; ++i) e.frame(frame);
    EXPECT_EQ(e.world().find("SaveFailureNotice"), nullptr) << "only the first failure is told";
}
