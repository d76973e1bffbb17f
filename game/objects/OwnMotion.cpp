/*
 * Decides whether an object moves of its own accord, and by which rule. OwnMotionOf tests the
 * object against the list from OwnMotionRules, then the platform carrying it, then climbs to the
 * parent and repeats, until a rule holds or the root is passed.
 */
#include "objects/OwnMotion.h"

#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PlatformCarrier2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace zorvik {
namespace {

OwnMotionRule ByTag(std::string what, std::string tag) {
  return {std::move(what), OwnMotionRule::By::Tag, std::move(tag), -1};
}

OwnMotionRule ByLayer(std::string what, int layer) {
  return {std::move(what), OwnMotionRule::By::Layer, {}, layer};
}

bool Holds(const OwnMotionRule& rule, const engine::GameObject& object) {
  switch (rule.by) {
    case OwnMotionRule::By::Tag:
      return object.CompareTag(rule.tag);
    case OwnMotionRule::By::Layer:
      return object.Layer() == rule.layer;
    case OwnMotionRule::By::Component:
      for (const auto* mechanism : object.GetComponents<IMovesByItself>()) {
        // Having the interface is not enough: a lift that waits for a switch implements it but
        // answers false. One component that answers true settles it.
        if (mechanism->MovesByItself()) return true;
      }
      return false;
  }
  return false;
}

}  // namespace

const std::vector<OwnMotionRule>& OwnMotionRules() {
  // The list is static because OwnMotionOf returns pointers into it, which must outlive the call.
  static const std::vector<OwnMotionRule> rules = {
      ByTag("the hero", "Hero"),
      ByTag("the princess", "Princess"),
      ByTag("a melee enemy", "Enemy1"),
      ByTag("a crossbow enemy", "Crossbow"),
      ByLayer("a character", Layer::Hero),
      ByLayer("an enemy", Layer::Enemy),
      ByLayer("a character", Layer::Character),
      ByLayer("the thief", Layer::Thief),
      ByLayer("a character", Layer::CharacterExtra),
      ByTag("a gas cloud", "Gas"),
      ByLayer("a gas cloud", Layer::Gas),
      ByTag("an arrow or bullet", "Arrow"),
      {"a mechanism (automatic lift, waypoint mover, moving platform, spinning decoration, "
       "spike row, saw, cannon bullet) or what rides it",
       OwnMotionRule::By::Component,
       {},
       -1},
  };
  return rules;
}

const OwnMotionRule* OwnMotionOf(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o;) {
    // The first match wins, so specific rules stand before general ones: an object tagged "Hero"
    // on Layer::Hero is reported as "the hero", not "a character".
    for (const auto& rule : OwnMotionRules()) {
      if (Holds(rule, *o)) return &rule;
    }
    // A rider moves as its platform does.
    if (const auto* body = o->GetComponent<engine::Rigidbody2D>()) {
      const auto* carrier = engine::PlatformCarrier2D::CarrierOf(*body);
      // A carrier on the same object would make the call below repeat itself without end.
      if (carrier && &carrier->gameObject() != o) {
        if (const OwnMotionRule* rule = OwnMotionOf(carrier->gameObject())) return rule;
      }
    }
    // Climbing lets a character's untagged part be recognised by the tag or layer of its ancestor.
    const engine::Transform* parent = o->GetTransform().Parent();
    o = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

}  // namespace zorvik
