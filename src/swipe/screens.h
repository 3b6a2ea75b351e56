// The three screens of a swipe level (start, in-game, finish) and the controller that switches them.
// Each screen shows and hides its own object; the level operations behind the buttons belong to the
// level loader and are bound separately.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <functional>

namespace engine::ui {
class Button;
}

namespace Game {

class Level;
class LevelLoader;

class IUIElement {
public:
    virtual ~IUIElement() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// A component that is a screen: showing it shows its object.
class ScreenElement : public engine::Component, public IUIElement {
public:
    void Show() override { object().setActive(true); }
    void Hide() override { object().setActive(false); }
};

class StartUI : public ScreenElement {
    HX_COMPONENT(StartUI)
public:
    engine::Ref<engine::ui::Button> _playButton;
    engine::ui::Button* PlayButton() const { return _playButton.get(); }
    void visit(engine::FieldVisitor& v) override { v.field("_playButton", _playButton); }
};

class InGameUI : public ScreenElement {
    HX_COMPONENT(InGameUI)
public:
    engine::Ref<engine::ui::Button> _restartButton;
    engine::Ref<engine::ui::Button> _homeButton;
    engine::ui::Button* RestartButton() const { return _restartButton.get(); }
    engine::ui::Button* HomeButton() const { return _homeButton.get(); }
    void visit(engine::FieldVisitor& v) override {
        v.field("_restartButton", _restartButton);
        v.field("_homeButton", _homeButton);
    }
};

class FinishUI : public ScreenElement {
    HX_COMPONENT(FinishUI)
public:
    engine::Ref<engine::ui::Button> _homeButton;
    engine::Ref<engine::ui::Button> _restartButton;
    engine::Ref<engine::ui::Button> _nextButton;
    engine::ui::Button* HomeButton() const { return _homeButton.get(); }
    engine::ui::Button* RestartButton() const { return _restartButton.get(); }
    engine::ui::Button* NextButton() const { return _nextButton.get(); }
    void visit(engine::FieldVisitor& v) override {
        v.field("_homeButton", _homeButton);
        v.field("_restartButton", _restartButton);
        v.field("_nextButton", _nextButton);
    }
};

// Opens the level on the in-game screen and wires each button to show one screen and hide another.
// The finish reaction is not attached to the level: a won level is announced by the loader's
// level-complete panel, and a second finish screen over it would only hide that panel's buttons.
class UIController : public engine::Component {
    HX_COMPONENT(UIController)
public:
    static constexpr float kFinishDelaySeconds = 2.0f;

    engine::Ref<StartUI> _startUI;
    engine::Ref<FinishUI> _finishUI;
    engine::Ref<InGameUI> _inGameUI;
    engine::Ref<LevelLoader> _levelLoader;
    engine::ObjectRef _gameStartUI;
    engine::ObjectRef _gamecompleteUI;

    void visit(engine::FieldVisitor& v) override;
    void start() override;

private:
    void LevelLoaderOnLoaded(Level& level);
    engine::Routine Wait(float time, std::function<void()> onComplete);
    void switchScreens(IUIElement* hide, IUIElement* show);
};

} // namespace Game
