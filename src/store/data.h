// Thirteen stored values as properties (each read and write goes to the store, nothing is cached),
// the run's boss-level flag, and the rule for a full-screen advert. Read `Data::levelNo()`, write
// `Data::levelNo(3)`.
#pragma once

namespace store {

class Data {
  public:
    Data() = delete;

    static int cash();
    static void cash(int value);
    static int currentLevelCompleteReward();
    static void currentLevelCompleteReward(int value);
    static int levelNo();
    static void levelNo(int value);
    static int modeTwoLevelsCompleted();
    static void modeTwoLevelsCompleted(int value);
    static int rewardAddingModeTwo();
    static void rewardAddingModeTwo(int value);
    static int heliPowerup();
    static void heliPowerup(int value);
    static int heliPowerupTutorial();
    static void heliPowerupTutorial(int value);
    static int planeWithAd1();
    static void planeWithAd1(int value);
    static int planeWithAd2();
    static void planeWithAd2(int value);
    static int particlesWithAd1();
    static void particlesWithAd1(int value);
    static int particlesWithAd2();
    static void particlesWithAd2(int value);
    static int particlesWithAd3();
    static void particlesWithAd3(int value);
    static int particlesWithAd4();
    static void particlesWithAd4(int value);

    // Not stored: false at every start of the app (it lives with the running engine).
    static bool bossLevelPlayPressed();
    static void bossLevelPlayPressed(bool value);

    // An interstitial when adverts are not removed and the advertising manager exists; else nothing.
    static void ShowInterstitial();
};

} // namespace store
