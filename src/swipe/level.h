// One swipe level: counts the pieces that reach the finish (or are smashed), removes them, and when the
// count reaches the number of pieces celebrates and raises the stored won flag the loader watches.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

#include <vector>

namespace Game {

class Car;
class CarFinishTrigger;

class Level : public engine::Component {
    HX_COMPONENT(Level)
public:
    static engine::Ref<Level> instance;
    static constexpr float kRemoveDelaySeconds = 1.0f;

    std::vector<engine::Ref<Car>> _cars; // only the count matters
    engine::Ref<CarFinishTrigger> _carFinishTrigger;
    int totalCarsFinished = 0;
    engine::ObjectRef _levelWinvfx;
    engine::ObjectRef _levelWinvfxtwo;
    engine::Event<> Finished;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    // Counts one entry: the count is by entries, so whatever enters the finish counts.
    void OnCarFinished(engine::ObjectRef car);

private:
    engine::EventToken finishToken_ = 0;
};

} // namespace Game
