#include "platform/media/particle_store.h"

#include "platform/core/recycled.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

#if defined(__SSE2__)
constexpr unsigned char kLanesSet[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4}; // of a 4-bit mask
#endif

// The fields one step of aging reads and writes, from the oldest particle on.
struct Lanes {
    float *px, *py, *pz, *vy, *age;
    const float *vx, *vz, *life;
};

// Ages n particles by dt and moves them; with CountDead, returns how many reached their lifetime. The
// same operations in the same order as one particle at a time, four at once where the processor has
// them: each lane rounds exactly as the single float would.
template <bool CountDead>
size_t step(const Lanes& l, size_t n, float dt, float fall) {
    float *px = l.px, *py = l.py, *pz = l.pz, *vy = l.vy, *age = l.age;
    const float *vx = l.vx, *vz = l.vz, *life = l.life;
    size_t dead = 0, i = 0;
#if defined(__SSE2__)
    const __m128 vdt = _mm_set1_ps(dt), vfall = _mm_set1_ps(fall);
    for (; i + 4 <= n; i += 4) {
        const __m128 a = _mm_add_ps(_mm_loadu_ps(age + i), vdt);
        _mm_storeu_ps(age + i, a);
        if constexpr (CountDead) dead += kLanesSet[_mm_movemask_ps(_mm_cmple_ps(_mm_loadu_ps(life + i), a))];
        const __m128 y = _mm_sub_ps(_mm_loadu_ps(vy + i), vfall);
        _mm_storeu_ps(vy + i, y);
        _mm_storeu_ps(px + i, _mm_add_ps(_mm_loadu_ps(px + i), _mm_mul_ps(_mm_loadu_ps(vx + i), vdt)));
        _mm_storeu_ps(py + i, _mm_add_ps(_mm_loadu_ps(py + i), _mm_mul_ps(y, vdt)));
        _mm_storeu_ps(pz + i, _mm_add_ps(_mm_loadu_ps(pz + i), _mm_mul_ps(_mm_loadu_ps(vz + i), vdt)));
    }
#endif
    for (; i < n; ++i) {
        age[i] += dt;
        if constexpr (CountDead)
            if (age[i] >= life[i]) ++dead;
        vy[i] -= fall;
        px[i] += vx[i] * dt;
        py[i] += vy[i] * dt;
        pz[i] += vz[i] * dt;
    }
    (void)life;
    return dead;
}

} // namespace

void ParticleStore::reserve(size_t n) {
    if (n > capacity_) moveTo(n);
}

void ParticleStore::Release::operator()(float* block) const noexcept {
    recycled::release(block, bytes);
}

void ParticleStore::moveTo(size_t capacity) {
    const size_t bytes = capacity * kFields * sizeof(float);
    std::unique_ptr<float[], Release> fresh(static_cast<float*>(recycled::allocate(bytes)), Release{bytes});
    for (int f = 0; f < kFields; ++f)
        if (count_ > 0)
            std::memcpy(fresh.get() + size_t(f) * capacity, field(f) + first_, count_ * sizeof(float));
    data_ = std::move(fresh);
    capacity_ = capacity;
    first_ = 0;
}

void ParticleStore::makeRoom() {
    // Slide back over the dead at the front when they free enough room to pay for the move; grow
    // otherwise (by doubling, as a list would).
    if (first_ > 0 && first_ * 4 >= count_) {
        for (int f = 0; f < kFields; ++f)
            std::memmove(field(f), field(f) + first_, count_ * sizeof(float));
        first_ = 0;
    } else {
        moveTo(std::max<size_t>(1, 2 * capacity_));
    }
}

Particle ParticleStore::operator[](size_t index) const {
    const size_t i = first_ + index;
    auto at = [&](int f) { return field(f)[i]; };
    Particle p;
    p.position = {at(PX), at(PY), at(PZ)};
    p.velocity = {at(VX), at(VY), at(VZ)};
    p.age = at(Age);
    p.lifetime = at(Life);
    p.base = {at(BR), at(BG), at(BB), at(BA)};
    if (index >= aged_) {
        // Not aged yet: as it was emitted.
        p.size = at(Size);
        p.color = {at(CR), at(CG), at(CB), at(CA)};
        return p;
    }
    const float t = clamp01(p.age / p.lifetime);
    const ParticleLook& k = look_;
    p.size = k.startSize * lerp(1.0f, k.endSizeFactor, t);
    p.color = k.palette ? Color{p.base.r, p.base.g, p.base.b, lerp(p.base.a, k.endColor.a, t)}
                        : lerp(k.startColor, k.endColor, t);
    return p;
}

void ParticleStore::age(float dt, const ParticleLook& look) {
    if (count_ == 0) return;
    auto at = [this](int f) { return field(f) + first_; };
    const Lanes lanes{at(PX), at(PY), at(PZ), at(VY), at(Age), at(VX), at(VZ), at(Life)};
    const float fall = look.gravity * dt;
    const size_t n = count_;
    // Those emitted since the last step keep the dead at the front if they share the first one's
    // lifetime and none is older than the one before it (looked at once each, here rather than in
    // push, which stays small enough to be inlined where a burst is emitted).
    size_t from = aged_;
    if (from == 0) {
        deadAtFront_ = true;
        from = 1;
    }
    for (size_t k = from; k < n && deadAtFront_; ++k)
        deadAtFront_ = lanes.life[k] == lanes.life[0] && lanes.age[k] <= lanes.age[k - 1];
    size_t dead = deadAtFront_ ? step<false>(lanes, n, dt, fall) : step<true>(lanes, n, dt, fall);
    // Every age grows by the same dt (and rounding keeps their order), so those at the front go first.
    if (deadAtFront_)
        while (dead < n && lanes.age[dead] >= lanes.life[dead])
            ++dead;
    if (dead > 0) removeDead(dead);
    look_ = look;
    aged_ = count_;
}

void ParticleStore::removeDead(size_t dead) {
    const float* age = field(Age) + first_;
    const float* life = field(Life) + first_;
    // Particles of one lifetime die oldest first: then the dead are all at the front.
    size_t front = 0;
    while (front < count_ && age[front] >= life[front])
        ++front;
    first_ += front;
    count_ -= front;
    if (front < dead) {
        // Lifetimes differ: pack the living to the front, in order.
        size_t kept = 0;
        for (size_t i = 0; i < count_; ++i) {
            if (field(Age)[first_ + i] >= field(Life)[first_ + i]) continue;
            if (kept != i)
                for (int f = 0; f < kFields; ++f)
                    field(f)[first_ + kept] = field(f)[first_ + i];
            ++kept;
        }
        count_ = kept;
    }
    if (count_ == 0) first_ = 0;
}

} // namespace engine
