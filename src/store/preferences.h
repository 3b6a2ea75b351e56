// A typed view of fifteen stored values whose keys begin with an underscore. Every `Instance()` is a
// fresh object loaded from the store, so a value written straight to the store is seen by the next
// one. A property write sets its field and saves all fifteen (without a flush).
//
// Fields are named after their keys; a key beginning with an underscore and a capital letter ("_Level")
// names its field with the underscore at the end (`Level_`), since C++ reserves the other form.
#pragma once

namespace store {

class Preferences {
  public:
    static Preferences Instance();

    int Sound() const { return _sound; }
    void Sound(int value) { set(_sound, value); }
    // The same field under a second name.
    int sound() const { return _sound; }
    void sound(int value) { set(_sound, value); }
    int Level() const { return Level_; }
    void Level(int value) { set(Level_, value); }
    int LevelMission() const { return LevelMission_; }
    void LevelMission(int value) { set(LevelMission_, value); }
    int UnlockLevel() const { return LevelUnlock_; }
    void UnlockLevel(int value) { set(LevelUnlock_, value); }
    int LevelMissionUnlock() const { return LevelUnlockMission_; }
    void LevelMissionUnlock(int value) { set(LevelUnlockMission_, value); }
    int CarId() const { return _carId; }
    void CarId(int value) { set(_carId, value); }
    int Score() const { return _score; }
    void Score(int value) { set(_score, value); }
    int Mode() const { return Mode_; }
    void Mode(int value) { set(Mode_, value); }
    int MediKit() const { return MediKit_; }
    void MediKit(int value) { set(MediKit_, value); }
    int Grenade() const { return Greanade_; }
    void Grenade(int value) { set(Greanade_, value); }
    int SkyBox() const { return SkyBox_; }
    void SkyBox(int value) { set(SkyBox_, value); }
    int GunId() const { return Gun_; }
    void GunId(int value) { set(Gun_, value); }
    int Env() const { return Env_; }
    void Env(int value) { set(Env_, value); }
    int CarSticker() const { return _carSticker; }
    void CarSticker(int value) { set(_carSticker, value); }
    int CarEngine() const { return _carEngine; }
    void CarEngine(int value) { set(_carEngine, value); }

    // Wipes every stored key (all progress, unlocks, settings and first-run flags), flushes the store
    // and reloads this object from it: the game is a fresh install again.
    void Reset();

  private:
    Preferences() = default;
    void set(int& field, int value) {
        field = value;
        save();
    }
    void load();
    void save() const;

    int _sound = 0;
    int Level_ = 0;
    int LevelMission_ = 0;
    int LevelUnlock_ = 0;
    int LevelUnlockMission_ = 0;
    int _carId = 0;
    int _score = 0;
    int Mode_ = 0;
    int MediKit_ = 0;
    int Greanade_ = 0;
    int SkyBox_ = 0;
    int Gun_ = 0;
    int Env_ = 0;
    int _carSticker = 0;
    int _carEngine = 0;
};

} // namespace store
