// Internal to the tween system: the kinds of tween (positions, rotations, punch, plain values).
#pragma once

#include "platform/core/math.h"
#include "platform/tween/punch.h"
#include "platform/tween/tween_node.h"

namespace engine {

// World or local position of the target.
class MoveNode : public TweenNode {
public:
    MoveNode(bool local, const Vec3& to) : local_(local), to_(to) {}

protected:
    void begin() override;
    void apply(float eased) override;
    void end() override;

private:
    void write(const Vec3& v) const;
    bool local_;
    Vec3 from_, to_;
};

// World or local rotation of the target, along the shorter arc.
class RotateNode : public TweenNode {
public:
    RotateNode(bool local, const Quat& to) : local_(local), to_(to.normalized()) {}

protected:
    void begin() override;
    void apply(float eased) override;
    void end() override;

private:
    void write(const Quat& q) const;
    bool local_;
    Quat from_, to_;
};

// A decaying swing of the local rotation about its start, back at the start at the end.
class PunchRotationNode : public TweenNode {
public:
    PunchRotationNode(const Vec3& strength, const PunchShape& shape) : strength_(strength), shape_(shape) {}

protected:
    void begin() override;
    void apply(float eased) override;
    void end() override;

private:
    Vec3 strength_;
    PunchShape shape_;
    Quat from_;
};

// A number from a to b handed to a callback.
class ValueNode : public TweenNode {
public:
    ValueNode(float from, float to, std::function<void(float)> onValue)
        : from_(from), to_(to), onValue_(std::move(onValue)) {}

protected:
    void apply(float eased) override;
    void end() override;

private:
    void write(float v) const;
    float from_, to_;
    std::function<void(float)> onValue_;
};

} // namespace engine
