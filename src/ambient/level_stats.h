// Mission values authored on a level for a mission mode this game does not play; nothing reads them,
// but they are kept (and dumped) with the level.
#pragma once

#include "platform/core/component.h"

#include <string>
#include <vector>

namespace Game {

class LevelStats : public engine::Component {
    HX_COMPONENT(LevelStats)
  public:
    float time = 0;
    engine::ObjectRef env;
    int pointsToWin = 0;
    std::vector<engine::ObjectRef> animScene;
    std::vector<float> scenesTime;
    std::vector<engine::ObjectRef> objectives;
    std::vector<engine::ObjectRef> spawnPoints;
    std::vector<engine::ObjectRef> CheckPoints;
    int KillTarget = 0;
    int EnemiesOnEachTime = 0;
    std::string missionText;

    void visit(engine::FieldVisitor& v) override {
        v.field("time", time);
        v.field("env", env);
        v.field("pointsToWin", pointsToWin);
        v.field("animScene", animScene);
        v.field("scenesTime", scenesTime);
        v.field("objectives", objectives);
        v.field("spawnPoints", spawnPoints);
        v.field("CheckPoints", CheckPoints);
        v.field("KillTarget", KillTarget);
        v.field("EnemiesOnEachTime", EnemiesOnEachTime);
        v.field("missionText", missionText);
    }
};

} // namespace Game
