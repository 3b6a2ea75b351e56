// House adverts: the advert service's offline backend. Every advert is one of the game's own cards
// (its modes, its packs), which the game hands over through a hook, since the engine knows nothing of
// the game. Nothing is tracked and nothing is sent anywhere. A full-screen advert covers the screen
// with a visible countdown of a few seconds, then offers a close button; its impression is recorded
// as it opens (a rewarded one pays out then, and earns its reward when the countdown ends). Banners
// are drawn in their places: the adaptive one as the bottom strip, full width, the big one in the
// centre. A fill setting makes loads fail always, never or every Nth time, so the game's no-advert
// paths can be seen.
#pragma once

#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/services/adverts.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The house service's published test units: what a build in test mode asks for.
inline constexpr const char* kHouseTestBannerUnit = "house-test/banner";
inline constexpr const char* kHouseTestFullScreenUnit = "house-test/full-screen";

// The bottom banner's height in units of a 1080 by 1920 layout (the strip a screen leaves free for it),
// and the centre banner's size (320 by 100 density-independent pixels at three pixels each).
inline constexpr float kHouseBottomBannerHeight = 170;
inline constexpr Vec2 kHouseCentreBannerSize{960, 300};

struct HouseCard {
    std::string title;
    std::string caption;
    // A picture under the assets (a pack's sprite), or empty.
    std::string sprite;
    // One picture of the interface's icon font, shown when there is no sprite.
    std::string icon;
    Color background{0.16f, 0.38f, 0.72f, 1};
    Color accent{1.0f, 0.78f, 0.2f, 1};
};
// The card for the n-th advert of that kind (n counts from 0, so cards take turns).
using HouseCards = std::function<HouseCard(AdvertKind kind, int n)>;

struct HouseFill {
    enum class Mode { Always, Never, FailEveryNth };
    Mode mode = Mode::Always;
    int every = 0; // FailEveryNth: the Nth, 2Nth, ... load fails
    // "always", "never" or "fail every N" (N from 2 to 1000); empty with a message when the text is not one.
    static std::optional<HouseFill> parse(std::string_view text, std::string* error = nullptr);
    bool fills(int requestNumber) const; // requestNumber counts from 1
};

class HouseAdverts : public AdvertBackend {
  public:
    struct Options {
        HouseFill fill;
        float loadSeconds = 0.5f;
        float countdownSeconds = 5.0f;
    };
    HouseAdverts(HouseCards cards, Options options);
    ~HouseAdverts() override;

    void load(Adverts& service, const AdvertInfo& advert) override;
    void present(Adverts& service, const AdvertInfo& advert) override;
    void bannerVisibility(Adverts&, const AdvertInfo&) override {}
    void destroyed(Adverts& service, const AdvertInfo& advert) override;
    void frame(Adverts& service, Engine& engine) override;

    // The object of the full-screen advert on screen ("HouseAdvert"), for the screen tour and tests.
    static constexpr const char* kFullScreenObject = "HouseAdvert";
    static constexpr const char* kBottomBannerObject = "HouseBanner";
    static constexpr const char* kCentreBannerObject = "HouseBigBanner";

  private:
    struct Load {
        double readyAt = -1; // set in the first frame after the request
        bool fill = true;
    };
    struct Screen {
        AdvertId id = 0;
        AdvertFormat format = AdvertFormat::Interstitial;
        ObjectRef root;
        ObjectRef countdown;
        ObjectRef close;
        double closableAt = 0;
        bool built = false;
        bool earned = false;
        bool closing = false;
    };
    HouseCard card(AdvertKind kind);
    void buildScreen(Adverts& service, Engine& engine);
    void tickScreen(Adverts& service, Engine& engine);
    void syncBanners(Adverts& service, Engine& engine);
    ObjectRef buildBanner(Adverts& service, Engine& engine, const AdvertInfo& banner);

    HouseCards cards_;
    Options options_;
    int requests_ = 0;
    std::map<AdvertKind, int> shownCards_;
    std::map<AdvertId, Load> loads_;
    std::map<AdvertId, bool> filled_;     // banners whose fill arrived
    std::map<AdvertId, ObjectRef> drawn_; // banners on screen
    std::map<AdvertId, bool> counted_;    // banners whose impression was reported
    std::optional<Screen> screen_;
};

// What the game gives the house adverts (its cards, the fill setting), kept with the engine so that a
// front end can switch the service to house adverts without knowing the game.
struct HouseAdvertSetup : System {
    HouseCards cards;
    HouseAdverts::Options options;
};
inline HouseAdvertSetup& houseAdvertSetup(Engine& engine) {
    return engine.system<HouseAdvertSetup>();
}
// The window's and the browser's adverts: the advert service gets a house backend made from that setup.
void useHouseAdverts(Engine& engine);

} // namespace engine
