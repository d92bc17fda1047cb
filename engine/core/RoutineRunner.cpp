/*
 * Holds started routines and resumes each one when its wait is over. start() and run() both
 * advance a routine through step(), which turns the wait the routine left in its promise into a
 * game time or a frame number for run() to compare. stop() and stopAll() mark entries dead at
 * once, but only run() and clear() take them out of the list, so count() skips dead ones.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace sb {

RoutineRunner::~RoutineRunner() {
    clear();
}

void RoutineRunner::clear() {
    entries_.clear();
}

void RoutineRunner::step(Entry& e, double now, uint64_t frame) {
    e.running = true;
    bool alive = e.routine.resume();
    e.running = false;
    // The body may have stopped its own routine during resume(), which sets e.dead without freeing
    // the frame; the frame goes here, now that it is suspended.
    if (!alive || e.dead) {
        kill(e);
        return;
    }
    const auto& p = e.routine.promise();
    if (p.wait == Routine::promise_type::Wait::Seconds) {
        e.waitsForTime = true;
        // A wait of 5 seconds met at time 10 gives 15.
        e.resumeAt = now + p.waitSeconds;
    } else {
        e.waitsForTime = false;
        e.resumeFrame = frame + 1;
    }
}

void RoutineRunner::kill(Entry& e) {
    e.dead = true;
    // A routine that stops itself is still on the stack: its frame goes once it
    // has suspended.
    if (!e.running) e.routine.reset();
}

void RoutineRunner::start(Component& owner, uint32_t name, Routine routine, double now,
                          uint64_t frame) {
    if (!routine.valid()) return;
    // Each entry has its own allocation, so e stays valid when a routine's step starts another and
    // the vector grows.
    entries_.push_back(std::make_unique<Entry>(Entry{&owner, name, std::move(routine)}));
    Entry* e = entries_.back().get();
    step(*e, now, frame);
}

void RoutineRunner::stop(const Component& owner, uint32_t name) {
    for (auto& e : entries_)
        if (e->owner == &owner && e->name == name && !e->dead) kill(*e);
}

void RoutineRunner::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner && !e->dead) kill(*e);
}

void RoutineRunner::run(double now, uint64_t frame) {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        bool due = e.waitsForTime ? now + kTimeEpsilon >= e.resumeAt : frame >= e.resumeFrame;
        if (due) step(e, now, frame);
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& e) {
                                      if (e->dead && !e->running) e->routine.reset();
                                      return e->dead && !e->running;
                                  }),
                   entries_.end());
}

size_t RoutineRunner::count() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->dead) ++n;
    return n;
}

}  // namespace sb
