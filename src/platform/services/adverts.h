// Adverts: full-screen interstitial, rewarded and rewarded-interstitial adverts, and banner views (a
// full-width adaptive one at the bottom, a 320 by 100 one in the centre). The service is an engine
// system whose backend is replaceable, as for analytics: the house backend (house_adverts.h) shows the
// game's own cards offline, the recording one (the default) keeps every request and lets a test or a
// runner script decide when an advert loads, fails, shows and closes.
//
// The service owns the life of each advert; a backend only fills and presents it and reports what
// happened through report(). Reports are delivered to the advert's listener in the service's next
// frame update, on the main loop, never from inside the call that caused them. A full-screen advert is
// presented only once no finger or mouse button is down (an advert never cuts a swipe or a tap short),
// and while it is on screen the game's clock and its sounds stand still. An advert reports its
// impression at most once, whatever the backend says.
#pragma once

#include "platform/core/engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdvertFormat { Interstitial, Rewarded, RewardedInterstitial, Banner };
// Where a banner view sits: the adaptive strip at the bottom (full width), or 320 by 100 in the centre.
enum class BannerPlacement { Bottom, Centre };

// The kinds of the runner's expect-advert and advert commands: "interstitial", "rewarded",
// "rewarded-interstitial", "banner" (the bottom one) and "big-banner" (the centre one).
enum class AdvertKind { Interstitial, Rewarded, RewardedInterstitial, Banner, BigBanner };
const char* advertKindName(AdvertKind kind);
std::optional<AdvertKind> advertKindNamed(std::string_view name);

enum class AdvertEventType {
    Loaded,
    FailedToLoad,
    ImpressionRecorded,
    Paid,
    Clicked,
    FullScreenOpened,
    FullScreenClosed,
    UserEarnedReward,
};
const char* advertEventName(AdvertEventType type);

struct AdvertEvent {
    AdvertEvent() = default;
    AdvertEvent(AdvertEventType type_, std::string message_ = {}, int64_t value_ = 0, std::string currency_ = {})
        : type(type_), message(std::move(message_)), value(value_), currency(std::move(currency_)) {}
    AdvertEventType type = AdvertEventType::Loaded;
    // Loaded: the response information; failed to load: the error text.
    std::string message;
    // Paid: the value in millionths of the currency, and its code.
    int64_t value = 0;
    std::string currency;
};

// 0 is no advert.
using AdvertId = uint32_t;
// Told which advert the event is about, so that one listener can serve several adverts.
using AdvertListener = std::function<void(AdvertId, const AdvertEvent&)>;

enum class AdvertState { Loading, Loaded, FailedToLoad, Showing, Shown, Destroyed };

struct AdvertInfo {
    AdvertId id = 0;
    AdvertFormat format = AdvertFormat::Interstitial;
    BannerPlacement placement = BannerPlacement::Bottom; // banners only
    std::string unit;
    AdvertState state = AdvertState::Loading;
    bool visible = false;    // banners: the view is shown
    bool impression = false; // reported once
    AdvertKind kind() const;
};

class Adverts;

class AdvertBackend {
  public:
    virtual ~AdvertBackend() = default;
    // A new load of that advert (a full-screen one, or a banner view's fill); report Loaded or
    // FailedToLoad when it is known.
    virtual void load(Adverts& service, const AdvertInfo& advert) = 0;
    // A loaded full-screen advert goes on screen: report opened, the impression, and closed when the
    // player is done with it.
    virtual void present(Adverts& service, const AdvertInfo& advert) = 0;
    // A banner view shown or hidden.
    virtual void bannerVisibility(Adverts&, const AdvertInfo&) {}
    virtual void destroyed(Adverts&, const AdvertInfo&) {}
    // Once a frame (real time: the game's clock stands still under a full-screen advert).
    virtual void frame(Adverts&, Engine&) {}
};

// What the game did and when, as the recording backend saw it.
struct AdvertRequest {
    AdvertId id = 0;
    AdvertKind kind = AdvertKind::Interstitial;
    std::string unit;
    // "load", "show" (the game asked to show it, ready or not), "present", "banner shown",
    // "banner hidden", "destroy".
    std::string action;
};

// Keeps every request; nothing loads or shows until a test or script says so.
class RecordingAdverts : public AdvertBackend {
  public:
    void load(Adverts& service, const AdvertInfo& advert) override;
    void present(Adverts& service, const AdvertInfo& advert) override;
    void bannerVisibility(Adverts& service, const AdvertInfo& advert) override;
    void destroyed(Adverts& service, const AdvertInfo& advert) override;

    const std::vector<AdvertRequest>& requests() const { return requests_; }
    // Whether the game asked for an advert of that kind: a full-screen one asked to show (ready or
    // not), a banner shown.
    bool askedFor(AdvertKind kind) const;
    void note(AdvertRequest request) { requests_.push_back(std::move(request)); }

  private:
    std::vector<AdvertRequest> requests_;
};

class Adverts : public System {
  public:
    Adverts();
    ~Adverts() override;

    void setBackend(std::unique_ptr<AdvertBackend> backend);
    AdvertBackend& backend() { return *backend_; }
    RecordingAdverts* recording() { return dynamic_cast<RecordingAdverts*>(backend_.get()); }

    // Full-screen adverts: a new advert starts loading at once.
    AdvertId load(AdvertFormat format, std::string unit, AdvertListener listener);
    bool canShow(AdvertId id) const;
    // Presents a loaded advert (once the pointer is up); false, and nothing shown, when it is not
    // loaded. Either way the request is noted.
    bool show(AdvertId id);
    // Banner views: created hidden and empty; loadBanner() fills them.
    AdvertId createBanner(BannerPlacement placement, std::string unit, AdvertListener listener);
    void loadBanner(AdvertId id);
    void setBannerVisible(AdvertId id, bool visible);
    // Forgets the advert and its listener; a full-screen one on screen is taken off first.
    void destroy(AdvertId id);

    const AdvertInfo* find(AdvertId id) const;
    std::vector<const AdvertInfo*> adverts() const;
    // A full-screen advert is on screen (or waiting for the finger to lift).
    bool fullScreenShowing() const { return showing_ != 0; }

    // Backends: what happened to an advert. Reports about unknown or destroyed adverts are dropped,
    // and an impression is passed on once per advert.
    void report(AdvertId id, AdvertEvent event);

    // Test side: the recording backend's script actions, on the advert that waits for one (the newest
    // loading one of the kind given, else of any full-screen kind; the one on screen for show and
    // close). They say what they did, or why they could not.
    struct ScriptResult {
        bool ok = false;
        std::string message;
    };
    ScriptResult scriptLoad(std::optional<AdvertKind> kind, bool fill);
    ScriptResult scriptShow();
    ScriptResult scriptClose();

    int order() const override { return 800; }
    void frameUpdate(Engine& engine) override;

  private:
    struct Entry {
        AdvertInfo info;
        AdvertListener listener;
    };
    Entry* entry(AdvertId id);
    void deliver();
    void pauseGame(Engine& engine);
    void resumeGame(Engine* engine);
    bool pointerDown(Engine& engine) const;

    std::unique_ptr<AdvertBackend> backend_;
    std::vector<Entry> entries_;
    std::vector<std::pair<AdvertId, AdvertEvent>> pending_;
    AdvertId nextId_ = 0;
    AdvertId showing_ = 0;   // asked to show, on screen once presented_
    bool presented_ = false;
    bool paused_ = false;
    float savedTimeScale_ = 1;
};

// The advert service of that engine, created with a recording backend on first use.
inline Adverts& adverts(Engine& engine) {
    return engine.system<Adverts>();
}

} // namespace engine
