// Marks the exit road's volume and carries the path along which a piece that touches it is driven.
#pragma once

#include "platform/core/component.h"
#include "platform/path/path.h"

namespace Game {

class FinishPathTrigger : public engine::Component {
    HX_COMPONENT(FinishPathTrigger)
public:
    engine::Ref<engine::Path> _path;
    engine::Path* Path() const { return _path.get(); }
    void visit(engine::FieldVisitor& v) override { v.field("_path", _path); }
};

} // namespace Game
