/*
 * Runs a list of stops read from a file, taking a picture and a layout report at each. load()
 * fills the list, then afterFrame() is called once per drawn frame and works as a small state
 * machine. A negative framesLeft_ means the next stop has yet to begin; otherwise it counts down
 * to the picture. Problems during the walk, such as an unknown scene or path, are logged and the
 * tour goes on, whereas a malformed line makes load() fail.
 */
#include "platform/backend/sdl/screen_tour.h"

#include "platform/backend/gl/renderer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/render/interface_collector.h"
#include "platform/services/settings_store.h"
#include "platform/ui/layout_report.h"

#include <fstream>
#include <sstream>

namespace engine::sdl {

namespace {

// Long enough for a scene's first frames, button presses and loading bars to settle.
constexpr int kSettleFrames = 6;

// Parents first, so a panel that resets its children when shown does not hide the one asked for;
// returns those it had to show, for hiding again after the picture.
std::vector<ObjectRef> showWithParents(Object& o) {
    // Collected from the object up to its root, then walked backwards so the root is switched on
    // first.
    std::vector<Object*> chain;
    for (Object* p = &o; p; p = p->transform().parent() ? &p->transform().parent()->object() : nullptr)
        chain.push_back(p);
    std::vector<ObjectRef> shown;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!(*it)->activeSelf()) {
            (*it)->setActive(true);
            // Objects that were already active are not recorded, so hiding again leaves them as
            // they were.
            shown.emplace_back(*it);
        }
    return shown;
}

} // namespace

bool ScreenTour::load(const std::filesystem::path& file, ScreenTour& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the screen tour " + file.string();
        return false;
    }
    std::string line;
    int number = 0;
    // `store` and `wait` lines come before the stop they affect, so their values collect here and
    // in extraFrames until a stop line takes them and resets both.
    std::vector<std::pair<std::string, int>> writes;
    int extraFrames = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        if (line.rfind("store ", 0) == 0) {
            std::string word, key, extra;
            int value = 0;
            if (!(words >> word >> key >> value) || (words >> extra)) {
                error = file.string() + " line " + std::to_string(number) + ": expected store KEY INT";
                return false;
            }
            writes.emplace_back(key, value);
            continue;
        }
        if (line.rfind("wait ", 0) == 0) {
            std::string word, extra;
            float seconds = 0;
            // Trailing words are an error, as is a time outside the range; 0 itself is refused and
            // 30 is accepted.
            if (!(words >> word >> seconds) || (words >> extra) || !(seconds > 0 && seconds <= 30)) {
                error = file.string() + " line " + std::to_string(number) + ": expected wait S (0 to 30 seconds)";
                return false;
            }
            // Seconds are counted as 60 frames each and rounded to the nearest: 0.5 gives 30
            // frames. A second `wait` before the same stop replaces the first.
            extraFrames = int(seconds * 60.0f + 0.5f);
            continue;
        }
        Stop s;
        s.store = std::move(writes);
        writes.clear();
        s.extraFrames = extraFrames;
        extraFrames = 0;
        std::string shot, extra;
        if (!(words >> s.scene >> s.path >> shot) || (words >> extra)) {
            error = file.string() + " line " + std::to_string(number) + ": expected SCENE PATH FILE";
            return false;
        }
        s.file = shot;
        out.stops_.push_back(std::move(s));
    }
    if (out.stops_.empty()) {
        error = "the screen tour " + file.string() + " has no stops";
        return false;
    }
    return true;
}

// Needs next_ to be a valid index, which afterFrame() checks first. Values are stored before the
// scene loads, so its start-up code already sees them.
void ScreenTour::begin(Engine& engine) {
    const Stop& s = stops_[next_];
    for (const auto& [key, value] : s.store) engine.settings().setInt(key, value);
    // Stored values written for a stop are read by a fresh copy of its scene.
    if (engine.scenes().activeScene().name != s.scene || !s.store.empty()) {
        if (auto index = engine.scenes().indexOf(s.scene))
            engine.scenes().loadNow(*index);
        else
            log::error("screen tour: no scene named " + s.scene);
    }
    // A plain stop gets 6 frames; one after `wait 0.5` gets 6 + 30 = 36.
    framesLeft_ = framesTotal_ = kSettleFrames + s.extraFrames;
}

// For a plain stop, one call begins it and six more count down. The fourth of those shows the
// panel and the sixth takes the picture, so the panel has been drawn by then. Frames added by
// `wait` fall after the panel is shown.
bool ScreenTour::afterFrame(Engine& engine, gl::Renderer& renderer, Vec2 screen) {
    if (next_ >= stops_.size()) return false;
    if (framesLeft_ < 0) {
        begin(engine);
        return true;
    }
    const Stop& s = stops_[next_];
    // The panel goes up halfway, once the scene's own first frames have run.
    if (framesTotal_ - framesLeft_ == kSettleFrames / 2 && s.path != "-") {
        if (Object* o = engine.world().find(s.path))
            shown_ = showWithParents(*o);
        else
            log::error("screen tour: nothing at " + s.path);
    }
    if (--framesLeft_ > 0) return true;

    // The pixels are read before anything is hidden, and the layout below is taken in the same
    // state, so the two files describe the same screen.
    if (std::string e = writePng(s.file, renderer.readPixels(screen)); !e.empty())
        log::error("screen tour: " + e);
    auto ink = [&renderer](const ui::DrawItem& item) -> std::optional<ui::Rect> {
        auto box = renderer.inkOf(render::labelOf(item));
        if (!box) return std::nullopt;
        return ui::Rect{box->first, box->second};
    };
    // Only the extension changes, so menu.png gets menu.json beside it.
    std::filesystem::path json = s.file;
    json.replace_extension(".json");
    std::ofstream(json) << ui::layoutJson(ui::layoutOf(engine.world(), screen, ink), screen) << "\n";
    // Hidden in reverse, children before parents. A reference may have gone empty if the object
    // was destroyed meanwhile, hence the check.
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
        if (Object* o = it->get()) o->setActive(false);
    shown_.clear();
    ++next_;
    framesLeft_ = -1;
    return next_ < stops_.size();
}

} // namespace engine::sdl
