/*
 * Keeps the finish count in the store rather than in the component, so it outlasts the scene until
 * a win or LevelLoader::NextLevel zeroes it. Each CarFinished event leads to OnCarFinished.
 */
#include "swipe/level.h"

#include "platform/core/engine.h"
#include "store/stored.h"
#include "swipe/car.h"
#include "swipe/car_finish_trigger.h"

namespace Game {

engine::Ref<Level> Level::instance;

void Level::visit(engine::FieldVisitor& v) {
    v.field("_cars", _cars);
    v.field("_carFinishTrigger", _carFinishTrigger);
    v.field("totalCarsFinished", totalCarsFinished);
    v.field("_levelWinvfx", _levelWinvfx);
    v.field("_levelWinvfxtwo", _levelWinvfxtwo);
}

void Level::awake() {
    if (!instance) instance = this;
    totalCarsFinished = store::getInt(store::keys::totalCarsDestroyed);
}

void Level::start() {
    if (CarFinishTrigger* finish = _carFinishTrigger.get())
        finishToken_ = finish->CarFinished.subscribe(*this, [this](engine::ObjectRef car) { OnCarFinished(car); });
}

void Level::onDestroy() {
    // The subscribed callback captures this, so it must not outlive the level.
    if (CarFinishTrigger* finish = _carFinishTrigger.get()) finish->CarFinished.unsubscribe(finishToken_);
}

void Level::OnCarFinished(engine::ObjectRef car) {
    // Only the removal is delayed; the entry counts at once.
    if (engine::Object* o = car.get()) engine().world().destroy(*o, kRemoveDelaySeconds);
    const int counted = store::addInt(store::keys::totalCarsDestroyed, 1);
    const int pieces = int(_cars.size());
    // With three pieces, counts 1 and 2 stop here and 3 goes on to the win.
    if (counted < pieces) return;
    Finished.raise();
    if (engine::ParticleSystem* burst = _levelWinvfx.get()) burst->play(true);
    if (engine::ParticleSystem* burst = _levelWinvfxtwo.get()) burst->play(true);
    // Read afresh because a Finished subscriber may have changed the stored count.
    if (store::getInt(store::keys::totalCarsDestroyed) >= pieces) {
        store::setInt(store::keys::LevelCompletedd, 1);
        store::setInt(store::keys::totalCarsDestroyed, 0);
    }
}

} // namespace Game
