// One frame of a scene with 10,000 objects of three components each (a frame update, a physics-step
// update and an idle one), the engine's own overhead per frame.
#include "platform/core/engine.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
    HX_COMPONENT(Spinner)
public:
    void update() override {
        engine::Transform& t = transform();
        t.setLocalPosition(t.localPosition() + engine::Vec3{0.01f, 0, 0});
    }
};

class Stepper : public engine::Component {
    HX_COMPONENT(Stepper)
public:
    float speed = 0;
    void fixedUpdate() override { speed += engine().time().deltaTime(); }
};

class Idle : public engine::Component {
    HX_COMPONENT(Idle)
};

void BM_FrameOf10kObjects(benchmark::State& state) {
    engine::Engine e;
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Object& o = e.world().createObject("o" + std::to_string(i));
        o.addComponent<Spinner>();
        o.addComponent<Stepper>();
        o.addComponent<Idle>();
    }
    e.frame(1.0f / 60.0f);
    for (auto _ : state) e.frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOf10kObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
