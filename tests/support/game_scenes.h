// The game's own scene list in a test engine, with helpers to press its buttons.
#pragma once

#include "content/scene_list.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_lookup.h"
#include "support/game_fixture.h"

#include <string>

namespace support {

struct GameScenesTest : GameTest {
    GameScenesTest() {
        engine.setAssetsDirectory(HX_SOURCE_ASSETS);
        content::registerScenes(engine);
    }
    // Builds the scene now; its components start with the next frame.
    void open(int buildIndex) { engine.scenes().loadNow(buildIndex); }
    std::string scene() { return engine.scenes().activeScene().name; }
    engine::Object& at(const std::string& path) {
        engine::Object* o = engine.world().find(path);
        if (!o) ADD_FAILURE() << "no object at " << path;
        return o ? *o : engine.world().createObject("missing");
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    std::string text(const std::string& path) {
        engine::ui::Text* t = engine::ui::findText(engine.world(), path);
        return t ? t->text : "<no label at " + path + ">";
    }
    // Presses the button as the interface does; a hidden or disabled one ignores it.
    void press(const std::string& path) {
        engine::ui::Button* b = engine::ui::findButton(engine.world(), path);
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->isInteractable()) << path << " cannot be pressed";
        b->click();
    }
};

} // namespace support
