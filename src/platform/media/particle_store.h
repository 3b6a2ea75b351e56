// The live particles of one emitter, kept field by field (all x positions together, then all y, ...)
// so that aging them is one straight pass over a few arrays. Oldest first; the ones that die off the
// front are dropped by moving the start, and the arrays slide back only when the end needs the room.
// Size and colour follow from a particle's age and the look it was last aged with, so they are
// worked out when read (by the renderer, once a drawn frame) rather than at every step.
#pragma once

#include "platform/core/color.h"
#include "platform/core/math.h"

#include <cstddef>
#include <memory>

namespace engine {

struct Particle {
    Vec3 position; // world
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
    Color base; // its own start colour, from the palette (else the system's start colour)
};

// How particles change over their life.
struct ParticleLook {
    float gravity = 0;
    float startSize = 1;
    float endSizeFactor = 1;
    Color startColor, endColor;
    bool palette = false; // each keeps its own colour and changes only its opacity, to endColor's
};

class ParticleStore {
  public:
    ParticleStore() = default;
    ParticleStore(const ParticleStore&) = delete;
    ParticleStore& operator=(const ParticleStore&) = delete;

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    size_t capacity() const { return capacity_; }
    void reserve(size_t n);
    void clear() { first_ = count_ = aged_ = 0; }
    void push(const Particle& p) {
        if (first_ + count_ == capacity_) makeRoom();
        float* at = data_.get() + first_ + count_++;
        const size_t n = capacity_;
        at[PX * n] = p.position.x;
        at[PY * n] = p.position.y;
        at[PZ * n] = p.position.z;
        at[VX * n] = p.velocity.x;
        at[VY * n] = p.velocity.y;
        at[VZ * n] = p.velocity.z;
        at[Age * n] = p.age;
        at[Life * n] = p.lifetime;
        at[Size * n] = p.size;
        at[CR * n] = p.color.r;
        at[CG * n] = p.color.g;
        at[CB * n] = p.color.b;
        at[CA * n] = p.color.a;
        at[BR * n] = p.base.r;
        at[BG * n] = p.base.g;
        at[BB * n] = p.base.b;
        at[BA * n] = p.base.a;
    }
    Particle operator[](size_t i) const;

    // Ages every particle by dt, moves it and sets its size and colour; those past their lifetime go,
    // the others keep their order.
    void age(float dt, const ParticleLook& look);

    // Read-only walk, particle by particle (each made up from its fields).
    class Iterator {
      public:
        using value_type = Particle;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(const ParticleStore* store, size_t i) : store_(store), i_(i) {}
        Particle operator*() const { return (*store_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++i_;
            return before;
        }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

      private:
        const ParticleStore* store_ = nullptr;
        size_t i_ = 0;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }
    Particle front() const { return (*this)[0]; }
    Particle back() const { return (*this)[count_ - 1]; }

  private:
    enum Field { PX, PY, PZ, VX, VY, VZ, Age, Life, Size, CR, CG, CB, CA, BR, BG, BB, BA, kFields };
    float* field(int f) const { return data_.get() + size_t(f) * capacity_; }
    void moveTo(size_t capacity); // to a new block of that capacity, from its start
    void makeRoom();              // for one more at the end
    void removeDead(size_t dead);

    // kFields arrays of capacity_ floats, in a recycled block: a level's new effects take the room its
    // last ones left.
    struct Release {
        size_t bytes;
        void operator()(float* block) const noexcept;
    };
    std::unique_ptr<float[], Release> data_{nullptr, Release{0}};
    size_t capacity_ = 0;
    size_t first_ = 0; // where the oldest particle sits in each array
    size_t count_ = 0;
    // The first aged_ particles were aged with look_; those emitted since keep their first size and colour.
    size_t aged_ = 0;
    // The first aged_ particles all have the first one's lifetime and none is older than one before
    // it, as when an effect emits them at its one lifetime: then the dead are the ones at the front,
    // and aging need not look at each particle's lifetime.
    bool deadAtFront_ = true;
    ParticleLook look_;
};

} // namespace engine
