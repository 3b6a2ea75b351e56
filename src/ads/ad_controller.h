// The full-screen advert controllers the advertising manager holds: interstitial, rewarded and
// rewarded-interstitial. Each keeps one advert of its kind loading or loaded. Asked to show, it shows
// the loaded advert, or else starts a load and shows nothing for this request; after every request it
// hides its loaded indicator; when the advert closes it loads the next. The rewarded ones remember the
// object asked for and pay it out (RewardAfterAd) when the shown advert's impression is recorded: once
// for that advert, whatever else is reported. Earning the reward is only logged.
#pragma once

#include "ads/reward_target.h"
#include "platform/core/component.h"
#include "platform/services/adverts.h"

#include <string>

namespace ads {

class AdController : public engine::Component {
  public:
    // The advert unit asked for (a build setting).
    std::string adUnitId;
    // An optional object shown while an advert is loaded and ready.
    engine::ObjectRef AdLoadedStatus;

    void visit(engine::FieldVisitor& v) override;
    void start() override;
    void onDestroy() override;

    // Starts loading a fresh advert, unless one is loading or ready.
    void LoadAd();
    bool isReady() const;
    engine::AdvertId advert() const { return advert_; }
    // For tests and the log: the advert events as the controller handles them.
    void handle(engine::AdvertId advert, const engine::AdvertEvent& event);

  protected:
    virtual engine::AdvertFormat format() const = 0;
    virtual const char* label() const = 0; // "Interstitial ad", "Rewarded ad", ...
    // The four steps of a request: remember, show or load, hide the indicator.
    void request(RewardTarget* grant);

  private:
    void setIndicator(bool shown);

    engine::AdvertId advert_ = 0;
    engine::AdvertId shownAdvert_ = 0;   // the advert the remembered target is paid for
    engine::AdvertId grantedAdvert_ = 0; // the last advert that paid out
    engine::Ref<RewardTarget> grantTarget_;
    bool rewarded_ = false;
};

class InterstitialAdController : public AdController {
    HX_COMPONENT(InterstitialAdController)
  public:
    void ShowAd() { request(nullptr); }

  protected:
    engine::AdvertFormat format() const override { return engine::AdvertFormat::Interstitial; }
    const char* label() const override { return "Interstitial ad"; }
};

class RewardedAdController : public AdController {
    HX_COMPONENT(RewardedAdController)
  public:
    void ShowAd(RewardTarget& grant) { request(&grant); }

  protected:
    engine::AdvertFormat format() const override { return engine::AdvertFormat::Rewarded; }
    const char* label() const override { return "Rewarded ad"; }
};

class RewardedInterstitialAdController : public AdController {
    HX_COMPONENT(RewardedInterstitialAdController)
  public:
    void ShowAd(RewardTarget& grant) { request(&grant); }

  protected:
    engine::AdvertFormat format() const override { return engine::AdvertFormat::RewardedInterstitial; }
    const char* label() const override { return "Rewarded interstitial ad"; }
};

} // namespace ads
