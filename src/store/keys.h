// Every stored key of the game with the default its readers assume when it is absent. The key texts
// are the save format: they are kept exactly as written, odd spellings included ("LevelCompletedd",
// "LOCKEDSELECTEDPARTICLESSPACK" next to "SELECTEDPARTICLESPACK").
//
// Constants are named after their key. A key that starts with an underscore and a capital letter
// ("_Level") is named with the underscore at the end instead (`Level_`), since C++ reserves the other form.
#pragma once

#include <array>
#include <string_view>

namespace store {

struct IntKey {
    std::string_view name;
    int fallback = 0;
};

struct StringKey {
    std::string_view name;
};

namespace keys {

// Swipe-mode level progress.
inline constexpr IntKey CurrentLevel{"CurrentLevel"};
inline constexpr IntKey LastUnlockedLevel{"LastUnlockedLevel"};
inline constexpr IntKey UnlockedLevels{"UnlockedLevels"};
inline constexpr IntKey LevelCompletedd{"LevelCompletedd"};
inline constexpr IntKey totalCarsDestroyed{"totalCarsDestroyed"};
inline constexpr IntKey BossLevel{"BossLevel"};
inline constexpr IntKey totalMoves{"totalMoves"};

// Tap-mode progress.
inline constexpr IntKey levelNo{"levelNo"};
inline constexpr IntKey modeTwoLevelsCompleted{"modeTwoLevelsCompleted"};
inline constexpr IntKey rewardAddingModeTwo{"rewardAddingModeTwo", 15};
inline constexpr IntKey nextLevelReward{"nextLevelReward"};

// Coins and rewards. The coin balance of the whole game is "newLevelReward", not "cash".
inline constexpr IntKey newLevelReward{"newLevelReward"};
inline constexpr IntKey rewardAdding{"rewardAdding"};
inline constexpr IntKey cash{"cash"};
inline constexpr IntKey currentLevelCompleteReward{"currentLevelCompleteReward", 20};
inline constexpr IntKey MY_REWARD_KEY{"MY_REWARD_KEY"};
// The daily reward: the local day (days since 1970) of the last claim (0: never), the prizes claimed in
// a row up to it, and the last day whose prize was doubled by an advert.
inline constexpr IntKey DailyRewardDay{"DailyRewardDay"};
inline constexpr IntKey DailyRewardStreak{"DailyRewardStreak"};
inline constexpr IntKey DailyRewardDoubledDay{"DailyRewardDoubledDay"};
inline constexpr IntKey FirstRewardUnlocked{"FirstRewardUnlocked"};
inline constexpr IntKey SecondRewardUnlocked{"SecondRewardUnlocked"};
inline constexpr IntKey ThirdRewardUnlocked{"ThirdRewardUnlocked"};
inline constexpr IntKey FourthRewardUnlocked{"FourthRewardUnlocked"};
inline constexpr IntKey FifthRewardUnlocked{"FifthRewardUnlocked"};

// Power-ups.
inline constexpr IntKey HammerCount{"HammerCount"};
inline constexpr IntKey HammerAfterBuy{"HammerAfterBuy"};
inline constexpr IntKey HammerPower{"HammerPower"};
inline constexpr IntKey HammerValue{"HammerValue"};
inline constexpr IntKey HurdleCount{"HurdleCount"};
inline constexpr IntKey HurdleAfterBuy{"HurdleAfterBuy"};
inline constexpr IntKey DisableHurdles{"DisableHurdles"};
inline constexpr IntKey heliPowerup{"heliPowerup", 4};
inline constexpr IntKey heliPowerupTutorial{"heliPowerupTutorial"};
inline constexpr IntKey ParticleUnlocked{"ParticleUnlocked"};
inline constexpr IntKey YesKiddy{"YesKiddy"};

// Plane packs and trail packs.
inline constexpr IntKey FirstVariationUnlock{"FirstVariationUnlock"};
inline constexpr IntKey SecondVariationUnlock{"SecondVariationUnlock"};
inline constexpr IntKey ThirdVariationUnlock{"ThirdVariationUnlock"};
inline constexpr IntKey FourthVariationUnlock{"FourthVariationUnlock"};
inline constexpr IntKey planeWithAd1{"planeWithAd1"};
inline constexpr IntKey planeWithAd2{"planeWithAd2"};
inline constexpr IntKey SELECTEDPLANESPACK{"SELECTEDPLANESPACK"};
inline constexpr IntKey LOCKEDSELECTEDPLANESPACK{"LOCKEDSELECTEDPLANESPACK"};
inline constexpr IntKey FirstParticleUnlock{"FirstParticleUnlock"};
inline constexpr IntKey SecondParticleUnlock{"SecondParticleUnlock"};
inline constexpr IntKey ThirdParticleUnlock{"ThirdParticleUnlock"};
inline constexpr IntKey FourthParticleUnlock{"FourthParticleUnlock"};
inline constexpr IntKey FifthParticleUnlock{"FifthParticleUnlock"};
inline constexpr IntKey particlesWithAd1{"particlesWithAd1"};
inline constexpr IntKey particlesWithAd2{"particlesWithAd2"};
inline constexpr IntKey particlesWithAd3{"particlesWithAd3"};
inline constexpr IntKey particlesWithAd4{"particlesWithAd4"};
inline constexpr IntKey SELECTEDPARTICLESPACK{"SELECTEDPARTICLESPACK"};
inline constexpr IntKey LOCKEDSELECTEDPARTICLESSPACK{"LOCKEDSELECTEDPARTICLESSPACK"};

// Challenges.
inline constexpr IntKey FirstChallenge{"FirstChallenge"};
inline constexpr IntKey SecondChallenge{"SecondChallenge"};
inline constexpr IntKey ThirdChallenge{"ThirdChallenge"};
inline constexpr IntKey FourthChallenge{"FourthChallenge"};
inline constexpr IntKey FifthChallenge{"FifthChallenge"};
inline constexpr IntKey SixthChallenge{"SixthChallenge"};
inline constexpr IntKey SeventhChallenge{"SeventhChallenge"};
inline constexpr IntKey EighthChallenge{"EighthChallenge"};
inline constexpr IntKey NinthChallenge{"NinthChallenge"};
inline constexpr IntKey CurrentChallengeLevel{"CurrentChallengeLevel"};
// Its reader passes its label's level number (1 unless authored otherwise) as the default.
inline constexpr IntKey saveModeLastUnlockedLevel{"saveModeLastUnlockedLevel", 1};

// Settings and first-run flags.
inline constexpr IntKey VibratePreference{"VibratePreference", 1};
inline constexpr IntKey IsFirstTime{"IsFirstTime"};
inline constexpr IntKey ThingsForOnce{"ThingsForOnce"};
inline constexpr IntKey firstPlay{"firstPlay"};
inline constexpr IntKey RemoveAds{"RemoveAds"};

// Auxiliary screens.
inline constexpr IntKey Moder{"Moder"};
inline constexpr IntKey Moder1{"Moder1"};
inline constexpr IntKey Moder2{"Moder2"};
inline constexpr IntKey ModeLevel{"ModeLevel"};
inline constexpr IntKey clickmode{"clickmode"};
inline constexpr IntKey UnlockAllModesf{"UnlockAllModesf"};
inline constexpr IntKey drone{"drone"};
inline constexpr StringKey name{"name"};
inline constexpr IntKey playerImage{"playerImage"};
inline constexpr IntKey Level{"Level"};
inline constexpr IntKey parkinglevels{"parkinglevels"};
inline constexpr IntKey newCurrentLevel{"newCurrentLevel", 1};

// The music switch of the settings (on unless a player turned it off); sound effects follow "_sound".
inline constexpr IntKey Music{"Music", 1};
// This game's own first-play hints, seen once (1): the hand that shows the first swipe, and the line
// that explains a boss level's move budget.
inline constexpr IntKey SwipeHandSeen{"SwipeHandSeen"};
inline constexpr IntKey BossMovesExplained{"BossMovesExplained"};

// The fields of the preferences object.
inline constexpr IntKey _sound{"_sound"};
inline constexpr IntKey Level_{"_Level"};
inline constexpr IntKey LevelUnlock_{"_LevelUnlock"};
inline constexpr IntKey LevelMission_{"_LevelMission"};
inline constexpr IntKey LevelUnlockMission_{"_LevelUnlockMission"};
inline constexpr IntKey Mode_{"_Mode"};
inline constexpr IntKey _score{"_score"};
inline constexpr IntKey _carId{"_carId"};
inline constexpr IntKey MediKit_{"_MediKit"};
inline constexpr IntKey Greanade_{"_Greanade"};
inline constexpr IntKey SkyBox_{"_SkyBox"};
inline constexpr IntKey Gun_{"_Gun"};
inline constexpr IntKey Env_{"_Env"};
inline constexpr IntKey _carEngine{"_carEngine"};
inline constexpr IntKey _carSticker{"_carSticker"};

// The swipe-mode hint: the level (0-based, as "CurrentLevel") whose free hint was taken last, -1 before any.
inline constexpr IntKey HintFreeTakenLevel{"HintFreeTakenLevel", -1};

// Every integer key above, for tools, dumps and tests of a fresh install.
inline constexpr std::array allInt{CurrentLevel,
                                   LastUnlockedLevel,
                                   UnlockedLevels,
                                   LevelCompletedd,
                                   totalCarsDestroyed,
                                   BossLevel,
                                   totalMoves,
                                   levelNo,
                                   modeTwoLevelsCompleted,
                                   rewardAddingModeTwo,
                                   nextLevelReward,
                                   newLevelReward,
                                   rewardAdding,
                                   cash,
                                   currentLevelCompleteReward,
                                   MY_REWARD_KEY,
                                   DailyRewardDay,
                                   DailyRewardStreak,
                                   DailyRewardDoubledDay,
                                   FirstRewardUnlocked,
                                   SecondRewardUnlocked,
                                   ThirdRewardUnlocked,
                                   FourthRewardUnlocked,
                                   FifthRewardUnlocked,
                                   HammerCount,
                                   HammerAfterBuy,
                                   HammerPower,
                                   HammerValue,
                                   HurdleCount,
                                   HurdleAfterBuy,
                                   DisableHurdles,
                                   heliPowerup,
                                   heliPowerupTutorial,
                                   ParticleUnlocked,
                                   YesKiddy,
                                   FirstVariationUnlock,
                                   SecondVariationUnlock,
                                   ThirdVariationUnlock,
                                   FourthVariationUnlock,
                                   planeWithAd1,
                                   planeWithAd2,
                                   SELECTEDPLANESPACK,
                                   LOCKEDSELECTEDPLANESPACK,
                                   FirstParticleUnlock,
                                   SecondParticleUnlock,
                                   ThirdParticleUnlock,
                                   FourthParticleUnlock,
                                   FifthParticleUnlock,
                                   particlesWithAd1,
                                   particlesWithAd2,
                                   particlesWithAd3,
                                   particlesWithAd4,
                                   SELECTEDPARTICLESPACK,
                                   LOCKEDSELECTEDPARTICLESSPACK,
                                   FirstChallenge,
                                   SecondChallenge,
                                   ThirdChallenge,
                                   FourthChallenge,
                                   FifthChallenge,
                                   SixthChallenge,
                                   SeventhChallenge,
                                   EighthChallenge,
                                   NinthChallenge,
                                   CurrentChallengeLevel,
                                   saveModeLastUnlockedLevel,
                                   VibratePreference,
                                   IsFirstTime,
                                   ThingsForOnce,
                                   firstPlay,
                                   RemoveAds,
                                   Moder,
                                   Moder1,
                                   Moder2,
                                   ModeLevel,
                                   clickmode,
                                   UnlockAllModesf,
                                   drone,
                                   playerImage,
                                   Level,
                                   parkinglevels,
                                   newCurrentLevel,
                                   Music,
                                   _sound,
                                   Level_,
                                   LevelUnlock_,
                                   LevelMission_,
                                   LevelUnlockMission_,
                                   Mode_,
                                   _score,
                                   _carId,
                                   MediKit_,
                                   Greanade_,
                                   SkyBox_,
                                   Gun_,
                                   Env_,
                                   _carEngine,
                                   _carSticker,
                                   SwipeHandSeen,
                                   BossMovesExplained,
                                   HintFreeTakenLevel};

} // namespace keys
} // namespace store
