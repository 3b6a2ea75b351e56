/*
 * Polls the store's count of failed flushes once a frame until it rises above zero, then builds a
 * canvas, a strip and a text in one go. From then on shown_ stays true, so later failures raise no
 * second notice and the frame update only waits to destroy the root.
 */
#include "platform/ui/save_failure_notice.h"

#include "platform/services/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine::ui {

void SaveFailureNotice::frameUpdate(Engine& engine) {
    if (!shown_) {
        if (engine.hasSettings() && engine.settings().failedFlushes() > 0) show(engine);
        return;
    }
    // With shownSeconds at 6, a notice raised at unscaled time 10 goes in the first frame at or
    // after 16.
    if (notice_ && engine.time().unscaledTime >= hideAt_) engine.world().destroy(*notice_);
}

void SaveFailureNotice::show(Engine& engine) {
    shown_ = true;
    hideAt_ = engine.time().unscaledTime + shownSeconds;
    World& world = engine.world();
    Object& root = world.createObject(std::string(objectName));
    root.dontDestroyOnLoad();
    auto& canvas = root.addComponent<Canvas>();
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortOrder = 30000; // above every screen of the game

    Object& strip = world.createObject("Strip", &root.transform());
    auto& rt = strip.addComponent<RectTransform>();
    // Both anchors lie on the parent's top edge, so the strip takes the full width and hangs 120
    // canvas units down from its pivot.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 120};
    auto& image = strip.addComponent<Image>();
    image.color = Color(0.1f, 0.1f, 0.12f, 0.9f);
    image.raycastTarget = false;

    Object& label = world.createObject("Text", &strip.transform());
    label.addComponent<RectTransform>().stretchToParent();
    auto& text = label.addComponent<Text>();
    text.text = std::string(message);
    text.fontSize = 36;
    text.color = Color::white();
    notice_ = &root;
}

} // namespace engine::ui
