/*
 * Builds the swipe mode's interface under one canvas: the in-game screen and the panels that open
 * over it. UiBuilder makes the elements, and call() turns a component's operation into a button
 * listener. References then run both ways: buttons call the loader or the panel manager, while the
 * target components receive the panels, texts and buttons made here. The panels start hidden, and
 * the in-game screen is left active.
 */
#include "content/gameplay_ui.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "swipe/level_loader.h"
#include "swipe/panels/gameplay_manager.h"
#include "swipe/panels/manager_ui.h"
#include "swipe/screens.h"
#include "swipe/tap_manager.h"

#include <functional>
#include <string>

namespace content {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

// Builds elements under one canvas of 1080 x 1920 reference units (anchored at the bottom left).
class UiBuilder {
public:
    explicit UiBuilder(engine::World& world) : world_(world) {}

    // The centre is measured from the parent's bottom left corner, so y grows upwards and 1840
    // lies near the top of the canvas. With both anchors on one point, sizeDelta is the element's
    // real size and does not follow the parent's.
    Object& element(const std::string& name, Object& parent, Vec2 centre, Vec2 size) {
        Object& o = world_.createObject(name, &parent.transform());
        auto& rt = o.addComponent<engine::ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        return o;
    }
    // A full-screen panel with a dimmed backdrop that catches every tap behind it.
    Object& panel(const std::string& name, Object& parent, Color backdrop, bool shown = false) {
        Object& o = world_.createObject(name, &parent.transform());
        o.addComponent<engine::ui::RectTransform>().stretchToParent();
        o.addComponent<engine::ui::Image>().color = backdrop;
        // Hidden from the start unless asked otherwise; the callers add the contents afterwards.
        o.setActive(shown);
        return o;
    }
    // Returns the text component, so a caller can keep it for later changes and still reach its
    // object.
    engine::ui::Text& label(const std::string& name, Object& parent, Vec2 centre, Vec2 size, std::string text,
                            int fontSize = 48, Color color = Color::white()) {
        Object& o = element(name, parent, centre, size);
        auto& t = o.addComponent<engine::ui::Text>();
        t.text = std::move(text);
        t.fontSize = fontSize;
        t.color = color;
        return t;
    }
    engine::ui::Button& button(const std::string& name, Object& parent, Vec2 centre, Vec2 size, std::string caption,
                               std::function<void()> onClick, Color color = Color::hex(0x2f80ed)) {
        Object& o = element(name, parent, centre, size);
        auto& image = o.addComponent<engine::ui::Image>();
        image.color = color;
        image.cornerRadius = 24;
        auto& b = o.addComponent<engine::ui::Button>();
        // A null action adds no listener, which leaves the wiring to whoever receives the button.
        if (onClick) b.addListener(std::move(onClick));
        // The caption is a child, so its centre counts from the button's own corner: a 640 x 150
        // button puts it at 320, 75.
        label("Caption", o, size * 0.5f, size, std::move(caption), 44);
        return b;
    }

private:
    engine::World& world_;
};

// Calls an operation of a component if it still lives when the button is pressed.
template <class T>
std::function<void()> call(T* target, void (T::*op)()) {
    // The listener captures this reference and not the raw pointer, since the button may outlast
    // the target.
    engine::Ref<T> ref(target);
    return [ref, op] {
        if (T* t = ref.get()) (t->*op)();
    };
}

} // namespace

// All four targets must be set, as they are used without a null check. Each panel is built before
// its reference is handed over.
void buildGameplayUi(engine::World& world, const GameplayUiTargets& targets) {
    UiBuilder ui(world);
    Game::LevelLoader* loader = targets.loader;
    Game::ManagerUI* panels = targets.panels;
    Object& canvas = world.createObject("Canvas");
    canvas.addComponent<engine::ui::Canvas>();
    // The common size of the panels' large buttons. Rows of them 180 apart leave a gap of 30.
    const Vec2 wide{640, 150};
    const Color dim{0, 0, 0, 0.6f};

    // The in-game screen: caption, restart, home and pause.
    Object& inGame = world.createObject("InGame", &canvas.transform());
    inGame.addComponent<engine::ui::RectTransform>().stretchToParent();
    auto& inGameUi = inGame.addComponent<Game::InGameUI>();
    // Starts empty and is handed to the loader, which holds the level's state.
    loader->levelText = &ui.label("LevelText", inGame, {540, 1840}, {900, 90}, "", 56, Color::black());
    // Already wired to the loader here; the in-game screen gets a reference to the same button as
    // well.
    inGameUi._restartButton = &ui.button("Restart", inGame, {120, 1720}, {180, 110}, "Retry",
                                         call(loader, &Game::LevelLoader::levelRestart));
    inGameUi._homeButton = &ui.button("Home", inGame, {960, 1720}, {180, 110}, "Home",
                                      call(loader, &Game::LevelLoader::BackHome));
    ui.button("Pause", inGame, {960, 1590}, {180, 110}, "Pause", call(panels, &Game::ManagerUI::levelPaused));
    Object& boss = ui.element("BossMode", inGame, {540, 1720}, {420, 100});
    boss.addComponent<engine::ui::Image>().color = Color::hex(0xeb5757);
    // Centred on the badge: 210, 50 is half of its 420 x 100.
    ui.label("Caption", boss, {210, 50}, {420, 100}, "BOSS LEVEL", 48);
    boss.setActive(false);
    loader->BossMode = &boss;
    auto& movesLeft = ui.label("MovesLeft", inGame, {540, 1600}, {600, 90}, "", 52, Color::black());
    movesLeft.object().addComponent<Game::TapManager>();
    movesLeft.object().setActive(false);
    // The loader gets the object and not just the text, so showing or hiding it covers the counter
    // and its TapManager together.
    loader->tMovesLeft = &movesLeft.object();

    // The start and finish screens the controller switches.
    Object& start = ui.panel("Start", canvas, dim);
    auto& startUi = start.addComponent<Game::StartUI>();
    // The one button made without an action; the start screen receives it through _playButton.
    startUi._playButton = &ui.button("Play", start, {540, 960}, wide, "Play", nullptr);
    Object& finish = ui.panel("Finish", canvas, dim);
    auto& finishUi = finish.addComponent<Game::FinishUI>();
    finishUi._homeButton = &ui.button("Home", finish, {540, 760}, wide, "Home", call(loader, &Game::LevelLoader::BackHome));
    finishUi._restartButton =
        &ui.button("Restart", finish, {540, 960}, wide, "Retry", call(loader, &Game::LevelLoader::levelRestart));
    finishUi._nextButton =
        &ui.button("Next", finish, {540, 1160}, wide, "Next", call(loader, &Game::LevelLoader::NextLevel));
    // The controller gets its three screens only now, because each had to be built first.
    Game::UIController* screens = targets.screens;
    screens->_startUI = &startUi;
    screens->_inGameUI = &inGameUi;
    screens->_finishUI = &finishUi;
    screens->_levelLoader = loader;

    // Level complete: this win's reward, the coin total, next, retry, home and other games.
    Object& complete = ui.panel("LevelComplete", canvas, dim);
    ui.label("Title", complete, {540, 1400}, {900, 120}, "Level Complete!", 80);
    ui.label("RewardCaption", complete, {400, 1220}, {400, 80}, "Reward", 48);
    // This amount and the total below start at 0 and are held by the loader as separate texts.
    loader->levelRewardText = &ui.label("Reward", complete, {700, 1220}, {300, 80}, "0", 56);
    ui.label("TotalCaption", complete, {400, 1120}, {400, 80}, "Coins", 48);
    loader->totalRewardText = &ui.label("Total", complete, {700, 1120}, {300, 80}, "0", 56);
    ui.button("Next", complete, {540, 900}, wide, "Next Level", call(loader, &Game::LevelLoader::NextLevel),
              Color::hex(0x27ae60));
    ui.button("Restart", complete, {540, 720}, wide, "Replay", call(loader, &Game::LevelLoader::levelRestart));
    ui.button("Home", complete, {540, 540}, wide, "Home", call(loader, &Game::LevelLoader::BackHome));
    for (int i = 0; i < 6; ++i) {
        // A reference of its own, because call() takes only operations without arguments and this
        // one needs the link's index.
        engine::Ref<Game::LevelLoader> ref(loader);
        // Six buttons 140 wide with centres from 140 to 940 leave gaps of 20 and a margin of 70 on
        // both sides. Captions run from 1 to 6, while the index passed on runs from 0 to 5.
        ui.button("Game" + std::to_string(i + 1), complete, {140.0f + 160.0f * float(i), 300}, {140, 140},
                  std::to_string(i + 1), [ref, i] {
                      if (Game::LevelLoader* l = ref.get()) l->OpenGameLink(i);
                  });
    }
    // One panel with three holders: the loader, the panel manager and the gameplay manager all
    // refer to the same object, so a change of its active state is seen by each of them.
    loader->levelCompl = &complete;
    panels->levelComplete = &complete;
    targets.gameplay->LevelCompletePanel = &complete;

    // Level failed: the coin total, retry and home.
    Object& failed = ui.panel("LevelFail", canvas, dim);
    ui.label("Title", failed, {540, 1300}, {900, 120}, "Level Failed", 80);
    ui.label("TotalCaption", failed, {400, 1120}, {400, 80}, "Coins", 48);
    // Separate from the total on the complete panel, so the loader has two coin texts to keep up
    // to date.
    loader->failedTotalReward = &ui.label("Total", failed, {700, 1120}, {300, 80}, "0", 56);
    // Retry and home go through the panel manager here and on the pause panel, whereas the
    // in-game, finish and complete screens call the loader directly.
    ui.button("Restart", failed, {540, 900}, wide, "Retry", call(panels, &Game::ManagerUI::levelRestart),
              Color::hex(0x27ae60));
    ui.button("Home", failed, {540, 720}, wide, "Home", call(panels, &Game::ManagerUI::backHome));
    panels->levelFail = &failed;
    targets.gameplay->LevelFailPanel = &failed;

    // Pause: resume, retry, home.
    Object& paused = ui.panel("Paused", canvas, dim);
    ui.label("Title", paused, {540, 1300}, {900, 120}, "Paused", 80);
    ui.button("Resume", paused, {540, 1080}, wide, "Resume", call(panels, &Game::ManagerUI::levelResumed),
              Color::hex(0x27ae60));
    ui.button("Restart", paused, {540, 900}, wide, "Retry", call(panels, &Game::ManagerUI::levelRestart));
    ui.button("Home", paused, {540, 720}, wide, "Home", call(panels, &Game::ManagerUI::backHome));
    // Only the panel manager holds this panel, and the Pause and Resume buttons both call it.
    panels->Paused = &paused;

    // A level whose file could not be read: say so and offer the way home.
    Object& unavailable = ui.panel("LevelUnavailable", canvas, dim);
    // The wording is a default; the loader holds the text and can replace it.
    loader->levelUnavailableText =
        &ui.label("Message", unavailable, {540, 1100}, {1000, 200}, "This level could not be loaded.", 52);
    // Home is the only way on from here, since a retry would read the same file again.
    ui.button("Home", unavailable, {540, 800}, wide, "Home", call(panels, &Game::ManagerUI::backHome));
    loader->levelUnavailable = &unavailable;

    Object& notEnough = ui.panel("NotEnoughCoins", canvas, dim);
    ui.label("Message", notEnough, {540, 960}, {900, 120}, "Not enough coins", 60);
    // The panel has no button of its own, so closing it falls to code that holds this reference.
    targets.gameplay->NotEnoughCoins = &notEnough;

    // Full alpha, unlike the dimmed panels, so nothing of the scene shows through while it is up.
    Object& loading = ui.panel("Loading", canvas, Color{0.1f, 0.12f, 0.16f, 1});
    ui.label("Message", loading, {540, 960}, {900, 120}, "Loading...", 64);
    loader->Loading = &loading;
}

} // namespace content
