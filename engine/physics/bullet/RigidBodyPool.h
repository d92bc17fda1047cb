#pragma once
// Storage for a world's btRigidBody objects, side by side in blocks instead of each in an
// allocation of its own between its body's other parts (its name, shape and lists). Bullet
// walks every moving body several times a step; with thousands of them, bodies packed
// together cost far fewer cache lines and pages per walk. A freed place is given to the next
// body made, so the short-lived ones (shots) keep to the places just used.
//
// Under AddressSanitizer a free place is poisoned until it is given out again, so a use of a
// body after it went is still reported, as it would be with an allocation of its own.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SB_POOL_POISONS 1
#endif
#endif
#if !defined(SB_POOL_POISONS) && defined(__SANITIZE_ADDRESS__)
#define SB_POOL_POISONS 1
#endif
#ifdef SB_POOL_POISONS
#include <sanitizer/asan_interface.h>
#define SB_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SB_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SB_POOL_POISON(p, n) static_cast<void>(0)
#define SB_POOL_UNPOISON(p, n) static_cast<void>(0)
#endif

namespace sb::physics {

class RigidBodyPool {
  public:
    RigidBodyPool() = default;
    RigidBodyPool(const RigidBodyPool&) = delete;
    RigidBodyPool& operator=(const RigidBodyPool&) = delete;
    ~RigidBodyPool() {
        // The blocks go back to the heap as they came: unpoisoned.
        for (auto& block : blocks_) SB_POOL_UNPOISON(block.get(), sizeof(Place) * kBlock);
    }

    // Gives the body back to the pool it came from.
    struct Release {
        RigidBodyPool* pool = nullptr;
        void operator()(btRigidBody* body) const { pool->release(body); }
    };
    using Pointer = std::unique_ptr<btRigidBody, Release>;

    Pointer make(const btRigidBody::btRigidBodyConstructionInfo& info) {
        if (free_.empty()) grow();
        Place* place = free_.back();
        free_.pop_back();
        SB_POOL_UNPOISON(place, sizeof(Place));
        return Pointer(new (place->bytes) btRigidBody(info), Release{this});
    }

  private:
    // At least 16-byte aligned, as Bullet's own allocator gives: a build of Bullet with SIMD
    // vectors loads them aligned.
    static constexpr std::size_t kAlign = std::max<std::size_t>(alignof(btRigidBody), 16);
    struct Place {
        alignas(kAlign) unsigned char bytes[sizeof(btRigidBody)];
    };
    static constexpr std::size_t kBlock = 64;  // bodies a block holds

    void grow() {
        blocks_.push_back(std::make_unique<Place[]>(kBlock));
        Place* block = blocks_.back().get();
        // Handed out from the front of the block: bodies made in a row lie in a row.
        for (std::size_t i = kBlock; i-- > 0;) free_.push_back(block + i);
        SB_POOL_POISON(block, sizeof(Place) * kBlock);
    }

    void release(btRigidBody* body) {
        body->~btRigidBody();
        SB_POOL_POISON(body, sizeof(Place));
        free_.push_back(reinterpret_cast<Place*>(body));
    }

    std::vector<std::unique_ptr<Place[]>> blocks_;
    std::vector<Place*> free_;
};

}  // namespace sb::physics
