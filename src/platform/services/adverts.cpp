/*
 * Keeps a list of adverts and moves each from loading to shown as backend calls and reports come
 * in. Requests change the entry first and then hand the backend a copy. Answers come back through
 * report(), which updates the state at once but only queues the event for the listener.
 * frameUpdate() presents a waiting advert, runs the backend and then delivers the queue, in that
 * order. showing_, presented_ and paused_ together track the one full-screen advert that may hold
 * the screen.
 */
#include "platform/services/adverts.h"

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/media/audio_system.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Indexed by AdvertKind, so the order must match the enum: "banner" is at index 3, which is
// AdvertKind::Banner.
constexpr std::array<const char*, 5> kKindNames = {"interstitial", "rewarded", "rewarded-interstitial", "banner",
                                                   "big-banner"};

bool fullScreen(AdvertFormat format) {
    return format != AdvertFormat::Banner;
}

} // namespace

const char* advertKindName(AdvertKind kind) {
    return kKindNames[size_t(kind)];
}

std::optional<AdvertKind> advertKindNamed(std::string_view name) {
    for (size_t i = 0; i < kKindNames.size(); ++i)
        if (name == kKindNames[i]) return AdvertKind(i);
    return std::nullopt;
}

const char* advertEventName(AdvertEventType type) {
    switch (type) {
    case AdvertEventType::Loaded:
        return "loaded";
    case AdvertEventType::FailedToLoad:
        return "failed to load";
    case AdvertEventType::ImpressionRecorded:
        return "impression recorded";
    case AdvertEventType::Paid:
        return "paid";
    case AdvertEventType::Clicked:
        return "clicked";
    case AdvertEventType::FullScreenOpened:
        return "full-screen content opened";
    case AdvertEventType::FullScreenClosed:
        return "full-screen content closed";
    case AdvertEventType::UserEarnedReward:
        return "user earned reward";
    }
    return "?";
}

AdvertKind AdvertInfo::kind() const {
    switch (format) {
    case AdvertFormat::Interstitial:
        return AdvertKind::Interstitial;
    case AdvertFormat::Rewarded:
        return AdvertKind::Rewarded;
    case AdvertFormat::RewardedInterstitial:
        return AdvertKind::RewardedInterstitial;
    case AdvertFormat::Banner:
        break;
    }
    // Only banners get here; placement has no effect on the kind of a full-screen advert.
    return placement == BannerPlacement::Bottom ? AdvertKind::Banner : AdvertKind::BigBanner;
}

// --- recording backend ---

void RecordingAdverts::load(Adverts&, const AdvertInfo& advert) {
    note({advert.id, advert.kind(), advert.unit, "load"});
}

void RecordingAdverts::present(Adverts&, const AdvertInfo& advert) {
    note({advert.id, advert.kind(), advert.unit, "present"});
}

void RecordingAdverts::bannerVisibility(Adverts&, const AdvertInfo& advert) {
    note({advert.id, advert.kind(), advert.unit, advert.visible ? "banner shown" : "banner hidden"});
}

void RecordingAdverts::destroyed(Adverts&, const AdvertInfo& advert) {
    note({advert.id, advert.kind(), advert.unit, "destroy"});
}

// Loads and presentations do not count: a kind that was only loaded gives false, while a show()
// call refused because the advert was not ready gives true.
bool RecordingAdverts::askedFor(AdvertKind kind) const {
    return std::any_of(requests_.begin(), requests_.end(), [&](const AdvertRequest& r) {
        return r.kind == kind && (r.action == "show" || r.action == "banner shown");
    });
}

// --- the service ---

Adverts::Adverts() : backend_(std::make_unique<RecordingAdverts>()) {}

Adverts::~Adverts() = default;

// A null backend is ignored, so backend_ can be used without a check. Existing entries stay, and
// nothing is loaded again through the new backend.
void Adverts::setBackend(std::unique_ptr<AdvertBackend> backend) {
    if (backend) backend_ = std::move(backend);
}

Adverts::Entry* Adverts::entry(AdvertId id) {
    for (Entry& e : entries_)
        if (e.info.id == id) return &e;
    return nullptr;
}

// The pointer leads into entries_, so it holds only until an advert is added or destroyed. The
// same goes for the pointers from adverts().
const AdvertInfo* Adverts::find(AdvertId id) const {
    for (const Entry& e : entries_)
        if (e.info.id == id) return &e.info;
    return nullptr;
}

std::vector<const AdvertInfo*> Adverts::adverts() const {
    std::vector<const AdvertInfo*> out;
    for (const Entry& e : entries_) out.push_back(&e.info);
    return out;
}

AdvertId Adverts::load(AdvertFormat format, std::string unit, AdvertListener listener) {
    if (!fullScreen(format)) {
        log::error("adverts: load() is for full-screen adverts; banners use createBanner()");
        return 0;
    }
    Entry e;
    // Incremented before use, so the first id is 1 and 0 stays free to mean no advert.
    e.info.id = ++nextId_;
    e.info.format = format;
    e.info.unit = std::move(unit);
    e.listener = std::move(listener);
    entries_.push_back(std::move(e));
    // A copy, because the backend may call back into the service and an added advert could move
    // the entries. The entry is already listed as Loading, so a backend may report the result from
    // inside load().
    AdvertInfo info = entries_.back().info;
    backend_->load(*this, info);
    return info.id;
}

bool Adverts::canShow(AdvertId id) const {
    const AdvertInfo* a = find(id);
    // The state leaves Loaded once show() accepts the advert, so one load allows one showing. A
    // non-zero showing_ also blocks every other advert, even while the first still waits for the
    // pointer.
    return a && fullScreen(a->format) && a->state == AdvertState::Loaded && showing_ == 0;
}

bool Adverts::show(AdvertId id) {
    Entry* e = entry(id);
    // Noted before the check, so that refused requests are recorded too; an unknown id is not.
    if (RecordingAdverts* rec = recording(); rec && e) rec->note({id, e->info.kind(), e->info.unit, "show"});
    if (!canShow(id)) return false;
    // Presented in the next frame update, once the pointer is up.
    e->info.state = AdvertState::Showing;
    showing_ = id;
    presented_ = false;
    return true;
}

AdvertId Adverts::createBanner(BannerPlacement placement, std::string unit, AdvertListener listener) {
    Entry e;
    e.info.id = ++nextId_;
    e.info.format = AdvertFormat::Banner;
    e.info.placement = placement;
    e.info.unit = std::move(unit);
    // report() accepts a load result only in the Loading state, so a banner takes none until
    // loadBanner() is called.
    e.info.state = AdvertState::Shown; // an empty view, until a load fills it
    e.listener = std::move(listener);
    entries_.push_back(std::move(e));
    return nextId_;
}

void Adverts::loadBanner(AdvertId id) {
    Entry* e = entry(id);
    if (!e || e->info.format != AdvertFormat::Banner) return;
    e->info.state = AdvertState::Loading;
    AdvertInfo info = e->info;
    backend_->load(*this, info);
}

void Adverts::setBannerVisible(AdvertId id, bool visible) {
    Entry* e = entry(id);
    if (!e || e->info.format != AdvertFormat::Banner) return;
    e->info.visible = visible;
    AdvertInfo info = e->info;
    backend_->bannerVisibility(*this, info);
}

void Adverts::destroy(AdvertId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.info.id == id; });
    if (it == entries_.end()) return;
    AdvertInfo info = it->info;
    info.state = AdvertState::Destroyed;
    // Erased before the backend is told, so anything it reports about this id from destroyed() is
    // dropped, as are events still queued for it.
    entries_.erase(it);
    if (showing_ == id) {
        showing_ = 0;
        // Does nothing if the advert was still waiting for the pointer, since the game is paused
        // only on presentation.
        resumeGame(Engine::currentOrNull());
    }
    backend_->destroyed(*this, info);
}

void Adverts::report(AdvertId id, AdvertEvent event) {
    Entry* e = entry(id);
    if (!e) return;
    AdvertInfo& a = e->info;
    switch (event.type) {
    case AdvertEventType::Loaded:
        // Returning here also drops the event: a second Loaded finds the state already Loaded or
        // Shown and never reaches the listener.
        if (a.state != AdvertState::Loading) return;
        a.state = fullScreen(a.format) ? AdvertState::Loaded : AdvertState::Shown;
        break;
    case AdvertEventType::FailedToLoad:
        if (a.state != AdvertState::Loading) return;
        a.state = AdvertState::FailedToLoad;
        break;
    case AdvertEventType::ImpressionRecorded:
        // One impression an advert: a repeated report (a network retry, a replayed event) pays nothing.
        if (a.impression) {
            log::warning(std::string("adverts: a second impression of ") + advertKindName(a.kind()) + " advert " +
                         std::to_string(id) + " ignored");
            return;
        }
        a.impression = true;
        break;
    case AdvertEventType::FullScreenClosed:
        if (a.state != AdvertState::Showing) return;
        a.state = AdvertState::Shown;
        if (showing_ == id) {
            // The screen is freed and the game resumed before the listener hears of the close, so
            // the listener can show another loaded advert straight away.
            showing_ = 0;
            resumeGame(Engine::currentOrNull());
        }
        break;
    default:
        break;
    }
    pending_.emplace_back(id, std::move(event));
}

void Adverts::deliver() {
    // A listener may ask for more (a load on close): those reports wait for the next frame.
    auto batch = std::move(pending_);
    // A moved-from vector has no guaranteed contents, so it is emptied before listeners add to it.
    pending_.clear();
    for (auto& [id, event] : batch) {
        // Looked up afresh for each event, since an earlier listener may have destroyed this
        // advert or moved the entries.
        Entry* e = entry(id);
        if (!e || !e->listener) continue;
        AdvertListener listener = e->listener; // the listener may destroy its advert
        listener(id, event);
    }
}

bool Adverts::pointerDown(Engine& engine) const {
    Input& input = engine.input();
    // Touches that ended or were cancelled may still be listed and do not count as down.
    for (const Touch& t : input.rawTouches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return true;
    for (int b = 0; b < Input::kMouseButtons; ++b)
        if (input.rawMouseButton(b)) return true;
    return false;
}

void Adverts::pauseGame(Engine& engine) {
    // A second pause would save the time scale of 0 and leave the game frozen after resuming.
    if (paused_) return;
    paused_ = true;
    savedTimeScale_ = engine.time().timeScale;
    engine.time().timeScale = 0;
    engine.system<AudioSystem>().setPaused(true);
}

void Adverts::resumeGame(Engine* engine) {
    if (!paused_ || !engine) return;
    paused_ = false;
    engine->time().timeScale = savedTimeScale_;
    if (AudioSystem* audio = engine->findSystem<AudioSystem>()) audio->setPaused(false);
}

void Adverts::frameUpdate(Engine& engine) {
    if (showing_ != 0 && !presented_ && !pointerDown(engine)) {
        if (Entry* e = entry(showing_)) {
            // Set, and the game paused, before the backend is called: if it reports the close from
            // inside present(), resumeGame() then has a pause to undo.
            presented_ = true;
            pauseGame(engine);
            AdvertInfo info = e->info;
            backend_->present(*this, info);
        }
    }
    // Runs before deliver(), so what the backend reports here reaches listeners in the same frame.
    backend_->frame(*this, engine);
    deliver();
}

// --- the script actions ---

Adverts::ScriptResult Adverts::scriptLoad(std::optional<AdvertKind> kind, bool fill) {
    // Walks from the newest entry back. With interstitial 1 and banner 2 both loading, no kind
    // given picks 1, because banners must be named.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        AdvertInfo& a = it->info;
        if (a.state != AdvertState::Loading) continue;
        if (kind ? a.kind() != *kind : !fullScreen(a.format)) continue;
        std::string what = std::string(advertKindName(a.kind())) + " advert " + std::to_string(a.id);
        if (fill)
            report(a.id, {AdvertEventType::Loaded, "recorded fill of " + a.unit});
        else
            report(a.id, {AdvertEventType::FailedToLoad, "No fill (recorded)"});
        return {true, what + (fill ? " loaded" : " failed to load")};
    }
    return {false, std::string("no ") + (kind ? advertKindName(*kind) : "full-screen") + " advert is loading"};
}

Adverts::ScriptResult Adverts::scriptShow() {
    Entry* e = showing_ ? entry(showing_) : nullptr;
    if (!e) return {false, "the game has not asked to show an advert"};
    if (!presented_) return {false, "the advert waits for the finger to lift"};
    AdvertId id = e->info.id;
    // showing_ only ever holds a full-screen advert, so anything but an interstitial earns a
    // reward.
    bool rewarded = e->info.format != AdvertFormat::Interstitial;
    // report() queues without calling listeners, so e stays valid through all three reports, and
    // the listener gets them in this order.
    report(id, {AdvertEventType::FullScreenOpened, ""});
    report(id, {AdvertEventType::ImpressionRecorded, ""});
    if (rewarded) report(id, {AdvertEventType::UserEarnedReward, "", 1, "reward"});
    return {true, std::string(advertKindName(e->info.kind())) + " advert " + std::to_string(id) + " shown"};
}

Adverts::ScriptResult Adverts::scriptClose() {
    Entry* e = showing_ ? entry(showing_) : nullptr;
    if (!e || !presented_) return {false, "no advert is on screen"};
    AdvertId id = e->info.id;
    // Built before the report, while the entry is known to exist.
    std::string what = std::string(advertKindName(e->info.kind())) + " advert " + std::to_string(id) + " closed";
    report(id, {AdvertEventType::FullScreenClosed, ""});
    return {true, what};
}

} // namespace engine
