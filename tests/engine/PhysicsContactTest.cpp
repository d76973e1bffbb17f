/*
 * Runs the physics world frame by frame and checks which contact callbacks reach which components,
 * in what order and with what data. ContactLog components write to one log owned by the fixture,
 * and the tests narrow it with Of, shorten it with Collapse or check its order with WellFormed.
 * Handlers can also react from inside a delivery by destroying, disabling or moving objects. The
 * world is shared by the process, so the fixture resets it around each test, and tests that loop
 * over cases reset it again for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

using Log = std::vector<std::string>;

// Notes every contact callback as "Self:Event:Other"; `react` runs after each one.
class ContactLog : public Component {
 public:
  // The log is borrowed, so it must outlive the component. The fixture's TearDown resets the world
  // while its log member still exists.
  explicit ContactLog(Log* log) : log_(log) {}
  void OnCollisionEnter2D(const Collision2D& c) override {
    // The whole record is copied so that tests can examine it after the delivery, but the object
    // pointers inside remain valid only while those objects live.
    enters.push_back(c);
    Note("CollisionEnter", *c.gameObject);
  }
  void OnCollisionStay2D(const Collision2D& c) override { Note("CollisionStay", *c.gameObject); }
  void OnCollisionExit2D(const Collision2D& c) override {
    exits.push_back(c);
    Note("CollisionExit", *c.gameObject);
  }
  void OnTriggerEnter2D(Collider2D& other) override { Note("TriggerEnter", other.gameObject()); }
  void OnTriggerStay2D(Collider2D& other) override { Note("TriggerStay", other.gameObject()); }
  void OnTriggerExit2D(Collider2D& other) override { Note("TriggerExit", other.gameObject()); }

  std::function<void(const std::string& event, GameObject& other)> react;
  std::vector<Collision2D> enters;
  std::vector<Collision2D> exits;

 private:
  void Note(const std::string& event, GameObject& other) {
    // The entry is built before the reaction runs, because the reaction may destroy either object
    // and their names would then be out of reach.
    log_->push_back(gameObject().Name() + ":" + event + ":" + other.Name());
    if (react) react(event, other);
  }
  Log* log_;
};

// Runs of the same entry become one entry with a '*'.
Log Collapse(const Log& log) {
  Log out;
  for (const auto& entry : log) {
    // The second comparison catches the third and later repeats, when the kept entry already ends
    // in a star: Stay, Stay, Stay, Exit becomes Stay*, Exit.
    if (!out.empty() && (out.back() == entry || out.back() == entry + "*")) {
      if (out.back() == entry) out.back() += "*";
      continue;
    }
    out.push_back(entry);
  }
  return out;
}

// Every pair goes Enter, Stay..., Exit, and again; never Stay or Exit without an Enter first.
::testing::AssertionResult WellFormed(const Log& log) {
  // Remembers for each pair whether contact has begun; a pair not seen before starts as false.
  // Pairs are told apart by object names, so objects in a checked test need different names.
  std::map<std::string, bool> inside;
  for (const auto& entry : log) {
    const auto first = entry.find(':');
    const auto second = entry.rfind(':');
    // The listener comes first, so Ball/Ground and Ground/Ball are followed separately and each
    // side must have a proper sequence of its own.
    const std::string pair = entry.substr(0, first) + "/" + entry.substr(second + 1);
    const std::string event = entry.substr(first + 1, second - first - 1);
    const bool enter = event.ends_with("Enter");
    // One comparison covers both mistakes: an Enter while already inside, and a Stay or Exit while
    // outside.
    if (enter == inside[pair]) {
      return ::testing::AssertionFailure()
             << entry << " out of order in " << ::testing::PrintToString(log);
    }
    // A Stay leaves the state alone. A pair still inside when the log ends is accepted, since a
    // run may stop while objects touch.
    if (enter || event.ends_with("Exit")) inside[pair] = enter;
  }
  return ::testing::AssertionSuccess();
}

class PhysicsContactTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Instance().Reset(); }
  void TearDown() override { World::Instance().Reset(); }

  // Uses a fixed time step, so the number of frames alone decides how much time passes.
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) World::Instance().Tick(kFrame);
  }
  static GameObject& Object(const char* name, Vec2 position) {
    GameObject& o = World::Instance().ActiveScene().CreateObject(name);
    o.GetTransform().SetPosition(position);
    return o;
  }
  ContactLog& Ground(bool trigger = false) {
    GameObject& ground = Object("Ground", {0, 0});
    auto& box = ground.AddComponent<BoxCollider2D>();
    // The box is 1 high and centred on 0, so its top lies at y = 0.5. It has no rigidbody, which
    // makes it static.
    box.SetSize({20, 1});
    box.SetTrigger(trigger);
    return ground.AddComponent<ContactLog>(&log);
  }
  ContactLog& Ball(const char* name, Vec2 position) {
    GameObject& ball = Object(name, position);
    ball.AddComponent<Rigidbody2D>();
    // With radius 0.5, a ball resting on the ground has its centre at y = 1.
    ball.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    return ball.AddComponent<ContactLog>(&log);
  }
  Log Of(const std::string& self) const {
    Log mine;
    for (const auto& e : log) {
      // The colon belongs to the prefix, so asking for "Ball" does not also return the entries of
      // "Ball1".
      if (e.starts_with(self + ":")) mine.push_back(e);
    }
    return mine;
  }

  // One log for all objects keeps the order of callbacks across them, which separate logs would
  // lose.
  Log log;
};

TEST_F(PhysicsContactTest, BeginStayAndEndReachBothObjects) {
  for (bool trigger : {false, true}) {
    SCOPED_TRACE(trigger ? "trigger" : "solid");
    World::Instance().Reset();
    // Cleared after the reset, so that callbacks caused by tearing down the previous case don't
    // count for this one.
    log.clear();
    Ground(trigger);
    ContactLog& ball = Ball("Ball", {0, 1.5f});
    // The ball starts half a unit above the ground. A trigger doesn't hold it, so within these
    // frames it falls through and the contact ends by itself; on solid ground it comes to rest and
    // has to be lifted away.
    Run(60);
    if (!trigger) {
      // Lifted off the ground it rests on.
      ball.transform().SetPosition({0, 10});
      Run(2);
    }
    const std::string kind = trigger ? "Trigger" : "Collision";
    EXPECT_EQ(Collapse(Of("Ball")),
              (Log{"Ball:" + kind + "Enter:Ground", "Ball:" + kind + "Stay:Ground*",
                   "Ball:" + kind + "Exit:Ground"}));
    EXPECT_EQ(Collapse(Of("Ground")),
              (Log{"Ground:" + kind + "Enter:Ball", "Ground:" + kind + "Stay:Ball*",
                   "Ground:" + kind + "Exit:Ball"}));
    // Both sides hear of the same step's contact together.
    EXPECT_EQ(Of("Ball").size(), Of("Ground").size());
  }
}

TEST_F(PhysicsContactTest, CollisionTellsWhoHitWhereAndHowFast) {
  ContactLog& ground = Ground();
  ContactLog& ball = Ball("Ball", {1, 3});
  Run(60);
  ASSERT_FALSE(ball.enters.empty());
  ASSERT_FALSE(ground.enters.empty());
  const Collision2D& mine = ball.enters.front();
  const Collision2D& theirs = ground.enters.front();

  // The record describes the other party: gameObject, collider and rigidbody belong to what was
  // hit, while the members starting with "other" belong to the listener.
  EXPECT_EQ(mine.gameObject, &ground.gameObject());
  EXPECT_EQ(mine.collider, ground.gameObject().GetComponent<Collider2D>());
  EXPECT_EQ(mine.otherCollider, ball.gameObject().GetComponent<Collider2D>());
  EXPECT_EQ(mine.rigidbody, nullptr) << "the ground is static";
  EXPECT_EQ(mine.otherRigidbody, ball.gameObject().GetComponent<Rigidbody2D>());
  EXPECT_EQ(theirs.rigidbody, ball.gameObject().GetComponent<Rigidbody2D>());
  EXPECT_EQ(theirs.gameObject, &ball.gameObject());

  // A circle meets a flat face in a single point, here straight below the ball's centre at x = 1
  // and on the ground's top at y = 0.5.
  ASSERT_EQ(mine.contacts.size(), 1u);
  EXPECT_NEAR(mine.contacts[0].point.x, 1.0f, 0.01f);
  EXPECT_NEAR(mine.contacts[0].point.y, 0.5f, 0.05f);
  EXPECT_NEAR(mine.contacts[0].normal.y, 1.0f, 1e-3f) << "from the ground towards the ball";
  ASSERT_EQ(theirs.contacts.size(), 1u);
  // The same contact seen from the ground has its normal turned round.
  EXPECT_NEAR(theirs.contacts[0].normal.y, -1.0f, 1e-3f);
  // Dropped from 2 units above its resting place: about 6 units a second at impact.
  EXPECT_GT(mine.relativeVelocity.y, 5.0f);
  // The velocity is the other's minus the listener's own. For the ball that is 0 minus about -6,
  // so positive; for the ground the sign flips.
  EXPECT_LT(theirs.relativeVelocity.y, -5.0f);

  ball.transform().SetPosition({1, 10});
  Run(1);
  ASSERT_EQ(ball.exits.size(), 1u);
  // Once the objects are apart there are no touching points left to report, so handlers of an Exit
  // can't rely on the first contact.
  EXPECT_TRUE(ball.exits[0].contacts.empty());
}

TEST_F(PhysicsContactTest, ContactsOfAChildColliderReachItsObjectAndItsBodysObject) {
  ContactLog& ground = Ground();
  GameObject& parent = Object("Parent", {0, 3});
  // The body sits on the parent and the collider on the child, which has no rigidbody of its own.
  parent.AddComponent<Rigidbody2D>();
  parent.AddComponent<ContactLog>(&log);
  GameObject& child = World::Instance().ActiveScene().CreateObject("Child", &parent);
  child.AddComponent<BoxCollider2D>();
  child.AddComponent<ContactLog>(&log);
  Run(60);
  EXPECT_EQ(Collapse(Of("Parent")).front(), "Parent:CollisionEnter:Ground");
  EXPECT_EQ(Collapse(Of("Child")).front(), "Child:CollisionEnter:Ground");
  ASSERT_FALSE(ground.enters.empty());
  EXPECT_EQ(ground.enters[0].gameObject, &child) << "the other is the collider's object";
  // The body still leads to the parent, so a handler can reach either object from the same record.
  EXPECT_EQ(ground.enters[0].rigidbody, parent.GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsContactTest, ColliderGoingAwayWhileTouchingEndsTheContact) {
  // Each case ends a resting contact in a different way and lists what the ball still hears. A
  // ball that was deactivated or destroyed hears nothing, while one that lost just its collider or
  // its simulation still gets its Exit.
  struct Case {
    const char* name;
    std::function<void(GameObject& ball)> act;
    Log ballAfter;  // what the ball itself hears afterwards
  };
  const Case cases[] = {
      {"collider disabled",
       [](GameObject& b) { b.GetComponent<Collider2D>()->SetEnabled(false); },
       {"Ball:CollisionExit:Ground"}},
      {"object deactivated", [](GameObject& b) { b.SetActive(false); }, {}},
      {"collider destroyed at once",
       [](GameObject& b) { World::Instance().DestroyImmediate(*b.GetComponent<Collider2D>()); },
       {"Ball:CollisionExit:Ground"}},
      {"object destroyed at the end of the frame", [](GameObject& b) { Destroy(b); }, {}},
      {"rigidbody taken out of the simulation",
       [](GameObject& b) { b.GetComponent<Rigidbody2D>()->SetSimulated(false); },
       {"Ball:CollisionExit:Ground"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Instance().Reset();
    log.clear();
    Ground();
    // Placed at its resting height, so it touches the ground almost at once and has settled by the
    // time the case acts.
    ContactLog& ball = Ball("Ball", {0, 1});
    Run(30);
    ASSERT_EQ(Collapse(Of("Ball")).front(), "Ball:CollisionEnter:Ground");
    // Drops the Enter and Stay entries, so what follows holds just the effects of the action.
    log.clear();
    c.act(ball.gameObject());
    Run(3);
    // Compared without Collapse: exactly one Exit, and no Stay after the collider has gone,
    // however it went.
    EXPECT_EQ(Of("Ground"), (Log{"Ground:CollisionExit:Ball"}));
    EXPECT_EQ(Of("Ball"), c.ballAfter);
  }
}

// Handlers that change the world from inside a delivery: five balls land in the same step, and
// the ground reacts to the first contact it hears of, as it starts or while it lasts.
TEST_F(PhysicsContactTest, HandlersMayDestroyDeactivateOrMoveDuringDelivery) {
  struct Case {
    const char* name;
    // Here self is the ground, which does the reacting, and other is the ball it heard of.
    std::function<void(GameObject& self, GameObject& other)> act;
    bool ballsGone;  // every ball out of the world afterwards
  };
  // Adapts an action on the ball alone to the two-object form. The action is captured by copy
  // because the returned lambda outlives the parameter.
  auto ballAction = [](std::function<void(GameObject&)> f) {
    return [f](GameObject&, GameObject& other) { f(other); };
  };
  const Case cases[] = {
      {"destroy the other at once",
       ballAction([](GameObject& o) { World::Instance().DestroyImmediate(o); }), true},
      {"destroy the other at the end of the frame", ballAction([](GameObject& o) { Destroy(o); }),
       true},
      {"deactivate the other", ballAction([](GameObject& o) { o.SetActive(false); }), true},
      {"destroy the other's collider", ballAction([](GameObject& o) {
         World::Instance().DestroyImmediate(*o.GetComponent<Collider2D>());
       }),
       true},
      {"destroy the other's rigidbody", ballAction([](GameObject& o) {
         World::Instance().DestroyImmediate(*o.GetComponent<Rigidbody2D>());
       }),
       false},
      {"make the other a trigger",
       ballAction([](GameObject& o) { o.GetComponent<Collider2D>()->SetTrigger(true); }), false},
      {"grow the other",
       ballAction([](GameObject& o) { o.GetComponent<CircleCollider2D>()->SetRadius(0.8f); }),
       false},
      {"teleport the other's body", ballAction([](GameObject& o) {
         // Moves the physics body directly, while the next case moves the transform; both can
         // happen while the step's contacts are still being handed out.
         o.GetComponent<Rigidbody2D>()->SetPose({0, 50}, 0);
       }),
       false},
      {"move the other's transform", ballAction([](GameObject& o) {
         o.GetTransform().SetPosition({0, 50});
       }),
       false},
      {"destroy itself at once",
       [](GameObject& self, GameObject&) { World::Instance().DestroyImmediate(self); }, false},
      {"deactivate itself", [](GameObject& self, GameObject&) { self.SetActive(false); }, false},
      {"make a new ball",
       [](GameObject&, GameObject&) {
         GameObject& extra = World::Instance().ActiveScene().CreateObject("Extra");
         extra.GetTransform().SetPosition({30, 30});
         // Without gravity the new ball stays at its starting point, where the overlap query after
         // the run looks for it.
         extra.AddComponent<Rigidbody2D>().SetGravityScale(0);
         extra.AddComponent<CircleCollider2D>();
       },
       false},
  };
  // Acting on Enter changes the world while new contacts are being announced; acting on Stay does
  // so once the balls are already resting.
  for (const char* when : {"CollisionEnter", "CollisionStay"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " on " + when);
      World::Instance().Reset();
      log.clear();
      ContactLog& ground = Ground();
      // References are kept instead of plain pointers because a case may destroy a ball, and Get
      // then gives null rather than a dangling address.
      std::vector<ObjectRef> balls;
      // The balls start at x = -4, -2, 0, 2 and 4. That is 2 apart with a diameter of 1, so they
      // fall side by side without touching one another.
      for (int i = 0; i < 5; ++i) {
        const std::string name = "Ball" + std::to_string(i);
        balls.emplace_back(
            &Ball(name.c_str(), {-4.0f + 2.0f * static_cast<float>(i), 2}).gameObject());
      }
      bool done = false;
      ground.react = [&](const std::string& event, GameObject& other) {
        if (done || event != when) return;
        // Set before acting, so that a callback caused by the action itself can't start a second
        // one.
        done = true;
        c.act(ground.gameObject(), other);
      };
      Run(90);
      // Guards against a case that passes because its event never came.
      EXPECT_TRUE(done);
      EXPECT_TRUE(WellFormed(log));
      if (c.ballsGone) {
        int inWorld = 0;
        for (const ObjectRef& ref : balls) {
          // A ball counts as present only if it still exists, is active and has a collider in the
          // physics world, which covers the different ways a case can take it out.
          if (GameObject* b = ref.Get(); b && b->ActiveInHierarchy()) {
            auto* collider = b->GetComponent<Collider2D>();
            if (collider && collider->IsInWorld()) ++inWorld;
          }
        }
        EXPECT_EQ(inWorld, 4) << "only the ball the ground reacted to has gone";
      }
      if (std::string(c.name) == "make a new ball") {
        // An object created in the middle of a delivery must end up in the physics world like one
        // made between frames.
        EXPECT_NE(PhysicsWorld::Instance().OverlapPoint({30, 30}), nullptr);
      }
    }
  }
}

TEST_F(PhysicsContactTest, ContactsWithAnObjectGoneEarlierInTheSameDeliveryAreDropped) {
  // A ball appears inside two triggers at once; whichever hears of it first destroys it.
  for (const char* zone : {"ZoneA", "ZoneB"}) {
    GameObject& o = Object(zone, {0, 0});
    auto& box = o.AddComponent<BoxCollider2D>();
    // Both zones have the same size and place, so the ball begins contact with them in the same
    // step.
    box.SetSize({2, 2});
    box.SetTrigger(true);
    o.AddComponent<ContactLog>(&log).react = [](const std::string& event, GameObject& other) {
      if (event == "TriggerEnter") World::Instance().DestroyImmediate(other);
    };
  }
  ContactLog& ball = Ball("Ball", {0, 0});
  // Gravity is off so that the ball can't leave the zones by falling, and an Exit can come only
  // from its destruction.
  ball.gameObject().GetComponent<Rigidbody2D>()->SetGravityScale(0);
  Run(3);
  // Only the zone that destroyed it heard of it, once in and once out; the other zone's
  // contact with the ball was dropped, start and end.
  Log zones;
  for (const auto& e : log) {
    // The ball's own entries are left out, since how much it hears before it is destroyed is not
    // what is tested.
    if (e.starts_with("Zone")) zones.push_back(e);
  }
  const Log a{"ZoneA:TriggerEnter:Ball", "ZoneA:TriggerExit:Ball"};
  const Log b{"ZoneB:TriggerEnter:Ball", "ZoneB:TriggerExit:Ball"};
  // Either zone may be served first, so both outcomes pass, but a mixture of the two does not.
  EXPECT_TRUE(zones == a || zones == b) << ::testing::PrintToString(log);
  EXPECT_TRUE(WellFormed(log));
}

TEST_F(PhysicsContactTest, EveryTouchingBallIsHeardOfAndHandlersSeeLiveObjects) {
  // Each ball destroys whichever ball touches it: contacts with a destroyed ball are not
  // delivered, and no handler is handed a destroyed object on Enter or Stay.
  Ground();
  std::vector<ContactLog*> balls;
  for (int i = 0; i < 12; ++i) {
    const std::string name = "Ball" + std::to_string(i);
    // Successive balls are 1.05 apart in height, just over their diameter, so none overlap at the
    // start. The sideways shift of 0, 0.3 and 0.6 keeps them from stacking in a straight column.
    balls.push_back(&Ball(
        name.c_str(), {0.3f * static_cast<float>(i % 3), 1.0f + 1.05f * static_cast<float>(i)}));
  }
  bool sawDestroyed = false;
  for (ContactLog* b : balls) {
    // The pointer b is captured by value because the loop variable changes, while the flag is
    // shared by all the handlers.
    b->react = [&, b](const std::string& event, GameObject& other) {
      // An Exit may name an object that has just been destroyed, so it is left out of the check.
      if (event.ends_with("Exit")) return;
      // Tested before the reaction destroys the other ball, otherwise the handler would see its
      // own work.
      if (other.IsDestroyed() || b->gameObject().IsDestroyed()) sawDestroyed = true;
      // The name test spares the ground, so the remaining balls still have something to land on.
      if (other.Name().starts_with("Ball")) World::Instance().DestroyImmediate(other);
    };
  }
  Run(120);
  EXPECT_FALSE(sawDestroyed);
  EXPECT_TRUE(WellFormed(log));
}

// Hears only the first touch, like a water particle waiting for lava.
class FirstTouch : public Component {
 public:
  void OnCollisionEnter2D(const Collision2D& c) override { touched.push_back(c.gameObject); }
  std::vector<GameObject*> touched;
};

// Hears only the end of a contact.
class LastTouch : public Component {
 public:
  void OnCollisionExit2D(const Collision2D& c) override { left.push_back(c.gameObject); }
  std::vector<GameObject*> left;
};

TEST_F(PhysicsContactTest, EachKindOfContactReachesOnlyTheClassesThatOverrideIt) {
  // The set of contact kinds is worked out from the class type alone, with no object needed. A
  // class that overrides none of the callbacks gives 0.
  EXPECT_EQ(ContactsHeardBy<FirstTouch>(), contact_kind::kCollisionEnter);
  EXPECT_EQ(ContactsHeardBy<ContactLog>(), contact_kind::kAll);
  EXPECT_EQ(ContactsHeardBy<Rigidbody2D>(), 0);

  // A heap of balls that hear only their first touches: nothing is followed once they rest.
  GameObject& ground = Object("Ground", {0, 0});
  ground.AddComponent<BoxCollider2D>().SetSize({20, 1});
  std::vector<FirstTouch*> balls;
  for (int i = 0; i < 6; ++i) {
    // The centres are 1.1 apart in height with a diameter of 1, and alternate between x = 0 and
    // 0.2, so the balls start clear of each other and drop into a heap.
    GameObject& ball = Object("Ball", {0.2f * static_cast<float>(i % 2), 1.2f + 1.1f * i});
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    balls.push_back(&ball.AddComponent<FirstTouch>());
  }
  Run(90);
  for (FirstTouch* ball : balls) EXPECT_FALSE(ball->touched.empty());
  // The first ball starts at 1.2, just 0.2 above its resting height, so it meets the ground before
  // anything else.
  EXPECT_EQ(balls[0]->touched.front(), &ground);
  // Enter has been delivered and nobody here overrides Stay or Exit, so the physics world has no
  // reason to keep track of resting contacts.
  EXPECT_EQ(PhysicsWorld::Instance().Stats().followedContacts, 0);

  // One that hears the end alone is still told of it, and followed until then.
  GameObject& top = balls.back()->gameObject();
  // The ground reaches to x = 10, so at x = 8 the ball lands on it well away from the heap.
  top.GetTransform().SetPosition({8, 1.2f});
  top.AddComponent<LastTouch>();
  Run(30);
  // An Exit needs to know what was touching, so this contact is followed even though the component
  // has no use for a Stay.
  EXPECT_GE(PhysicsWorld::Instance().Stats().followedContacts, 1);
  top.GetTransform().SetPosition({8, 10});
  Run(2);
  ASSERT_EQ(top.GetComponent<LastTouch>()->left.size(), 1u);
  EXPECT_EQ(top.GetComponent<LastTouch>()->left[0], &ground);
}

}  // namespace
}  // namespace engine
