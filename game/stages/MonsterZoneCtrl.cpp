#include "game/stages/MonsterZoneCtrl.h"

#include <utility>

#include "game/player/PlayerNames.h"

namespace game {

namespace {
constexpr float kMaxHpAfterStart = 5.0f;
const glm::quat kUnrotated(1.0f, 0.0f, 0.0f, 0.0f);
}  // namespace

void MonsterZoneCtrl::describe(sb::TypeBuilder<MonsterZoneCtrl>& t) {
    t.field("hp", &MonsterZoneCtrl::hp)
        .field("maxhp", &MonsterZoneCtrl::maxhp)
        .field("BE1", &MonsterZoneCtrl::BE1)
        .field("Enemy1", &MonsterZoneCtrl::Enemy1)
        .field("Enemy2", &MonsterZoneCtrl::Enemy2)
        .field("Enemy3", &MonsterZoneCtrl::Enemy3)
        .field("Enemy4", &MonsterZoneCtrl::Enemy4)
        .field("p1", &MonsterZoneCtrl::p1)
        .field("p2", &MonsterZoneCtrl::p2)
        .field("p3", &MonsterZoneCtrl::p3)
        .field("p4", &MonsterZoneCtrl::p4);
    t.operation("Enemy1Spawn", &MonsterZoneCtrl::Enemy1Spawn)
        .operation("DestroyEffect", &MonsterZoneCtrl::DestroyEffect);
}

void MonsterZoneCtrl::onStart() {
    hp = maxhp;
    maxhp = kMaxHpAfterStart;
}

void MonsterZoneCtrl::onContact(const sb::Contact& contact) {
    if (contact.otherTag != tag::kBullet || broken_) return;
    hp -= 1.0f;
    if (hp > 0.0f) return;
    broken_ = true;
    Enemy1Spawn();
    DestroyEffect();
    destroy(gameObject());
}

void MonsterZoneCtrl::Enemy1Spawn() {
    const std::pair<const sb::TemplateRef*, const sb::Ref<sb::GameObject>*> pairs[] = {
        {&Enemy1, &p1}, {&Enemy2, &p2}, {&Enemy3, &p3}, {&Enemy4, &p4}};
    for (const auto& [enemy, at] : pairs)
        if (*enemy && *at) spawn(*enemy, (*at)->transform().position(), kUnrotated);
}

void MonsterZoneCtrl::DestroyEffect() {
    if (BE1) spawn(BE1, transform().position(), kUnrotated);
}

}  // namespace game
