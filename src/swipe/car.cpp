#include "swipe/car.h"

#include "platform/core/object.h"
#include "store/stored.h"
#include "swipe/movable.h"

namespace Game {

void Car::visit(engine::FieldVisitor& v) {
    v.field("_movable", _movable);
    v.field("PlanesBodies", PlanesBodies);
    v.field("closestPoint", closestPoint);
}

void Car::LoadSelectedPack() {
    const int pack = store::getInt(store::keys::SELECTEDPLANESPACK);
    // An unknown pack leaves the bodies as the template has them.
    if (pack < 0 || pack > 4 || pack >= int(PlanesBodies.size())) return;
    for (engine::ObjectRef& body : PlanesBodies)
        if (engine::Object* o = body.get()) o->setActive(false);
    if (engine::Object* chosen = PlanesBodies[size_t(pack)].get()) chosen->setActive(true);
}

} // namespace Game
