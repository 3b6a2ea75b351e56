/*
 * Turns a button's object name into a level index and compares it with the stored progress to
 * decide whether the button can be pressed. awake() runs the steps in a fixed order, since
 * SetLevelStatus() needs both the index and the child slots gathered before it. A click passes the
 * level to the tap scene through the store.
 */
#include "tapmode/level_selection_mode_two.h"

#include "menus/main_menu.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/media/audio_source.h"
#include "platform/ui/text.h"
#include "store/data.h"

#include <charconv>
#include <string>

namespace tapmode {

namespace {

// Each search resumes at the place of the cut, so matches that close up there are found too. The
// part must not be empty: it would match forever without erasing anything.
void removeAll(std::string& s, std::string_view part) {
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at)) s.erase(at, part.size());
}

} // namespace

void LevelSelectionModeTwo::visit(engine::FieldVisitor& v) {
    v.field("levelStatus", levelStatus);
    v.field("levelNo", levelNo);
    v.field("thisLevelButton", thisLevelButton);
    v.field("clickSound", clickSound);
}

void LevelSelectionModeTwo::awake() {
    thisLevelButton = object().getComponent<engine::ui::Button>();
    if (engine::ui::Button* b = thisLevelButton.get()) b->addListener(*this, [this] { OnClickLevel(); });
    GetLevelNo();
    GetLevelsStatusImages();
    SetLevelStatus();
}

// "Level (12)" is cut down to "12" and gives 11. "Level (0)" fails because numbers start at 1, and
// "Level (3) (1)" leaves "3 (1", where parsing stops before the end, so both give -1. A number too
// large for an int is refused as well.
int LevelSelectionModeTwo::levelOfName(std::string_view name) {
    std::string digits(name);
    removeAll(digits, "Level (");
    removeAll(digits, ")");
    int n = 0;
    const char* end = digits.data() + digits.size();
    const auto [at, error] = std::from_chars(digits.data(), end, n);
    if (digits.empty() || error != std::errc() || at != end || n < 1) return -1;
    return n - 1;
}

void LevelSelectionModeTwo::GetLevelNo() {
    levelNo = levelOfName(object().name());
    if (levelNo < 0)
        engine::log::warning("level button \"" + object().name() + "\" is not named \"Level (N)\": it stays locked");
}

void LevelSelectionModeTwo::GetLevelsStatusImages() {
    levelStatus.clear();
    const auto& children = transform().children();
    // There are always three slots, with an empty reference for a missing child, so the positions
    // keep their meaning.
    for (size_t i = 0; i < 3; ++i) levelStatus.push_back(i < children.size() ? children[i] : engine::ObjectRef());
}

void LevelSelectionModeTwo::SetLevelStatus() {
    const int completed = store::Data::modeTwoLevelsCompleted();
    // The level right after the completed ones is open too: with 5 completed, indexes 0 to 5 can
    // be played, shown as 1 to 6.
    const bool open = levelNo >= 0 && levelNo <= completed;
    if (engine::ui::Button* b = thisLevelButton.get()) b->interactable = open;
    // Only the chosen look is switched on and the other is left as it is, so both should start out
    // hidden.
    if (engine::Object* look = levelStatus.size() > 1 ? levelStatus[open ? 0 : 1].get() : nullptr) look->setActive(true);
    engine::Object* number = levelStatus.size() > 2 ? levelStatus[2].get() : nullptr;
    engine::ui::Text* label = number ? number->getComponent<engine::ui::Text>() : nullptr;
    if (!label && number) label = number->getComponentInChildren<engine::ui::Text>(true);
    if (label && levelNo >= 0) label->text = std::to_string(levelNo + 1);
}

void LevelSelectionModeTwo::OnClickLevel() {
    if (levelNo < 0) return;
    if (engine::AudioSource* sound = clickSound.get()) sound->play();
    // Must be stored before the scene loads, because the level manager reads it in its awake().
    store::Data::levelNo(levelNo);
    if (menus::MainMenug* menu = menus::MainMenug::instance.get()) menu->loadinCall();
    LoadScene();
}

void LevelSelectionModeTwo::LoadScene() { engine().scenes().loadScene(kTapModeScene); }

} // namespace tapmode
