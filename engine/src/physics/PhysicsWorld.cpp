/*
 * Drives a Box2D world for the engine's bodies and colliders: steps it, tells components about
 * contacts, and answers ray and overlap queries. Simulate flushes queued changes, lets PreStep
 * push transforms and moves into Box2D, steps, copies poses back in PostStep and then has Deliver
 * call the handlers. The Box2D callbacks just append to an event list, because the world is locked
 * while it steps and handlers may want to change it. That list, the followed contacts, the
 * registries, the ignored pairs and the layer matrix live in one PhysicsWorldImpl shared by the
 * step, the queries and PhysicsLayers. Reset swaps in a new b2World and builds the surviving
 * components again.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/World.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PlatformCarrier2D.h"
#include "physics/PhysicsWorldImpl.h"
#include "spdlog/spdlog.h"

namespace engine {
namespace {

// Rays are clamped to this length so that Box2D gets a finite segment.
constexpr float kLongestRay = 1.0e5f;
// Passes of delivery after one step: each delivers what the previous one's changes ended.
constexpr int kMaxDeliveryRounds = 8;

enum Phase { kEnter = 0, kStay = 1, kExit = 2 };

// Puts the smaller id in the high half, so the order of the arguments does not matter: (7, 3) and
// (3, 7) both give 3 << 32 | 7.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (std::uint64_t{a} << 32) | b;
}

// Asked again before each Enter or Stay call, because an earlier handler in the same delivery may
// have destroyed or disabled the collider.
bool SideLive(const ContactSide& side) {
  const Collider2D* c = side.collider.get();
  return c && !c->IsDestroyed() && c->IsActiveAndEnabled();
}

// Disabled components count too: the answer is stored when the contact begins, and one of them may
// be enabled while it lasts. ForEachHearing checks the enabled state at the moment of the call.
ContactKinds HeardOn(const GameObject& object) {
  ContactKinds kinds = 0;
  for (const auto& component : object.Components()) kinds |= component->HeardContacts();
  return kinds;
}

// The contact callbacks that the components of this collider's object (and of its body's, when
// that is another) override, of the kinds of a contact that is a trigger or not.
ContactKinds Heard(const Collider2D& collider, bool trigger) {
  const GameObject& object = collider.gameObject();
  ContactKinds kinds = HeardOn(object);
  const Rigidbody2D* body = collider.AttachedRigidbody();
  if (body && &body->gameObject() != &object) kinds |= HeardOn(body->gameObject());
  return kinds & (trigger ? contact_kind::kTrigger : contact_kind::kCollision);
}

// Takes strong references, so the collider, its object and its body outlive a destruction that
// happens between the Box2D callback and the delivery. The body stays null for a collider without
// one.
ContactSide SideOf(Collider2D& collider) {
  ContactSide side;
  side.collider = std::static_pointer_cast<Collider2D>(collider.shared_from_this());
  side.object = collider.gameObject().shared_from_this();
  if (Rigidbody2D* body = collider.AttachedRigidbody()) {
    side.body = std::static_pointer_cast<Rigidbody2D>(body->shared_from_this());
  }
  return side;
}

// Velocity of the body at that world point, spin included: a wheel turning on the spot has no
// linear velocity, yet its rim moves.
Vec2 VelocityAt(const b2Body* body, Vec2 point) {
  return FromB2(body->GetLinearVelocityFromWorldPoint(ToB2(point)));
}

// Calls the enabled components that hear contacts of `kind`.
template <typename Call>
void ForEachHearing(GameObject& object, ContactKinds kind, Call&& call) {
  // By index: a handler may add or remove components of this object.
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    // The list is read afresh on each turn, since a call may have reallocated it.
    Component* c = object.Components()[i].get();
    // Checked right before the call, so a component that an earlier handler has just disabled is
    // skipped.
    if ((c->HeardContacts() & kind) != 0 && c->IsActiveAndEnabled()) call(*c);
  }
}

// A phase other than kEnter and kStay counts as the end.
ContactKinds KindOf(int phase, bool trigger) {
  using namespace contact_kind;
  if (trigger)
    return phase == kEnter ? kTriggerEnter : phase == kStay ? kTriggerStay : kTriggerExit;
  return phase == kEnter ? kCollisionEnter : phase == kStay ? kCollisionStay : kCollisionExit;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Box2D callbacks: they only look and record.

bool ContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  // A fixture that no collider stands behind collides with nothing.
  const Collider2D* a = ColliderOf(fixtureA);
  const Collider2D* b = ColliderOf(fixtureB);
  return a && b && impl_.ShouldCollide(*a, *b);
}

void ContactListener::BeginContact(b2Contact* contact) {
  impl_.OnBegin(contact);
}
void ContactListener::EndContact(b2Contact* contact) {
  impl_.OnEnd(contact);
}

// The layer test comes first because it is cheap. Every ignored pair raises the count of both its
// colliders, so a zero on either side proves that the pair is not in the map and saves the lookup.
bool PhysicsWorldImpl::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
  if (!Collides(a.gameObject().Layer(), b.gameObject().Layer())) return false;
  if (a.ignoreCount_ > 0 && b.ignoreCount_ > 0 && ignored.contains(PairKey(a.id_, b.id_))) {
    return false;
  }
  return true;
}

// Copies what the handlers will need out of the contact, as Box2D may have changed or freed it by
// the time Deliver runs. Called by Box2D in the middle of a step, so it must not alter the world.
void PhysicsWorldImpl::OnBegin(b2Contact* contact) {
  // The records are being emptied and the world replaced, so nothing may be added to them.
  if (resetting) return;
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  // One sensor is enough to make the whole contact a trigger.
  const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  const ContactKinds heard = Heard(*a, trigger) | Heard(*b, trigger);
  // A contact that nobody hears costs no allocation. The set is fixed here: a listener added later
  // hears nothing of this contact until it ends and begins again.
  if (heard == 0) return;

  auto state = std::make_shared<ContactState>();
  state->trigger = trigger;
  state->heard = heard;
  state->a = SideOf(*a);
  state->b = SideOf(*b);

  ContactEvent event;
  event.kind = ContactEvent::Kind::Enter;
  event.state = state;
  const b2Body* bodyA = contact->GetFixtureA()->GetBody();
  const b2Body* bodyB = contact->GetFixtureB()->GetBody();
  // Sensors get no manifold from Box2D, so a trigger has no points to copy.
  if (!state->trigger) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    event.pointCount = std::min(contact->GetManifold()->pointCount, 2);
    for (int i = 0; i < event.pointCount; ++i) {
      event.points[static_cast<std::size_t>(i)] = {
          FromB2(manifold.points[i]), FromB2(manifold.normal), manifold.separations[i]};
    }
  }
  // With points, the speeds are those at the first point, so that spin counts; without, those of
  // the centres of mass. They are read now because the solver may change them before the handlers
  // run.
  if (event.pointCount > 0) {
    event.velocityA = VelocityAt(bodyA, event.points[0].point);
    event.velocityB = VelocityAt(bodyB, event.points[0].point);
  } else {
    event.velocityA = FromB2(bodyA->GetLinearVelocity());
    event.velocityB = FromB2(bodyB->GetLinearVelocity());
  }
  // Pushed before the early return below: a contact heard just at its start still needs its Enter
  // event.
  events.push_back(std::move(event));
  // Heard only at its start (the water meeting lava): nothing to follow while it lasts.
  const ContactKinds lasting = trigger
                                   ? contact_kind::kTriggerStay | contact_kind::kTriggerExit
                                   : contact_kind::kCollisionStay | contact_kind::kCollisionExit;
  if ((heard & lasting) == 0) return;
  // The index is taken before the push, so it is the place the new record is about to get. Both
  // containers must change together, since OnEnd finds the record through this map.
  activeIndex.emplace(contact, active.size());
  // The step number lets Deliver hold back Stay during the step in which the contact began.
  active.push_back({contact, stepCount, std::move(state)});
}

// Box2D calls this during a step, and also when a fixture or body with a touching contact is
// destroyed, which is how FlushDeferred can produce new events.
void PhysicsWorldImpl::OnEnd(b2Contact* contact) {
  if (resetting) return;
  const auto it = activeIndex.find(contact);
  // No record means that nobody heard the contact, or that it was heard just at its start.
  if (it == activeIndex.end()) return;
  const std::size_t index = it->second;
  activeIndex.erase(it);

  ContactEvent event;
  event.kind = ContactEvent::Kind::Exit;
  // The event takes over the shared state, which still knows which sides were told of the start.
  // The record is left empty and is removed below.
  event.state = std::move(active[index].state);
  event.velocityA = FromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
  event.velocityB = FromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
  events.push_back(std::move(event));

  // The last record fills the gap, so removal does not shift the others. With four records and
  // number 1 ending, record 3 moves to place 1 and its map entry changes from 3 to 1. When the
  // ending record is itself the last, there is nothing to move.
  if (index + 1 != active.size()) {
    active[index] = std::move(active.back());
    activeIndex[active[index].contact] = index;
  }
  active.pop_back();
}

// ---------------------------------------------------------------------------------------------
// State

PhysicsWorldImpl::PhysicsWorldImpl() {
  matrix.fill(PhysicsLayers::kAll);
  NewWorld();
}

// Reads gravity and continuousCollision, so both must be set before the call. Assigning the new
// world destroys the previous one with its bodies, fixtures and joints; pointers into it must have
// been dropped by then.
void PhysicsWorldImpl::NewWorld() {
  world = std::make_unique<b2World>(ToB2(gravity));
  world->SetContactFilter(&filter);
  world->SetContactListener(&listener);
  world->SetDestructionListener(&goodbye);
  // A static body at the origin that belongs to no component and is therefore in no registry.
  b2BodyDef anchor;
  anchor.type = b2_staticBody;
  anchorBody = world->CreateBody(&anchor);
  world->SetContinuousPhysics(continuousCollision);
  world->SetAllowSleeping(true);
}

// The body remembers its place in the list, which lets Unregister find it without a search.
void PhysicsWorldImpl::Register(Rigidbody2D& body) {
  body.registryIndex_ = bodies.size();
  bodies.push_back(&body);
}

void PhysicsWorldImpl::Unregister(Rigidbody2D& body) {
  const std::size_t i = body.registryIndex_;
  // The stored index may be stale, for example after Reset has emptied the list, so the slot must
  // really hold this body.
  if (i >= bodies.size() || bodies[i] != &body) return;
  // The last entry moves into the gap and learns its new index. The list therefore keeps no
  // particular order, and it must not be walked while something may unregister.
  bodies[i] = bodies.back();
  bodies[i]->registryIndex_ = i;
  bodies.pop_back();
}

void PhysicsWorldImpl::Register(Collider2D& collider) {
  collider.registryIndex_ = colliders.size();
  colliders.push_back(&collider);
}

void PhysicsWorldImpl::Unregister(Collider2D& collider) {
  const std::size_t i = collider.registryIndex_;
  // Same guard and same swap as for bodies.
  if (i >= colliders.size() || colliders[i] != &collider) return;
  colliders[i] = colliders.back();
  colliders[i]->registryIndex_ = i;
  colliders.pop_back();
}

// The flag keeps a body from being queued twice however often it changes. The queue holds a strong
// reference, so a component destroyed meanwhile is still there when the flush reaches it.
void PhysicsWorldImpl::DeferBody(Rigidbody2D& body) {
  if (body.syncQueued_) return;
  body.syncQueued_ = true;
  deferred.push_back({body.shared_from_this(), true});
}

void PhysicsWorldImpl::DeferCollider(Collider2D& collider) {
  if (collider.syncQueued_) return;
  collider.syncQueued_ = true;
  deferred.push_back({collider.shared_from_this(), false});
}

// Makes the changes that were put off while handlers ran. SyncNow may queue further work, so
// batches are taken until the queue stays empty.
void PhysicsWorldImpl::FlushDeferred() {
  // Joints go before the bodies, because Box2D frees a body's remaining joints along with the
  // body.
  for (b2Joint* joint : std::exchange(orphanJoints, {})) world->DestroyJoint(joint);
  while (!deferred.empty()) {
    // The batch is moved out first, as additions to the list being walked would invalidate the
    // loop.
    auto batch = std::move(deferred);
    deferred.clear();
    for (auto& item : batch) {
      if (item.isBody) {
        auto& body = static_cast<Rigidbody2D&>(*item.component);
        // Cleared before SyncNow, so that the component can be queued again from inside it.
        body.syncQueued_ = false;
        body.SyncNow();
      } else {
        auto& collider = static_cast<Collider2D&>(*item.component);
        collider.syncQueued_ = false;
        collider.SyncNow();
      }
    }
  }
}

void PhysicsWorldImpl::Refilter(Collider2D& collider) {
  if (collider.fixtures_.empty()) return;
  // Box2D just marks the contacts here; it asks ContactFilter about them again during the next
  // step.
  for (b2Fixture* f : collider.fixtures_) f->Refilter();
  // A sleeping body would otherwise keep resting on a contact that is gone.
  b2Body* body = collider.Body();
  body->SetAwake(true);
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

void PhysicsWorldImpl::ForgetIgnores(Collider2D& collider) {
  // A zero count means there is no pair to look for, which spares the walk through the whole map.
  if (collider.ignoreCount_ == 0) return;
  for (auto it = ignored.begin(); it != ignored.end();) {
    // The map holds raw pointers, so a pair must leave it before either collider goes away. Both
    // counts drop, because ShouldCollide relies on them matching the map.
    auto [a, b] = it->second;
    if (a == &collider || b == &collider) {
      --a->ignoreCount_;
      --b->ignoreCount_;
      it = ignored.erase(it);
    } else {
      ++it;
    }
  }
}

// The common gate of the ray and overlap queries. A mask without the collider's layer bit rejects
// it.
bool PhysicsWorldImpl::Accepts(const b2Fixture* fixture, LayerMask mask) const {
  const Collider2D* c = ColliderOf(fixture);
  if (!c || (mask & PhysicsLayers::Bit(c->gameObject().Layer())) == 0) return false;
  if (!queriesHitTriggers && fixture->IsSensor()) return false;
  // A collider switched off during a delivery keeps its fixtures until the delivery ends.
  return !c->IsDestroyed() && c->IsActiveAndEnabled() && fixture->GetBody()->IsEnabled();
}

// ---------------------------------------------------------------------------------------------
// The step

namespace {
// The tolerance grows with the value: 1e-5 near 0, but 1e-3 at 99. This allows for float rounding
// far from the origin. A NaN compares as different.
bool NearlyEqual(const Affine2& x, const Affine2& y) {
  const float tolerance = 1e-5f;
  auto near = [&](float p, float q) { return std::fabs(p - q) <= tolerance * (1 + std::fabs(p)); };
  return near(x.a, y.a) && near(x.b, y.b) && near(x.c, y.c) && near(x.d, y.d) && near(x.tx, y.tx) &&
         near(x.ty, y.ty);
}

// Moving a static body does not by itself wake what sleeps against it, so a crate would hang in
// the air where its floor used to be.
void WakeTouching(b2Body* body) {
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}
}  // namespace

// Brings what game code changed since the last step into Box2D. Filters come first, then bodies,
// then colliders that must follow or be rebuilt, and last the work that needs bodies in their
// final place.
void PhysicsWorldImpl::PreStep(float seconds) {
  if (matrixDirty) {
    matrixDirty = false;
    // A changed matrix can affect any pair. The flag gathers many SetCollides calls into one pass.
    for (Collider2D* c : colliders) Refilter(*c);
  }

  scratchMoved.clear();
  for (Rigidbody2D* rb : bodies) {
    b2Body* body = rb->body_;
    const std::uint64_t version = rb->transform().Version();
    // Comparing version numbers is cheaper than comparing poses, and leaves a body that no one
    // touched alone.
    if (version != rb->syncedVersion_) {
      rb->syncedVersion_ = version;
      const Transform& t = rb->transform();
      const Vec2 target = t.Position();
      // A short move by code becomes a sweep; anything else is a jump. With teleportDistance_ at
      // 2, a carrier shifted by 0.5 travels there, while one shifted by 5 is simply placed. A move
      // that was already requested is not replaced by the sweep.
      if (rb->codeMovesSweep_ && body->GetType() == b2_kinematicBody && !rb->hasMove_ &&
          Vec2::Distance(target, FromB2(body->GetPosition())) <= rb->teleportDistance_) {
        // A carrier moved by code travels there during the step, taking its riders along.
        rb->hasMove_ = true;
        rb->movePosition_ = target;
        // remainder picks the shorter way round. From 350 to 10 degrees the difference is -340,
        // which becomes +20, so the target below is 370 and the body turns 20 forward instead of
        // 340 back.
        const float turn = std::remainder(t.Rotation() - body->GetAngle() * kRadToDeg, 360.0f);
        if (!rb->hasMoveRotation_ && std::fabs(turn) > 1e-4f) {
          rb->hasMoveRotation_ = true;
          rb->moveRotation_ = body->GetAngle() * kRadToDeg + turn;
        }
      } else {
        body->SetTransform(ToB2(target), t.Rotation() * kDegToRad);
      }
      // SetTransform leaves a sleeping body asleep, and it would then be skipped by the solver and
      // by PostStep.
      body->SetAwake(true);
      // The same version change may be a new scale for the colliders of this object.
      for (Collider2D* c : rb->colliders_) {
        // Colliders on child objects have transforms of their own and are checked in the collider
        // loop below.
        if (&c->gameObject() == &rb->gameObject()) scratchMoved.push_back(c);
      }
    }
    // A kinematic body is moved by giving it the speed that covers the distance in one step: 0.1
    // units in 0.02 seconds is 5 units per second. Contacts then see a moving body rather than one
    // that jumps. Its own velocity is kept for PostStep to put back.
    if ((rb->hasMove_ || rb->hasMoveRotation_) && body->GetType() == b2_kinematicBody) {
      rb->velocityBeforeMove_ = FromB2(body->GetLinearVelocity());
      rb->angularVelocityBeforeMove_ = body->GetAngularVelocity();
      // A step of no length gives zero speed instead of a division by zero.
      const float inverse = seconds > 0 ? 1.0f / seconds : 0.0f;
      if (rb->hasMove_) {
        body->SetLinearVelocity(ToB2((rb->movePosition_ - FromB2(body->GetPosition())) * inverse));
      }
      if (rb->hasMoveRotation_) {
        body->SetAngularVelocity((rb->moveRotation_ * kDegToRad - body->GetAngle()) * inverse);
      }
    }
  }

  for (Collider2D* c : colliders) {
    const int layer = c->gameObject().Layer();
    // A new layer changes which contacts are allowed, so the existing ones must be judged again.
    if (layer != c->syncedLayer_) {
      c->syncedLayer_ = layer;
      Refilter(*c);
    }
    // The body loop above has already handled colliders that sit on the same object as their body.
    if (c->attached_ && &c->attached_->gameObject() == &c->gameObject()) continue;
    const std::uint64_t version = c->transform().Version();
    if (version != c->syncedVersion_) scratchMoved.push_back(c);
  }

  // Rebuilding changes the registries, so it waits until they have been walked.
  for (std::size_t i = 0; i < scratchMoved.size(); ++i) {
    Collider2D* c = scratchMoved[i];
    // Rebuilding an earlier entry may have changed this one, so its state is looked at again here.
    if (!c->built_) continue;
    c->syncedVersion_ = c->transform().Version();
    Rigidbody2D* rb = c->FindRigidbody();
    // The object was moved under another body, or away from one. Fixtures cannot change their
    // b2Body, so they have to be made anew, and that takes in the pose and scale too.
    if (rb != c->attached_) {
      c->rebuild_ = true;
      c->SyncNow();
      continue;
    }
    // A collider without a rigidbody has a static body of its own, which has to follow the
    // transform.
    if (!rb && c->staticBody_) {
      const Transform& t = c->transform();
      c->staticBody_->SetTransform(ToB2(t.Position()), t.Rotation() * kDegToRad);
      WakeTouching(c->staticBody_);
    }
    // Shapes are stored in the space of their body. A collider that merely travels with its body
    // keeps the same matrix and is left alone; a new scale or local offset changes it and needs
    // new shapes. Rebuilding without need would end and restart its contacts.
    if (!NearlyEqual(c->ToBody(rb), c->builtToBody_)) {
      c->shapeDirty_ = true;
      c->SyncNow();
    }
  }

  // These run last because the transforms and velocities set above must already be in Box2D.
  // CarryRiders has its counterpart in ReleaseRiders, with which PostStep begins.
  SyncJoints();
  ApplyForceFields();
  CarryRiders();
}

void PhysicsWorldImpl::PostStep() {
  ReleaseRiders();
  for (Rigidbody2D* rb : bodies) {
    b2Body* body = rb->body_;
    if (rb->hasMove_ || rb->hasMoveRotation_) {
      if (body->GetType() == b2_kinematicBody) {
        // Without this the body would keep the speed of the finished move and drift on during the
        // next step.
        body->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
        body->SetAngularVelocity(rb->angularVelocityBeforeMove_);
      }
      // A request lasts for one step; a body that should keep moving needs a new one each time.
      rb->hasMove_ = rb->hasMoveRotation_ = false;
    }
    // Sleeping, disabled and static bodies were not moved by the solver, so their transforms are
    // left untouched.
    if (!body->IsAwake() || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
    rb->transform().SetPoseFromPhysics(FromB2(body->GetPosition()), body->GetAngle() * kRadToDeg);
  }
}

// Tells one side of a contact about one phase. Enter and Stay need both sides alive, while Exit
// needs just a side that was told of the start. A side that missed its Enter therefore gets
// neither Stay nor Exit.
bool PhysicsWorldImpl::DeliverSide(ContactState& state, bool sideA, int phase,
                                   const ContactPoint2D* points, int pointCount,
                                   Vec2 relativeVelocity) {
  const ContactSide& self = sideA ? state.a : state.b;
  const ContactSide& other = sideA ? state.b : state.a;
  // Kept per side: if A's Enter handler destroys a collider, B is not told of the start and must
  // not be told of the end.
  bool& entered = sideA ? state.enteredA : state.enteredB;
  if (phase == kExit) {
    // The end reaches an object whose own collider went away too, as long as it is active.
    if (!entered) return false;
  } else if (!SideLive(self) || !SideLive(other) || (phase == kStay && !entered)) {
    return false;
  }
  // Set before the calls and even when nobody hears Enter, since a component may hear just Stay or
  // Exit.
  if (phase == kEnter) entered = true;
  const ContactKinds kind = KindOf(phase, state.trigger);
  // Nobody on either side hears this kind: the side counts as told, at no cost.
  if ((state.heard & kind) == 0) return true;

  // The collider's own object is told first, then the object of its body when that is a different
  // one, the same two that Heard looked at.
  GameObject* targets[2] = {self.object.get(), nullptr};
  if (self.body && !self.body->IsDestroyed() && &self.body->gameObject() != self.object.get()) {
    targets[1] = &self.body->gameObject();
  }

  if (state.trigger) {
    // The state holds a strong reference, so this is valid in an Exit even after the other
    // collider was destroyed.
    Collider2D& otherCollider = *other.collider;
    for (GameObject* target : targets) {
      if (!target) continue;
      ForEachHearing(*target, kind, [&](Component& c) {
        if (phase == kEnter) {
          c.OnTriggerEnter2D(otherCollider);
        } else if (phase == kStay) {
          c.OnTriggerStay2D(otherCollider);
        } else {
          c.OnTriggerExit2D(otherCollider);
        }
      });
    }
    return true;
  }

  // One object is reused for all collision calls. A handler that wants to keep the points must
  // copy them, as the next delivery overwrites them.
  Collision2D& info = collision;
  info.collider = other.collider.get();
  info.otherCollider = self.collider.get();
  // Null when the other collider has no rigidbody or its body is destroyed, so handlers have to
  // check it.
  info.rigidbody = other.body && !other.body->IsDestroyed() ? other.body.get() : nullptr;
  info.otherRigidbody = self.body && !self.body->IsDestroyed() ? self.body.get() : nullptr;
  info.gameObject = other.object.get();
  info.relativeVelocity = relativeVelocity;
  info.contacts.clear();
  for (int i = 0; i < pointCount; ++i) {
    // A copy, because side B needs the unflipped normal afterwards. For a ball A on a floor B
    // Box2D gives (0, -1); the ball gets (0, 1) and the floor gets (0, -1).
    ContactPoint2D p = points[i];
    // Box2D's normal points from A to B: towards B already, away from A.
    if (sideA) p.normal = -p.normal;
    info.contacts.push_back(p);
  }
  for (GameObject* target : targets) {
    if (!target) continue;
    ForEachHearing(*target, kind, [&](Component& c) {
      if (phase == kEnter) {
        c.OnCollisionEnter2D(info);
      } else if (phase == kStay) {
        c.OnCollisionStay2D(info);
      } else {
        c.OnCollisionExit2D(info);
      }
    });
  }
  return true;
}

// A is told before B. The relative velocity is the other side's minus one's own: if A moves at (3,
// 0) towards a resting B, A gets (-3, 0) and B gets (3, 0).
void PhysicsWorldImpl::DeliverEvent(const ContactEvent& event) {
  const int phase = event.kind == ContactEvent::Kind::Enter ? kEnter : kExit;
  ContactState& state = *event.state;
  DeliverSide(state, true, phase, event.points.data(), event.pointCount,
              event.velocityB - event.velocityA);
  DeliverSide(state, false, phase, event.points.data(), event.pointCount,
              event.velocityA - event.velocityB);
}

// Unlike an event, this reads the contact as it stands after the step, which is possible because a
// followed contact still exists in Box2D.
void PhysicsWorldImpl::DeliverStay(const ContactRecord& record) {
  ContactState& state = *record.state;
  if ((state.heard & (contact_kind::kCollisionStay | contact_kind::kTriggerStay)) == 0) return;
  // Saves computing the manifold for nothing. DeliverSide checks again, since A's handler may
  // switch something off before B's turn.
  if (!SideLive(state.a) || !SideLive(state.b)) return;
  std::array<ContactPoint2D, 2> points{};
  int count = 0;
  const b2Contact* contact = record.contact;
  const b2Body* bodyA = contact->GetFixtureA()->GetBody();
  const b2Body* bodyB = contact->GetFixtureB()->GetBody();
  Vec2 velocityA = FromB2(bodyA->GetLinearVelocity());
  Vec2 velocityB = FromB2(bodyB->GetLinearVelocity());
  if (!state.trigger) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    count = std::min(contact->GetManifold()->pointCount, 2);
    for (int i = 0; i < count; ++i) {
      points[static_cast<std::size_t>(i)] = {FromB2(manifold.points[i]), FromB2(manifold.normal),
                                             manifold.separations[i]};
    }
    if (count > 0) {
      velocityA = VelocityAt(bodyA, points[0].point);
      velocityB = VelocityAt(bodyB, points[0].point);
    }
  }
  DeliverSide(state, true, kStay, points.data(), count, velocityB - velocityA);
  DeliverSide(state, false, kStay, points.data(), count, velocityA - velocityB);
}

// Runs the handlers after the step, when the world is unlocked. The first round tells events and
// Stay; later rounds tell what the flush of the previous round caused, such as the Exit of a
// collider that a handler destroyed.
void PhysicsWorldImpl::Deliver() {
  for (int round = 0; round < kMaxDeliveryRounds; ++round) {
    // The first round is needed without events too, as long as a followed contact may want its
    // Stay. Events left after the last round stay in the list for the next step.
    if (events.empty() && (round > 0 || active.empty())) break;
    // Swapping gives the loop a list that cannot grow under it and reuses the memory of both.
    deliveringEvents.swap(events);
    events.clear();
    // While this is set, Reset and Simulate refuse to run.
    delivering = true;
    for (const ContactEvent& event : deliveringEvents) DeliverEvent(event);
    if (round == 0) {
      // Changes to Box2D wait until the delivery ends, so the records stay put meanwhile.
      for (const ContactRecord& record : active) {
        // A contact that began in this step has just had its Enter; its Stay starts one step
        // later.
        if (record.beganStep != stepCount) DeliverStay(record);
      }
    }
    delivering = false;
    deliveringEvents.clear();
    // Must come after the records were walked, because destroying fixtures calls OnEnd, which
    // reorders them.
    FlushDeferred();
  }
}

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {}
// Defined here, where PhysicsWorldImpl is a complete type, as unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Instance() {
  // Never freed: components may still let go of their bodies while statics are torn down.
  static auto* instance = new PhysicsWorld();
  // Checked on each access, so the first use after a World::Reset already finds a fresh physics
  // world.
  instance->EnsureHook();
  return *instance;
}

void PhysicsWorld::EnsureHook() {
  PhysicsWorldImpl& impl = *impl_;
  // World::Reset drops the hook without telling anyone; the hook holds the only strong
  // reference to the token, so an expired token means the world was reset.
  if (!impl.hookToken.expired()) return;
  // The local pointer dies at the end of this function, which leaves the lambda as the token's
  // owner. The impl keeps a weak reference and so can notice when the hook is dropped.
  auto token = std::make_shared<int>(0);
  impl.hookToken = token;
  World::Instance().SetFixedStepHook(
      [token](double seconds) { PhysicsWorld::Instance().Simulate(seconds); });
  // The very first installation has nothing to clear. The token is stored by now, so calls to
  // Instance made during Reset do not come back here.
  if (impl.hookInstalled) Reset();
  impl.hookInstalled = true;
}

// Replaces the Box2D world and restores the default settings. Collects the surviving components,
// cuts their pointers into the old world, empties the records, builds the new world and then syncs
// the survivors into it.
void PhysicsWorld::Reset() {
  PhysicsWorldImpl& impl = *impl_;
  // In a step or delivery, loops further up the stack are still using the lists and the world that
  // this would replace.
  if (impl.delivering || impl.world->IsLocked()) {
    spdlog::error("PhysicsWorld::Reset called from inside a physics step or contact handler");
    return;
  }
  // Components still in the world lose their Box2D handles and are built again afterwards.
  std::vector<std::shared_ptr<Rigidbody2D>> liveBodies;
  // Strong references keep the survivors alive across the rebuild. The registries cannot serve for
  // that: they hold raw pointers and are emptied below.
  std::vector<std::shared_ptr<Collider2D>> liveColliders;
  for (Rigidbody2D* rb : impl.bodies) {
    rb->body_ = nullptr;
    rb->colliders_.clear();
    if (!rb->IsDestroyed()) {
      liveBodies.push_back(std::static_pointer_cast<Rigidbody2D>(rb->shared_from_this()));
    }
  }
  for (Collider2D* c : impl.colliders) {
    c->fixtures_.clear();
    c->staticBody_ = nullptr;
    c->attached_ = nullptr;
    c->built_ = false;
    c->ignoreCount_ = 0;
    if (!c->IsDestroyed()) {
      liveColliders.push_back(std::static_pointer_cast<Collider2D>(c->shared_from_this()));
    }
  }
  // The queue is about to be dropped, and a flag left set would keep its component from being
  // queued again.
  for (auto& d : impl.deferred) {
    if (d.isBody) {
      static_cast<Rigidbody2D&>(*d.component).syncQueued_ = false;
    } else {
      static_cast<Collider2D&>(*d.component).syncQueued_ = false;
    }
  }
  // The old world takes its joints with it; they are made again at the next step.
  for (HingeJoint2D* joint : impl.joints) joint->joint_ = nullptr;
  // These are not destroyed one by one, as the old world frees them with itself.
  impl.orphanJoints.clear();
  for (PlatformCarrier2D* carrier : impl.carriers) ForgetRiders(*carrier);
  // From here until the new world stands, OnBegin and OnEnd do nothing.
  impl.resetting = true;
  impl.bodies.clear();
  impl.colliders.clear();
  impl.ignored.clear();
  impl.active.clear();
  impl.activeIndex.clear();
  impl.events.clear();
  impl.deferred.clear();
  // Gravity and continuousCollision have to be back at their defaults before NewWorld reads them.
  impl.gravity = PhysicsWorldImpl::kDefaultGravity;
  impl.velocityIterations = PhysicsWorldImpl::kDefaultVelocityIterations;
  impl.positionIterations = PhysicsWorldImpl::kDefaultPositionIterations;
  impl.queriesHitTriggers = true;
  impl.continuousCollision = false;
  impl.matrix.fill(PhysicsLayers::kAll);
  for (auto& name : impl.layerNames) name.clear();
  impl.matrixDirty = false;
  impl.stepCount = 0;
  impl.lastStepSeconds = 0;
  impl.lastStepCpuSeconds = 0;
  impl.NewWorld();
  impl.resetting = false;

  // Bodies first, so that they are there when the colliders attach to them.
  for (auto& rb : liveBodies) rb->SyncNow();
  for (auto& c : liveColliders) c->SyncNow();
}

Vec2 PhysicsWorld::Gravity() const {
  return impl_->gravity;
}

// Stored as well as passed on, because NewWorld reads the stored value. Sleeping bodies are not
// integrated, so they are woken to feel the change.
void PhysicsWorld::SetGravity(Vec2 gravity) {
  impl_->gravity = gravity;
  impl_->world->SetGravity(ToB2(gravity));
  for (b2Body* b = impl_->world->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

int PhysicsWorld::VelocityIterations() const {
  return impl_->velocityIterations;
}
int PhysicsWorld::PositionIterations() const {
  return impl_->positionIterations;
}

// Values below 1 are raised to 1, so the solver makes at least one pass of both kinds.
void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
  impl_->velocityIterations = std::max(1, velocityIterations);
  impl_->positionIterations = std::max(1, positionIterations);
}

bool PhysicsWorld::ContinuousCollision() const {
  return impl_->continuousCollision;
}

// Stored so that a world made later by NewWorld gets the same setting.
void PhysicsWorld::SetContinuousCollision(bool on) {
  impl_->continuousCollision = on;
  impl_->world->SetContinuousPhysics(on);
}

bool PhysicsWorld::QueriesHitTriggers() const {
  return impl_->queriesHitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
  impl_->queriesHitTriggers = hit;
}

// One whole step, normally called by the hook from EnsureHook. It refuses to run from inside
// itself, because a handler that stepped the world would disturb the lists being delivered.
void PhysicsWorld::Simulate(double seconds) {
  PhysicsWorldImpl& impl = *impl_;
  if (impl.delivering || impl.world->IsLocked()) {
    spdlog::error("PhysicsWorld::Simulate called from inside a physics step or contact handler");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  // Measured beside the wall clock: the difference between the two shows time spent waiting rather
  // than computing.
  const std::clock_t cpuStart = std::clock();
  const float dt = static_cast<float>(seconds);
  // Changes asked for outside a delivery are made at once; this catches any left over.
  impl.FlushDeferred();
  impl.PreStep(dt);
  // Raised before the step, so contacts that begin in it carry this number, which Deliver compares
  // with.
  ++impl.stepCount;
  // With a step of zero or less Box2D is not advanced, but transforms are still synced and waiting
  // events delivered.
  if (dt > 0) impl.world->Step(dt, impl.velocityIterations, impl.positionIterations);
  impl.PostStep();
  impl.Deliver();
  impl.lastStepSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  impl.lastStepCpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
}

// The body count comes from Box2D and so includes static bodies and the anchor body.
// followedContacts can be far below contacts, as a contact that nobody hears past its start is not
// recorded. Counting awake bodies walks the whole list on each call.
PhysicsStats PhysicsWorld::Stats() const {
  PhysicsStats stats;
  stats.lastStepSeconds = impl_->lastStepSeconds;
  stats.lastStepCpuSeconds = impl_->lastStepCpuSeconds;
  stats.steps = impl_->stepCount;
  stats.bodies = impl_->world->GetBodyCount();
  stats.contacts = impl_->world->GetContactCount();
  stats.followedContacts = static_cast<int>(impl_->active.size());
  for (const b2Body* b = impl_->world->GetBodyList(); b; b = b->GetNext()) {
    if (b->IsAwake() && b->GetType() != b2_staticBody) ++stats.awakeBodies;
  }
  return stats;
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

class RayCollector final : public b2RayCastCallback {
 public:
  RayCollector(const PhysicsWorldImpl& impl, LayerMask mask, bool all)
      : impl_(impl), mask_(mask), all_(all) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    // To Box2D, -1 means to go on as if this fixture were not there.
    if (!impl_.Accepts(fixture, mask_)) return -1;
    // The distance is still 0 here, as the collector does not know the length of the ray;
    // CastSegment fills it in.
    hits.push_back({ColliderOf(fixture), FromB2(point), FromB2(normal), 0, fraction});
    // Returning the fraction shortens the ray to this hit, so just nearer fixtures are reported
    // afterwards. Returning 1 keeps the full length, which is needed to find them all.
    return all_ ? 1.0f : fraction;
  }
  std::vector<RaycastHit2D> hits;

 private:
  const PhysicsWorldImpl& impl_;
  LayerMask mask_;
  bool all_;
};

// Casts from start to end and returns hits from near to far, one per collider. Without `all` the
// result has at most one hit.
std::vector<RaycastHit2D> CastSegment(const PhysicsWorldImpl& impl, Vec2 start, Vec2 end,
                                      LayerMask mask, bool all) {
  const float length = Vec2::Distance(start, end);
  // Written as a negation so that a NaN length is refused too. Box2D cannot cast a ray of no
  // length.
  if (!(length > 1e-6f) || !std::isfinite(length)) return {};
  RayCollector collector(impl, mask, all);
  impl.world->RayCast(&collector, ToB2(start), ToB2(end));
  auto& hits = collector.hits;
  // The fraction runs from 0 at the start to 1 at the end: 0.25 of a segment 20 long is a distance
  // of 5.
  for (auto& h : hits) h.distance = h.fraction * length;
  // Nearest first; a collider made of several pieces counts once, at its nearest piece.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
    // Box2D reports hits in the order of its tree, not by distance. For the nearest hit this
    // matters as well, since each closer one was appended after the farther ones.
    return x.fraction < y.fraction;
  });
  std::vector<RaycastHit2D> unique;
  for (const auto& h : hits) {
    const bool seen = std::any_of(unique.begin(), unique.end(),
                                  [&](const RaycastHit2D& u) { return u.collider == h.collider; });
    if (!seen) unique.push_back(h);
    if (!all && !unique.empty()) break;
  }
  return unique;
}

// A negative distance becomes 0, for which CastSegment returns nothing; an infinite one becomes
// kLongestRay.
Vec2 RayEnd(Vec2 origin, Vec2 direction, float distance) {
  const float length = std::min(std::max(distance, 0.0f), kLongestRay);
  return origin + direction.Normalized() * length;
}

// Fixtures whose shape overlaps `shape` at `xf`, or holds `point` when `shape` is null.
class OverlapCollector final : public b2QueryCallback {
 public:
  OverlapCollector(const PhysicsWorldImpl& impl, LayerMask mask, const b2Shape* shape,
                   const b2Transform& xf, Vec2 point, bool all)
      : impl_(impl), mask_(mask), shape_(shape), xf_(xf), point_(point), all_(all) {}
  // Box2D offers fixtures whose bounding box meets the query box, so the real shapes still have to
  // be tested. Returning true asks for the next candidate.
  bool ReportFixture(b2Fixture* fixture) override {
    if (!impl_.Accepts(fixture, mask_)) return true;
    Collider2D* c = ColliderOf(fixture);
    // A collider made of several fixtures is listed once, and after its first hit its other pieces
    // need no test.
    if (std::find(found.begin(), found.end(), c) != found.end()) return true;
    bool hit = false;
    if (!shape_) {
      hit = fixture->TestPoint(ToB2(point_));
    } else {
      const b2Shape* other = fixture->GetShape();
      // A chain shape has one child per edge; the other shapes have a single one.
      for (int child = 0; child < other->GetChildCount() && !hit; ++child) {
        hit = b2TestOverlap(shape_, 0, other, child, xf_, fixture->GetBody()->GetTransform());
      }
    }
    if (hit) found.push_back(c);
    return true;
  }
  std::vector<Collider2D*> found;

 private:
  const PhysicsWorldImpl& impl_;
  LayerMask mask_;
  const b2Shape* shape_;
  b2Transform xf_;
  Vec2 point_;
  [[maybe_unused]] bool all_;
};

// Looks up candidates by bounding box and lets the collector test them exactly. The pointers
// returned are not owned and hold as long as the colliders exist.
std::vector<Collider2D*> Overlap(const PhysicsWorldImpl& impl, LayerMask mask, const b2Shape* shape,
                                 const b2Transform& xf, Vec2 point) {
  b2AABB box;
  if (shape) {
    shape->ComputeAABB(&box, xf, 0);
  } else {
    // A tiny box around the point is enough to find candidates; TestPoint then decides with the
    // exact point.
    box.lowerBound = ToB2(point - Vec2{1e-4f, 1e-4f});
    box.upperBound = ToB2(point + Vec2{1e-4f, 1e-4f});
  }
  OverlapCollector collector(impl, mask, shape, xf, point, true);
  impl.world->QueryAABB(&collector, box);
  auto& found = collector.found;
  // A fixed order makes the result, and what FirstOf picks from it, independent of how Box2D's
  // tree happens to be arranged.
  std::sort(found.begin(), found.end(), PhysicsWorldImpl::CreatedBefore);
  return found;
}

Collider2D* FirstOf(const std::vector<Collider2D*>& found) {
  return found.empty() ? nullptr : found.front();
}

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                   LayerMask layerMask) const {
  auto hits = CastSegment(*impl_, origin, RayEnd(origin, direction, distance), layerMask, false);
  // A miss is returned as a default-made hit.
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   LayerMask layerMask) const {
  return CastSegment(*impl_, origin, RayEnd(origin, direction, distance), layerMask, true);
}

RaycastHit2D PhysicsWorld::Linecast(Vec2 start, Vec2 end, LayerMask layerMask) const {
  auto hits = CastSegment(*impl_, start, end, layerMask, false);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> PhysicsWorld::LinecastAll(Vec2 start, Vec2 end,
                                                    LayerMask layerMask) const {
  return CastSegment(*impl_, start, end, layerMask, true);
}

// Gathers the whole list to get the first by creation order, so it costs as much as
// OverlapPointAll.
Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask layerMask) const {
  return FirstOf(OverlapPointAll(point, layerMask));
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask layerMask) const {
  // Unused for a point test, which passes no shape, but Overlap expects a transform.
  b2Transform identity;
  identity.SetIdentity();
  return Overlap(*impl_, layerMask, nullptr, identity, point);
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask layerMask) const {
  return FirstOf(OverlapCircleAll(center, radius, layerMask));
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius,
                                                        LayerMask layerMask) const {
  // A radius that is zero, negative or NaN turns into a test of the centre point.
  if (!(radius > 0)) return OverlapPointAll(center, layerMask);
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform xf;
  xf.Set(ToB2(center), 0);
  return Overlap(*impl_, layerMask, &circle, xf, center);
}

Collider2D* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float degrees,
                                     LayerMask layerMask) const {
  return FirstOf(OverlapBoxAll(center, size, degrees, layerMask));
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float degrees,
                                                     LayerMask layerMask) const {
  // A negative size means the same as a positive one: (2, -4) gives half extents 1 and 2.
  const float hx = std::fabs(size.x) * 0.5f;
  const float hy = std::fabs(size.y) * 0.5f;
  // Box2D cannot build a polygon without area, so a box that is flat in either direction becomes a
  // test of its centre.
  if (!(hx > 1e-6f) || !(hy > 1e-6f)) return OverlapPointAll(center, layerMask);
  b2PolygonShape box;
  box.SetAsBox(hx, hy);
  // The box's own skin would make it reach further than asked.
  box.m_radius = 0;
  b2Transform xf;
  xf.Set(ToB2(center), degrees * kDegToRad);
  return Overlap(*impl_, layerMask, &box, xf, center);
}

namespace {

// The fixtures of other colliders whose shapes overlap one fixture of the collider asked about.
class ColliderOverlapCollector final : public b2QueryCallback {
 public:
  ColliderOverlapCollector(const PhysicsWorldImpl& impl, const Collider2D& self, LayerMask mask,
                           std::vector<Collider2D*>& found)
      : impl_(impl), self_(self), mask_(mask), found_(found) {}
  // Remembers which piece is asking before it starts the query, because ReportFixture is handed
  // just the other fixture.
  void Probe(const b2Fixture& fixture, int child) {
    fixture_ = &fixture;
    child_ = child;
    impl_.world->QueryAABB(this, fixture.GetAABB(child));
  }
  bool ReportFixture(b2Fixture* other) override {
    if (!impl_.Accepts(other, mask_)) return true;
    Collider2D* c = ColliderOf(other);
    // Leaves out the collider itself and its neighbours on the same rigidbody, which may overlap
    // by design. Two colliders without a rigidbody are not taken for neighbours, hence the check
    // for null.
    if (c == &self_ ||
        (self_.AttachedRigidbody() && c->AttachedRigidbody() == self_.AttachedRigidbody())) {
      return true;
    }
    // The list is shared by all probes, so a collider touched by several pieces of the asking one
    // still appears once.
    if (std::find(found_.begin(), found_.end(), c) != found_.end()) return true;
    const b2Shape* shape = other->GetShape();
    for (int child = 0; child < shape->GetChildCount(); ++child) {
      if (b2TestOverlap(fixture_->GetShape(), child_, shape, child,
                        fixture_->GetBody()->GetTransform(), other->GetBody()->GetTransform())) {
        found_.push_back(c);
        break;
      }
    }
    return true;
  }

 private:
  const PhysicsWorldImpl& impl_;
  const Collider2D& self_;
  LayerMask mask_;
  std::vector<Collider2D*>& found_;
  const b2Fixture* fixture_ = nullptr;
  int child_ = 0;
};

}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapCollider(const Collider2D& collider,
                                                       LayerMask layerMask) const {
  std::vector<Collider2D*> found;
  if (!collider.IsInWorld()) return found;
  ColliderOverlapCollector collector(*impl_, collider, layerMask, found);
  for (const b2Fixture* fixture : collider.fixtures_) {
    // Box2D removes the broad-phase proxies of a disabled body, so its fixtures have no bounding
    // box for Probe to read.
    if (!fixture->GetBody()->IsEnabled()) continue;
    for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
      collector.Probe(*fixture, child);
    }
  }
  std::sort(found.begin(), found.end(), PhysicsWorldImpl::CreatedBefore);
  return found;
}

// Counts change just when the map does: asking twice to ignore a pair, or to restore one that is
// not ignored, returns early and keeps them matched.
void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (&a == &b) return;
  PhysicsWorldImpl& impl = *impl_;
  const std::uint64_t key = PairKey(a.id_, b.id_);
  if (ignore) {
    if (!impl.ignored.emplace(key, std::make_pair(&a, &b)).second) return;
    ++a.ignoreCount_;
    ++b.ignoreCount_;
  } else {
    if (impl.ignored.erase(key) == 0) return;
    --a.ignoreCount_;
    --b.ignoreCount_;
  }
  // Makes Box2D judge the pair again at the next step, where a contact that is no longer allowed
  // ends and its listeners get their Exit.
  PhysicsWorldImpl::Refilter(a);
  PhysicsWorldImpl::Refilter(b);
}

bool PhysicsWorld::IsCollisionIgnored(const Collider2D& a, const Collider2D& b) const {
  return impl_->ignored.contains(PairKey(a.id_, b.id_));
}

// ---------------------------------------------------------------------------------------------
// PhysicsLayers

namespace {
bool ValidLayer(int layer) {
  if (layer >= 0 && layer < PhysicsLayers::kCount) return true;
  spdlog::warn("physics layer {} is outside 0-31", layer);
  return false;
}
}  // namespace

bool PhysicsLayers::Collides(int a, int b) {
  return PhysicsWorld::Instance().Impl().Collides(a, b);
}

// Writes both halves so that the matrix stays symmetric: for 3 and 5 it changes bit 5 of row 3 and
// bit 3 of row 5. Contacts that already exist are judged again when the next PreStep sees
// matrixDirty.
void PhysicsLayers::SetCollides(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  auto& impl = PhysicsWorld::Instance().Impl();
  auto set = [&](int row, int column) {
    LayerMask& m = impl.matrix[static_cast<std::size_t>(row)];
    m = collide ? (m | Bit(column)) : (m & ~Bit(column));
  };
  set(a, b);
  set(b, a);
  impl.matrixDirty = true;
}

void PhysicsLayers::SetCollidesWithAll(int layer, bool collide) {
  if (!ValidLayer(layer)) return;
  // The loop includes the layer itself, so its objects also stop or start colliding with one
  // another.
  for (int other = 0; other < kCount; ++other) SetCollides(layer, other, collide);
}

// The mask is a copy and does not follow later changes. A layer out of range gives a mask that
// matches nothing.
LayerMask PhysicsLayers::CollisionMask(int layer) {
  if (!ValidLayer(layer)) return kNone;
  return PhysicsWorld::Instance().Impl().matrix[static_cast<std::size_t>(layer)];
}

// Layer names are kept; Reset of the physics world is what clears those.
void PhysicsLayers::ResetMatrix() {
  auto& impl = PhysicsWorld::Instance().Impl();
  impl.matrix.fill(kAll);
  impl.matrixDirty = true;
}

// Two layers may be given the same name; NameToLayer then finds the lower one.
void PhysicsLayers::SetName(int layer, std::string name) {
  if (!ValidLayer(layer)) return;
  PhysicsWorld::Instance().Impl().layerNames[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& PhysicsLayers::Name(int layer) {
  // Static, so the reference returned for an invalid layer stays valid after the call.
  static const std::string kEmpty;
  if (!ValidLayer(layer)) return kEmpty;
  return PhysicsWorld::Instance().Impl().layerNames[static_cast<std::size_t>(layer)];
}

int PhysicsLayers::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so without this an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = PhysicsWorld::Instance().Impl().layerNames;
  for (int i = 0; i < kCount; ++i) {
    if (names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

// An unknown name is logged and left out, and the mask is built from the rest. If none is known
// the mask is kNone, and a query with it finds nothing.
LayerMask PhysicsLayers::MaskOfNames(std::initializer_list<std::string_view> names) {
  LayerMask mask = kNone;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      spdlog::warn("no physics layer is named \"{}\"", name);
    } else {
      mask |= Bit(layer);
    }
  }
  return mask;
}

}  // namespace engine
