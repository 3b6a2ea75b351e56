/*
 * Keeps the count label equal to the stored hammer count and switches the panel between its two
 * faces, use or watch. The store holds the state: a change is written there first and the label is
 * then redrawn from it. Opening and closing the panel is left to ManagerUI.
 */
#include "swipe/powerups/hammer_controller.h"

#include "platform/core/object.h"
#include "store/stored.h"
#include "swipe/panels/manager_ui.h"

#include <string>

namespace Game {

namespace {

void show(engine::ObjectRef& o, bool shown) {
    if (engine::Object* object = o.get()) object->setActive(shown);
}

} // namespace

void hammerController::visit(engine::FieldVisitor& v) {
    v.field("hammerText", hammerText);
    v.field("panelText", panelText);
    v.field("hammerButton", hammerButton);
    v.field("watchVidButton", watchVidButton);
    v.field("usePowerButton", usePowerButton);
    v.field("watchVidHeader", watchVidHeader);
    v.field("usePowerHeader", usePowerHeader);
}

void hammerController::start() {
    store::setInt(store::keys::HammerPower, 0);
    // HammerAfterBuy marks the gift as given: at 0 the count is set to 1, not raised by 1, and the
    // marker keeps later starts from resetting it.
    if (store::getInt(store::keys::HammerAfterBuy) == 0) {
        store::setInt(store::keys::HammerCount, 1);
        store::setInt(store::keys::HammerAfterBuy, 1);
    }
    showCount();
}

void hammerController::showCount() {
    if (engine::ui::Text* t = hammerText.get()) t->text = std::to_string(store::getInt(store::keys::HammerCount));
}

void hammerController::update() {
    showCount();
    engine::Object* watch = watchVidButton.get();
    // offer(true) hides the advert button, so this condition fails on the next frame and the panel
    // is switched once.
    if (watch && watch->activeInHierarchy() && store::getInt(store::keys::HammerCount) > 0) offer(true);
}

void hammerController::offer(bool owned) {
    if (engine::ui::Text* t = panelText.get()) t->text = owned ? kUseText : kWatchText;
    show(usePowerButton, owned);
    show(usePowerHeader, owned);
    show(watchVidButton, !owned);
    show(watchVidHeader, !owned);
}

// Neither arms nor spends a hammer; it only picks the panel's face and opens it.
void hammerController::lessHammers() {
    const bool owned = store::getInt(store::keys::HammerCount) > 0;
    if (!owned) showCount();
    offer(owned);
    if (ManagerUI* ui = ManagerUI::instance.get()) ui->hammerVidpanelOn();
}

void hammerController::addHammers() {
    store::addInt(store::keys::HammerCount, 1);
    showCount();
    if (ManagerUI* ui = ManagerUI::instance.get()) ui->hammerVidpanelOff();
}

void hammerController::countHammers() {
    store::addInt(store::keys::HammerCount, -1);
    showCount();
}

} // namespace Game
