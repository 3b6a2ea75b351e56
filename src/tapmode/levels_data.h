// On the root of each tap level: the level's planes (the children of its first child) and its moves
// left. Registers itself as the live level's data and refreshes the level manager's labels.
#pragma once

#include "platform/core/component.h"

#include <vector>

namespace tapmode {

class LevelsData : public engine::Component {
    HX_COMPONENT(LevelsData)
public:
    static engine::Ref<LevelsData> instance;

    engine::ObjectRef planesParent;
    std::vector<engine::ObjectRef> planesInLevel;
    int noOfMoves = 0;
    int totalPlanes = 0;
    engine::ObjectRef fadeImage;
    engine::ObjectRef hand;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;

    void GetPlanesParent();
    void GetPlanesInLevel();
    void RemakePlaneArray();
};

} // namespace tapmode
