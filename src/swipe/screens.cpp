/*
 * Changes screens by hiding one and showing another, skipping missing screens and buttons. start()
 * puts the in-game screen up first and then adds the button listeners. These change only what is
 * visible; they do not load or restart a level.
 */
#include "swipe/screens.h"

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "swipe/level.h"
#include "swipe/level_loader.h"

#include <memory>

namespace Game {

void UIController::visit(engine::FieldVisitor& v) {
    v.field("_startUI", _startUI);
    v.field("_finishUI", _finishUI);
    v.field("_inGameUI", _inGameUI);
    v.field("_levelLoader", _levelLoader);
    v.field("_gameStartUI", _gameStartUI);
    v.field("_gamecompleteUI", _gamecompleteUI);
}

void UIController::switchScreens(IUIElement* hide, IUIElement* show) {
    // Hiding comes first, so a screen passed as both ends up shown.
    if (hide) hide->Hide();
    if (show) show->Show();
}

void UIController::start() {
    switchScreens(_startUI.get(), _inGameUI.get());
    auto wire = [this](engine::ui::Button* button, std::function<void()> onClick) {
        if (button) button->addListener(*this, std::move(onClick));
    };
    // The screens are looked up at the click, not when the listener is added.
    if (StartUI* s = _startUI.get())
        wire(s->PlayButton(), [this] { switchScreens(_startUI.get(), _inGameUI.get()); });
    if (FinishUI* f = _finishUI.get()) {
        wire(f->HomeButton(), [this] { switchScreens(_finishUI.get(), _startUI.get()); });
        wire(f->RestartButton(), [this] { switchScreens(_finishUI.get(), _inGameUI.get()); });
        wire(f->NextButton(), [this] { switchScreens(_finishUI.get(), _inGameUI.get()); });
    }
    if (InGameUI* g = _inGameUI.get())
        wire(g->HomeButton(), [this] { switchScreens(_inGameUI.get(), _startUI.get()); });
}

void UIController::LevelLoaderOnLoaded(Level& level) {
    // subscribe() returns the token only after the handler is built, so the handler shares a heap
    // value that is filled in afterwards and lets it unsubscribe itself.
    auto token = std::make_shared<engine::EventToken>(0);
    engine::Ref<Level> levelRef(&level);
    *token = level.Finished.subscribe(*this, [this, token, levelRef] {
        if (InGameUI* g = _inGameUI.get()) g->Hide();
        if (Level* l = levelRef.get()) l->Finished.unsubscribe(*token);
        startRoutine(Wait(kFinishDelaySeconds, [this] {
            if (FinishUI* f = _finishUI.get()) f->Show();
            engine::log::info("Finish UI Showing");
        }));
    });
}

// onComplete is taken by value because the coroutine outlives the call: a reference to the
// caller's temporary would dangle after the wait.
engine::Routine UIController::Wait(float time, std::function<void()> onComplete) {
    co_await engine::wait(time);
    if (onComplete) onComplete();
}

} // namespace Game
