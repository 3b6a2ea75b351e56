/*
 * Runs the offline adverts from request to removal, drawing them as ordinary UI objects and
 * reporting each step to the advert service. load() and present() only note what was asked;
 * frame() does the work later, because it is given the engine's clock and world. Each frame it
 * settles the loads that are due, then builds or advances the one full-screen advert, then makes
 * the drawn banners match the service's list. Button listeners hold advert ids rather than
 * references to the state here, and closing goes through a flag that the next tick acts on.
 */
#include "platform/services/house_adverts.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Above every screen of the game, below the save-failure strip.
constexpr int kBannerLayer = 29000;
// Higher than the banner layer, so an open full-screen advert covers the banners too.
constexpr int kFullScreenLayer = 29500;
constexpr const char* kCloseGlyph = "\uE5CD";

// The common base of everything drawn here: an object under `parent` with a rect. `centre` is an
// anchored position, so it counts from the rect's anchors, not from a screen corner.
Object& element(World& world, const char* name, Object& parent, Vec2 centre, Vec2 size) {
    Object& o = world.createObject(name, &parent.transform());
    auto& rt = o.addComponent<ui::RectTransform>();
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    return o;
}

// Returns the image rather than its object; callers that need to add a button or children go
// through object().
ui::Image& box(World& world, const char* name, Object& parent, Vec2 centre, Vec2 size, Color color, float radius) {
    auto& image = element(world, name, parent, centre, size).addComponent<ui::Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

ui::Text& text(World& world, const char* name, Object& parent, std::string words, Vec2 centre, Vec2 size, int fontSize,
               Color color, ui::FontFace face = ui::FontFace::Display) {
    auto& t = element(world, name, parent, centre, size).addComponent<ui::Text>();
    t.text = std::move(words);
    t.fontSize = fontSize;
    t.color = color;
    t.face = face;
    // Weight follows the face: only Display text is bold, so captions and icons stay regular.
    t.bold = face == ui::FontFace::Display;
    return t;
}

Object& canvasRoot(World& world, const char* name, int layer) {
    Object& root = world.createObject(name);
    // The root outlives scene changes, so this class has to destroy it itself: in destroyed(), in
    // tickScreen() on closing and in syncBanners() on hiding.
    root.dontDestroyOnLoad();
    auto& canvas = root.addComponent<ui::Canvas>();
    // Laid out as the game's screens are: the whole 1080 by 1920 area on any shape, so the bottom strip
    // the screens leave free is exactly the banner's.
    canvas.expand = true;
    canvas.sortOrder = layer;
    return root;
}

// The card's picture: the sprite when there is one, else the icon, else nothing.
void picture(World& world, Object& parent, const HouseCard& card, Vec2 centre, float size) {
    if (!card.sprite.empty()) {
        auto& image = box(world, "Picture", parent, centre, {size, size}, Color::white(), 0);
        image.sprite = card.sprite;
        // Touches pass through the picture to the card or banner face behind it, which carries the
        // button.
        image.raycastTarget = false;
    } else if (!card.icon.empty()) {
        // The glyph is drawn at 80% of the picture's box: 448 for the full-screen card's 560.
        text(world, "Picture", parent, card.icon, centre, {size, size}, int(size * 0.8f), card.accent,
             ui::FontFace::Icons);
    }
}

// Re-anchors an object made by element() or box(); the rect must exist, as the pointer is used
// unchecked. Where the anchors are apart, `size` is added to the span between them, so 0 means
// exactly that span; where they coincide it is the plain size.
void stretch(Object& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size) {
    auto* rt = o.getComponent<ui::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = {};
    rt->sizeDelta = size;
}

} // namespace

std::optional<HouseFill> HouseFill::parse(std::string_view s, std::string* error) {
    if (s == "always") return HouseFill{Mode::Always, 0};
    if (s == "never") return HouseFill{Mode::Never, 0};
    constexpr std::string_view prefix = "fail every ";
    if (s.substr(0, prefix.size()) == prefix) {
        std::string_view number = s.substr(prefix.size());
        int n = 0;
        auto r = std::from_chars(number.data(), number.data() + number.size(), n);
        // The number must reach the end of the text, so "fail every 3x" is refused. N of 1 is
        // refused as well: it would fail every load, which "never" already says.
        if (r.ec == std::errc() && r.ptr == number.data() + number.size() && n >= 2 && n <= 1000)
            return HouseFill{Mode::FailEveryNth, n};
    }
    if (error) *error = "expected \"always\", \"never\" or \"fail every N\" (N from 2 to 1000)";
    return std::nullopt;
}

bool HouseFill::fills(int requestNumber) const {
    switch (mode) {
    case Mode::Always:
        return true;
    case Mode::Never:
        return false;
    case Mode::FailEveryNth:
        // With every = 3, requests 1 and 2 fill and request 3 fails. The first test also keeps a
        // zero out of the remainder.
        return every <= 0 || requestNumber % every != 0;
    }
    return true;
}

HouseAdverts::HouseAdverts(HouseCards cards, Options options) : cards_(std::move(cards)), options_(options) {}

HouseAdverts::~HouseAdverts() = default;

HouseCard HouseAdverts::card(AdvertKind kind) {
    // Each kind has its own count, starting at 0 and rising with every card drawn, so a banner
    // does not use up a turn of the full-screen cards. A banner that is hidden and built again
    // takes the next card.
    int n = shownCards_[kind]++;
    if (cards_) return cards_(kind, n);
    return HouseCard{"Thanks for playing", "This is a house advert.", "", "", {}, {}};
}

void HouseAdverts::load(Adverts&, const AdvertInfo& advert) {
    // The -1 means "not timed yet": no clock is at hand here, so frame() sets the time. The fill
    // is decided now, from one request count shared by all adverts, so "every Nth" runs across
    // kinds. Asking again for the same id replaces its pending load.
    loads_[advert.id] = Load{-1, options_.fill.fills(++requests_)};
    // A banner that is loading again loses its fill, so syncBanners() takes it down until the new
    // load succeeds.
    filled_.erase(advert.id);
}

void HouseAdverts::present(Adverts&, const AdvertInfo& advert) {
    // Starts from a fresh state with `built` false, which is what makes the next frame() with a
    // world create the objects.
    screen_ = Screen{};
    screen_->id = advert.id;
    screen_->format = advert.format;
}

// Forgets everything kept under the id and removes what is drawn for it. No closed event is
// reported when a full-screen advert goes this way. The refs are tested because their objects may
// already be gone.
void HouseAdverts::destroyed(Adverts&, const AdvertInfo& advert) {
    loads_.erase(advert.id);
    filled_.erase(advert.id);
    counted_.erase(advert.id);
    if (auto it = drawn_.find(advert.id); it != drawn_.end()) {
        if (Object* o = it->second.get()) o->world().destroy(*o);
        drawn_.erase(it);
    }
    if (screen_ && screen_->id == advert.id) {
        if (Object* o = screen_->root.get()) o->world().destroy(*o);
        screen_.reset();
    }
}

void HouseAdverts::frame(Adverts& service, Engine& engine) {
    // Unscaled time keeps loads and countdowns running while the game's own time is slowed or
    // stopped.
    const double now = engine.time().unscaledTime;
    for (auto it = loads_.begin(); it != loads_.end();) {
        Load& l = it->second;
        // With the default half second, a load first seen at 10.0 is settled in the first frame at
        // or after 10.5.
        if (l.readyAt < 0) l.readyAt = now + options_.loadSeconds;
        if (now < l.readyAt) {
            ++it;
            continue;
        }
        // The service may no longer know the advert; its load is then dropped without a report.
        const AdvertInfo* a = service.find(it->first);
        if (a && l.fill) {
            // Recorded for every format, but only syncBanners() reads it, later in this same frame
            // if there is a world.
            filled_[a->id] = true;
            service.report(a->id, {AdvertEventType::Loaded, "house advert " + std::to_string(a->id) + " (offline)"});
        } else if (a) {
            service.report(a->id, {AdvertEventType::FailedToLoad, "No fill: the house adverts' fill setting"});
        }
        it = loads_.erase(it);
    }
    // Loads finish even without a world. Drawing needs one, so a presented advert waits here
    // unbuilt.
    if (!engine.hasWorld()) return;
    if (screen_ && !screen_->built) buildScreen(service, engine);
    // Tested again because a report made during the build may lead to destroyed(), which empties
    // screen_.
    if (screen_) tickScreen(service, engine);
    syncBanners(service, engine);
}

void HouseAdverts::buildScreen(Adverts& service, Engine& engine) {
    Screen& s = *screen_;
    s.built = true;
    // True for both rewarded formats; they differ from an interstitial in the tag here and in the
    // reward in tickScreen().
    const bool rewarded = s.format != AdvertFormat::Interstitial;
    AdvertKind kind = s.format == AdvertFormat::Interstitial ? AdvertKind::Interstitial
                      : s.format == AdvertFormat::Rewarded   ? AdvertKind::Rewarded
                                                             : AdvertKind::RewardedInterstitial;
    HouseCard c = card(kind);
    World& world = engine.world();
    Object& root = canvasRoot(world, kFullScreenObject, kFullScreenLayer);
    s.root = &root;

    // The backdrop catches every touch, so nothing of the game behind it can be pressed.
    Object& backdrop = element(world, "Backdrop", root, {}, {});
    // Anchors at opposite corners and no extra size make it fill the canvas on any screen shape.
    stretch(backdrop, {0, 0}, {1, 1}, {0.5f, 0.5f}, {});
    backdrop.addComponent<ui::Image>().color = Color(0.05f, 0.06f, 0.1f, 0.94f);

    Object& cardFace = box(world, "Card", root, {0, 40}, {900, 1300}, c.background, 60).object();
    auto& cardButton = cardFace.addComponent<ui::Button>();
    // The listeners copy the id because `s` points into screen_, which may be emptied or reused
    // while a listener still exists.
    const AdvertId id = s.id;
    // A click is only reported; the advert stays open.
    cardButton.addListener([&service, id] { service.report(id, {AdvertEventType::Clicked, ""}); });
    text(world, "Tag", cardFace, rewarded ? "Reward video" : "Advert", {-290, 580}, {260, 60}, 36,
         Color(1, 1, 1, 0.8f), ui::FontFace::Body);
    picture(world, cardFace, c, {0, 170}, 560);
    text(world, "Title", cardFace, c.title, {0, -240}, {820, 120}, 80, Color::white());
    text(world, "Caption", cardFace, c.caption, {0, -370}, {800, 120}, 44, Color(1, 1, 1, 0.9f), ui::FontFace::Body);
    box(world, "Stripe", cardFace, {0, -560}, {900, 24}, c.accent, 12).raycastTarget = false;

    // The countdown starts when the advert is built, not when present() was called: built at 20.0
    // with 5 seconds, it can be closed from 25.0.
    s.closableAt = engine.time().unscaledTime + options_.countdownSeconds;
    Object& ring = box(world, "Countdown", root, {430, 830}, {130, 130}, Color(1, 1, 1, 0.18f), 65).object();
    auto* ringRect = ring.getComponent<ui::RectTransform>();
    ringRect->anchorMin = ringRect->anchorMax = {0.5f, 0.5f};
    text(world, "Seconds", ring, "", {}, {130, 130}, 64, Color::white());
    s.countdown = &ring;

    // Same place and size as the countdown ring, which it replaces once the time is up.
    Object& close = box(world, "Close", root, {430, 830}, {130, 130}, Color::white(), 65).object();
    text(world, "Icon", close, kCloseGlyph, {}, {130, 130}, 80, Color(0.1f, 0.1f, 0.15f, 1), ui::FontFace::Icons);
    auto& closeButton = close.addComponent<ui::Button>();
    closeButton.addListener([this, id] {
        // Only sets a flag, so the button is not destroyed from inside its own listener. The id
        // test ignores a press that belongs to an earlier advert.
        if (screen_ && screen_->id == id) screen_->closing = true;
    });
    close.setActive(false);
    s.close = &close;

    // The impression counts as the advert opens: a rewarded advert pays out for being shown.
    service.report(id, {AdvertEventType::FullScreenOpened, ""});
    service.report(id, {AdvertEventType::ImpressionRecorded, ""});
    log::info(std::string("house advert on screen: ") + c.title);
}

void HouseAdverts::tickScreen(Adverts& service, Engine& engine) {
    Screen& s = *screen_;
    const double left = s.closableAt - engine.time().unscaledTime;
    // The ring's active state doubles as the phase: while it is active the countdown runs, and
    // once it is hidden this block is skipped, so the reward and the swap to the close button
    // happen once.
    if (Object* ring = s.countdown.get(); ring && ring->activeSelf()) {
        if (left > 0) {
            // Relies on the "Seconds" label being the ring's first child. Rounding up shows 5 for
            // 4.2 seconds left and 1 for 0.3, so 0 never appears.
            if (Object* label = ring->transform().childCount() ? &ring->transform().child(0)->object() : nullptr)
                if (auto* t = label->getComponent<ui::Text>()) t->text = std::to_string(int(std::ceil(left)));
        } else {
            ring->setActive(false);
            if (Object* close = s.close.get()) close->setActive(true);
            if (s.format != AdvertFormat::Interstitial && !s.earned) {
                s.earned = true;
                service.report(s.id, {AdvertEventType::UserEarnedReward, "", 1, "reward"});
            }
        }
    }
    if (s.closing) {
        // The id is copied and screen_ emptied before the report, so a listener that presents
        // another advert at once does not have its new screen wiped here.
        const AdvertId id = s.id;
        if (Object* o = s.root.get()) o->world().destroy(*o);
        screen_.reset();
        service.report(id, {AdvertEventType::FullScreenClosed, ""});
    }
}

// Draws one banner and returns its root, which syncBanners() keeps to find and remove it later.
// Hiding a banner destroys these objects; nothing is reused.
ObjectRef HouseAdverts::buildBanner(Adverts& service, Engine& engine, const AdvertInfo& banner) {
    const bool bottom = banner.placement == BannerPlacement::Bottom;
    HouseCard c = card(banner.kind());
    World& world = engine.world();
    Object& root = canvasRoot(world, bottom ? kBottomBannerObject : kCentreBannerObject, kBannerLayer);
    Object& face = box(world, "Face", root, {}, {}, c.background, bottom ? 0 : 36).object();
    if (bottom)
        stretch(face, {0, 0}, {1, 0}, {0.5f, 0}, {0, kHouseBottomBannerHeight});
    else
        face.getComponent<ui::RectTransform>()->sizeDelta = kHouseCentreBannerSize;
    // The bottom strip, 1080 by 170, works out as: picture 140 wide centred at -450, text from
    // -360, 870 wide and centred at 75, ending at 510, which is 30 short of the right edge.
    const Vec2 size = bottom ? Vec2{1080, kHouseBottomBannerHeight} : kHouseCentreBannerSize;
    // On a wider screen the strip grows; its content stays in the middle 1080 units.
    Object& content = element(world, "Content", face, {}, size);
    const float pic = size.y - 30;
    picture(world, content, c, {-size.x * 0.5f + 20 + pic * 0.5f, 0}, pic);
    const float textLeft = -size.x * 0.5f + 40 + pic;
    const float textWidth = size.x * 0.5f - 30 - textLeft;
    const float textX = textLeft + textWidth * 0.5f;
    text(world, "Title", content, c.title, {textX, size.y * 0.17f}, {textWidth, size.y * 0.4f}, bottom ? 50 : 60,
         Color::white());
    text(world, "Caption", content, c.caption, {textX, -size.y * 0.22f}, {textWidth, size.y * 0.34f},
         bottom ? 34 : 38, Color(1, 1, 1, 0.9f), ui::FontFace::Body);
    text(world, "Tag", content, "Ad", {size.x * 0.5f - 40, size.y * 0.5f - 24}, {60, 36}, 26, Color(1, 1, 1, 0.7f),
         ui::FontFace::Body);
    auto& button = face.addComponent<ui::Button>();
    const AdvertId id = banner.id;
    button.addListener([&service, id] { service.report(id, {AdvertEventType::Clicked, ""}); });
    return ObjectRef(&root);
}

void HouseAdverts::syncBanners(Adverts& service, Engine& engine) {
    for (const AdvertInfo* a : service.adverts()) {
        if (a->format != AdvertFormat::Banner) continue;
        // Being wanted by the game is not enough: the load must have filled and the service must
        // have the banner as shown.
        const bool want = a->visible && filled_.count(a->id) && a->state == AdvertState::Shown;
        auto it = drawn_.find(a->id);
        // A ref whose object has died counts as not drawn, so a banner lost by other means is
        // built again.
        const bool drawn = it != drawn_.end() && it->second.alive();
        if (want && !drawn) {
            drawn_[a->id] = buildBanner(service, engine, *a);
            // Hiding and showing a banner again does not count a second impression; the mark lasts
            // until the advert is destroyed.
            if (!counted_[a->id]) {
                counted_[a->id] = true;
                service.report(a->id, {AdvertEventType::ImpressionRecorded, ""});
            }
        } else if (!want && drawn) {
            engine.world().destroy(*it->second.get());
            drawn_.erase(it);
        }
    }
}

void useHouseAdverts(Engine& engine) {
    HouseAdvertSetup& setup = houseAdvertSetup(engine);
    // The backend gets copies of the cards hook and options, so the setup must be filled in first;
    // later changes take effect only when this is called again.
    adverts(engine).setBackend(std::make_unique<HouseAdverts>(setup.cards, setup.options));
}

} // namespace engine
