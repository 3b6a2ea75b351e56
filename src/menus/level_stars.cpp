/*
 * Rates a swipe level each time the panel is enabled. onEnable takes the level from the store and
 * the swipes from the shared tally, so both must already hold this level's values. It writes the
 * text, then compares the swipes with the level's best and colours the star images.
 */
#include "menus/level_stars.h"

#include "levels/swipe/best_swipes.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/services/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/stored.h"
#include "swipe/swipe_tally.h"

#include <algorithm>

namespace menus {

std::string levelStarsKey(int level) { return "LevelStars" + std::to_string(level); }

int storedLevelStars(int level) {
    const int stars = store::settings().getInt(levelStarsKey(level), 0);
    // A stored 4, for example, is logged and read as 0, so the next win with stars replaces it.
    if (stars >= 0 && stars <= 3) return stars;
    engine::log::warning("stored " + levelStarsKey(level) + " = " + std::to_string(stars) +
                         " is not 0 to 3 stars; read as none");
    return 0;
}

void LevelStars::visit(engine::FieldVisitor& v) {
    v.field("bestSwipes", bestSwipes);
    v.field("stars", stars);
    v.field("starRow", starRow);
    v.field("swipesText", swipesText);
    v.field("earned", earned);
    v.field("missed", missed);
    v.field("shown", shown);
}

void LevelStars::onEnable() {
    const int level = store::getInt(store::keys::CurrentLevel);
    const Game::SwipeTally* tally = Game::SwipeTally::instance.get();
    const int swipes = tally ? tally->swipes : 0;
    // An index outside the list gives 0, which further down hides the star row and skips both
    // rating and saving.
    const int best = level >= 0 && level < int(bestSwipes.size()) ? bestSwipes[size_t(level)] : 0;
    if (engine::ui::Text* t = swipesText.get())
        t->text = best > 0 ? "Swipes " + std::to_string(swipes) + "  \u00b7  best " + std::to_string(best)
                           : "Swipes " + std::to_string(swipes);
    if (engine::Object* row = starRow.get()) row->setActive(best > 0);
    if (best <= 0) {
        shown = 0;
        return;
    }
    shown = content::starsForSwipes(swipes, best);
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::ui::Image* star = stars[i].get()) star->color = int(i) < shown ? earned : missed;
    // A replay can't lower the record: with 2 stored, a 1 or 2 is dropped and a 3 is written.
    if (shown > storedLevelStars(level)) store::settings().setInt(levelStarsKey(level), shown);
}

} // namespace menus
