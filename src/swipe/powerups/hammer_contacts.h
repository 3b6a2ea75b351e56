// What a hammer does on contact, apart from the tap to smash: a hammer carried by a piece turns its
// volume into a trigger that removes the pieces it touches; a hammer that strikes a piece solidly makes
// the piece explode.
#pragma once

#include "platform/core/component.h"

#include <string>

namespace Game {

// On a hammer carried by a piece (a direct child of the piece named after the hammer tag).
class CarDestroyer : public engine::Component {
    HX_COMPONENT(CarDestroyer)
public:
    std::string targetTag = "Player";
    std::string hammerTag = "Hammer";

    void visit(engine::FieldVisitor& v) override;
    void start() override { makeHammersTriggers(); }
    // Pieces shown later carry hammers too, so the lookup is repeated every frame.
    void update() override { makeHammersTriggers(); }
    void onTriggerEnter(const engine::TriggerContact& contact) override;

private:
    void makeHammersTriggers() const;
};

// On a piece: the explosion that takes its place when it is destroyed.
class CarDestruction : public engine::Component {
    HX_COMPONENT(CarDestruction)
public:
    static constexpr float kHardHitSpeed = 10;

    engine::ObjectRef explosion; // template

    void visit(engine::FieldVisitor& v) override;
    // Only hard hits: a piece that merely bumps into something must stay on the lot to be counted.
    void onCollisionEnter(const engine::Collision& collision) override;

    void DestroyCar();

private:
    bool isDestroyed = false;
};

// On the hammer object: a solid hit on a piece destroys the piece.
class HammerCollision : public engine::Component {
    HX_COMPONENT(HammerCollision)
public:
    void onCollisionEnter(const engine::Collision& collision) override;
};

} // namespace Game
