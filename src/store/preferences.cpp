/*
 * Copies fifteen ints between the settings store and the fields of a short-lived object. Each
 * Instance() call loads its own copy, getters answer from that copy, and a setter changes one
 * field and then writes the whole set back. An object kept across someone else's write would put
 * its older values back, so take a new one for each change.
 */
#include "store/preferences.h"

#include "platform/core/log.h"
#include "platform/services/settings_store.h"
#include "store/stored.h"

namespace store {

Preferences Preferences::Instance() {
    Preferences p;
    p.load();
    return p;
}

void Preferences::load() {
    _sound = getInt(keys::_sound);
    Level_ = getInt(keys::Level_);
    LevelUnlock_ = getInt(keys::LevelUnlock_);
    LevelMission_ = getInt(keys::LevelMission_);
    LevelUnlockMission_ = getInt(keys::LevelUnlockMission_);
    _score = getInt(keys::_score);
    Mode_ = getInt(keys::Mode_);
    _carId = getInt(keys::_carId);
    MediKit_ = getInt(keys::MediKit_);
    Greanade_ = getInt(keys::Greanade_);
    SkyBox_ = getInt(keys::SkyBox_);
    Gun_ = getInt(keys::Gun_);
    Env_ = getInt(keys::Env_);
    _carSticker = getInt(keys::_carSticker);
    _carEngine = getInt(keys::_carEngine);
}

void Preferences::save() const {
    setInt(keys::_sound, _sound);
    setInt(keys::Level_, Level_);
    setInt(keys::LevelUnlock_, LevelUnlock_);
    setInt(keys::LevelMission_, LevelMission_);
    setInt(keys::LevelUnlockMission_, LevelUnlockMission_);
    setInt(keys::Mode_, Mode_);
    setInt(keys::_score, _score);
    setInt(keys::_carId, _carId);
    setInt(keys::MediKit_, MediKit_);
    setInt(keys::Greanade_, Greanade_);
    setInt(keys::SkyBox_, SkyBox_);
    setInt(keys::Gun_, Gun_);
    setInt(keys::Env_, Env_);
    setInt(keys::_carEngine, _carEngine);
    setInt(keys::_carSticker, _carSticker);
}

void Preferences::Reset() {
    settings().deleteAll();
    settings().flush();
    // Must follow the wipe, or the fields would keep the old progress and the next setter would
    // store it again.
    load();
    engine::log::info("all progress was reset");
}

} // namespace store
