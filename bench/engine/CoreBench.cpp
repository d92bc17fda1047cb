// What the engine itself costs per component, per delayed call, per spawn.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace {

class Ticker : public sb::Component {
    SB_COMPONENT(Ticker)
  public:
    float value = 0.0f;
    sb::Ref<sb::GameObject> other;
    void onUpdate() override { value += 1.0f; }
    void Ping() { value += 1.0f; }
};

void Ticker::describe(sb::TypeBuilder<Ticker>& t) {
    t.field("value", &Ticker::value).field("other", &Ticker::other);
    t.operation("Ping", &Ticker::Ping);
}

sb::TypeRegistry& types() {
    static sb::TypeRegistry r = [] {
        sb::TypeRegistry t;
        t.add<Ticker>();
        return t;
    }();
    return r;
}

// Frame-update dispatch: one frame over 10,000 components (no physics step is due
// at this frame time, nothing else is pending). Reported per component.
void BM_UpdateDispatch(benchmark::State& state) {
    sb::Engine engine(types());
    sb::Scene& scene = engine.createEmptyScene("bench");
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n / 10; ++i) {
        auto& o = scene.createObject("o");
        for (int k = 0; k < 10; ++k) o.addComponent<Ticker>();
    }
    engine.frame(0.001f);
    for (auto _ : state) engine.frame(0.001f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

// 100 objects each keeping 300 pending calls of their own; every frame each
// schedules one more call and cancels it by name (the pattern of a sound that
// repeats). Reported per schedule-and-cancel pair, frame overhead included.
class Pinger : public sb::Component {
    SB_COMPONENT(Pinger)
  public:
    int pings = 0;
    void Ping() { ++pings; }
    void Once() { ++pings; }
};
void Pinger::describe(sb::TypeBuilder<Pinger>& t) {
    t.operation("Ping", &Pinger::Ping).operation("Once", &Pinger::Once);
}

void BM_DelayedCallAmong300Pending(benchmark::State& state) {
    sb::TypeRegistry r;
    r.add<Pinger>();
    sb::Engine engine(r);
    sb::Scene& scene = engine.createEmptyScene("bench");
    std::vector<Pinger*> owners;
    for (int i = 0; i < 100; ++i) {
        auto& t = scene.createObject("o").addComponent<Pinger>();
        for (int k = 0; k < 300; ++k) t.invoke("Ping", 1e6f + k);
        owners.push_back(&t);
    }
    for (auto _ : state) {
        for (Pinger* t : owners) {
            t->invoke("Once", 5.0f);
            t->cancelInvoke("Once");
        }
        engine.frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DelayedCallAmong300Pending);

// A delayed call end to end: requested, due, fired.
void BM_DelayedCallFires(benchmark::State& state) {
    sb::Engine engine(types());
    sb::Scene& scene = engine.createEmptyScene("bench");
    std::vector<Ticker*> owners;
    for (int i = 0; i < 1000; ++i) {
        auto& t = scene.createObject("o").addComponent<Ticker>();
        t.setEnabled(false);
        owners.push_back(&t);
    }
    for (auto _ : state) {
        for (Ticker* t : owners) t->invoke("Ping", 0.0f);
        engine.frame(0.001f);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DelayedCallFires);

// Spawning a template of 10 objects with 5 components each, then removing it.
void BM_SpawnTemplate10x5(benchmark::State& state) {
    sb::Engine engine(types());
    sb::Scene& scene = engine.createEmptyScene("bench");
    sb::GameObject& root = scene.createDetachedObject("T", nullptr, true);
    scene.addTemplate(root);
    sb::GameObject* parent = &root;
    for (int i = 0; i < 10; ++i) {
        sb::GameObject& o = i == 0 ? root : scene.createDetachedObject("part", parent, true);
        for (int k = 0; k < 5; ++k) {
            auto& t = static_cast<Ticker&>(scene.attachComponent(o, Ticker::staticType()));
            t.other.reset(&root);  // a reference inside the template: remapped on copy
        }
        parent = &o;
    }
    for (auto _ : state) {
        sb::GameObject* copy = scene.spawn(root, {1, 2, 3}, {1, 0, 0, 0});
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        scene.destroy(*copy);
        scene.flushRemovals();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpawnTemplate10x5);

}  // namespace

BENCHMARK_MAIN();
