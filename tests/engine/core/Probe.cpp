#include "Probe.h"

namespace sbtest {

void Probe::describe(sb::TypeBuilder<Probe>& t) {
    t.field("label", &Probe::label)
        .field("fired", &Probe::fired)
        .field("destroyOnUpdate", &Probe::destroyOnUpdate)
        .field("spawnOnUpdate", &Probe::spawnOnUpdate);
    t.operation("Fire", &Probe::Fire).operation("Tick", &Probe::Tick);
}

void Carrier::describe(sb::TypeBuilder<Carrier>& t) {
    t.field("speed", &Carrier::speed)
        .field("count", &Carrier::count)
        .field("flag", &Carrier::flag)
        .field("words", &Carrier::words)
        .field("offset", &Carrier::offset)
        .field("weight", &Carrier::weight, sb::atLeast(0))
        .field("extent", &Carrier::extent, sb::above(0))
        .field("slots", &Carrier::slots, sb::between(0, 100))
        .field("tint", &Carrier::tint)
        .field("target", &Carrier::target)
        .field("probe", &Carrier::probe)
        .field("bullet", &Carrier::bullet);
    t.property("twice", [](const Carrier& c) { return c.twice(); });
}

}  // namespace sbtest
