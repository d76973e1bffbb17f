/*
 * Checks the life of objects and components from creation to destruction, along with transforms,
 * lookups, scene loads and timers. Recorder components write their lifecycle calls into a log, so
 * a test can compare the exact order of events after some ticks. The world tests share one World,
 * which the fixture resets before and after each of them. The scheduler tests at the end build
 * their own Scheduler and move it forward by hand, with no world involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Writes each lifecycle call into a shared log as "name:Event".
class Recorder : public Component {
 public:
  // The log is borrowed, so it must outlive the recorder.
  Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* event) { log_->push_back(name_ + ":" + event); }
  std::vector<std::string>* log_;
  std::string name_;
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Instance().Reset(); }
  // Runs while the log still exists, so a recorder called during the reset has somewhere to write.
  void TearDown() override { World::Instance().Reset(); }
  World& world = World::Instance();
  Scene& scene() { return world.ActiveScene(); }
  std::vector<std::string> log;
};

TEST_F(WorldTest, LifecycleRunsInOrderAcrossFrames) {
  GameObject& o = scene().CreateObject("o");
  // Awake and OnEnable happen inside this call, while Start waits for the first tick.
  o.AddComponent<Recorder>(&log, "r");
  world.Tick(kFrame);
  world.Tick(kFrame);
  world.Destroy(o);
  // Destroy only marks the object. The next tick gives it no more updates, just OnDisable and
  // OnDestroy, and then it is gone.
  EXPECT_FALSE(o.Weak().expired());
  world.Tick(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:FixedUpdate",
                                           "r:Update", "r:LateUpdate", "r:FixedUpdate", "r:Update",
                                           "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
  EXPECT_TRUE(scene().Roots().empty());
}

TEST_F(WorldTest, InactiveObjectIsAwokenOnlyWhenActivated) {
  GameObject& parent = scene().CreateObject("parent");
  GameObject& child = scene().CreateObject("child", &parent);
  // Must come before the component is added, or the recorder would wake at once.
  parent.SetActive(false);
  child.AddComponent<Recorder>(&log, "c");
  world.Tick(kFrame);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child.ActiveInHierarchy());

  parent.SetActive(true);
  // There is no Start, because nothing has ticked since the activation. Awake comes once in a
  // lifetime, so the second activation below brings OnEnable alone.
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  log.clear();
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));

  // A child switched off itself stays off when its parent comes back.
  log.clear();
  child.SetActive(false);
  parent.SetActive(false);
  parent.SetActive(true);
  // The single event comes from switching off the child. It is already inactive when its parent
  // goes off and on, so neither change reaches it.
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable"}));
}

TEST_F(WorldTest, DisabledComponentGetsStartOnlyOnceEnabled) {
  GameObject& o = scene().CreateObject("o");
  auto& r = o.AddComponent<Recorder>(&log, "r");
  // The component was enabled when added, hence the OnEnable and OnDisable pair before the first
  // frame. Start stays pending through that frame and runs ahead of the first update once the
  // component is enabled.
  r.SetEnabled(false);
  world.Tick(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable"}));
  log.clear();
  r.SetEnabled(true);
  world.Tick(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update",
                                           "r:LateUpdate"}));
}

// Removes its own object as soon as it wakes, as a second copy of a lasting service does.
class SelfRemover : public Component {
 public:
  void Awake() override { DestroyImmediate(gameObject()); }
};

TEST_F(WorldTest, ObjectMayDestroyItselfImmediatelyFromAwake) {
  GameObject& o = scene().CreateObject("copy");
  o.AddComponent<Recorder>(&log, "before");
  // The object is destroyed before this call returns, so the returned reference is left unused.
  o.AddComponent<SelfRemover>();
  // The test still reads the object here, so its storage has to last beyond DestroyImmediate.
  EXPECT_TRUE(o.IsDestroyed());
  EXPECT_TRUE(scene().Roots().empty());
  world.Tick(kFrame);
  // The recorder woke as it was added, before the remover existed, so it gets its closing events
  // too. With no frame in between, it never reaches Start.
  EXPECT_EQ(log, (std::vector<std::string>{"before:Awake", "before:OnEnable", "before:OnDisable",
                                           "before:OnDestroy"}));
}

TEST_F(WorldTest, DestroyedObjectDropsWeakReferencesAndSubscriptions) {
  GameObject& o = scene().CreateObject("o");
  auto& r = o.AddComponent<Recorder>(&log, "r");
  int ticks = 0;
  // Puts the subscription in the component's own bag, which ties its end to the component's.
  r.Disposables() += Scheduler::Instance().EveryUpdate([&] { ++ticks; });
  ObjectRef ref(&o);
  // The two references differ in timing: ObjectRef reads null right after Destroy, while this one
  // expires only when the frame ends.
  auto weak = o.Weak();
  world.Tick(kFrame);
  EXPECT_EQ(ticks, 1);
  world.Destroy(o);
  EXPECT_EQ(ref.Get(), nullptr);  // gone for game logic at once
  world.Tick(kFrame);             // its subscriptions end with it, at the end of this frame
  EXPECT_TRUE(weak.expired());
  // Unlike the component's own updates, the subscription still runs in the frame that removes the
  // object, so the count goes from 1 to 2 and then stops.
  EXPECT_EQ(ticks, 2);
  world.Tick(kFrame);
  EXPECT_EQ(ticks, 2);
}

TEST_F(WorldTest, ReparentingKeepsWorldPlacement) {
  GameObject& a = scene().CreateObject("a");
  a.GetTransform().SetPosition({10, 0});
  a.GetTransform().SetLocalRotation(90);
  a.GetTransform().SetLocalScale({2, 2});
  GameObject& b = scene().CreateObject("b");
  b.GetTransform().SetPosition({10, 4});
  // The world placement is kept by working out new local values. The offset from a is (0, 4);
  // turned back by 90 degrees it is (4, 0), and divided by the scale of 2 it is (2, 0).
  b.SetParent(&a);
  EXPECT_NEAR(b.GetTransform().Position().x, 10, 1e-4);
  EXPECT_NEAR(b.GetTransform().Position().y, 4, 1e-4);
  EXPECT_NEAR(b.GetTransform().LocalPosition().x, 2, 1e-4);  // rotated and halved
  EXPECT_NEAR(b.GetTransform().LocalPosition().y, 0, 1e-4);
  // The local scale has to become 0.5 to make up for the parent's 2.
  EXPECT_NEAR(b.GetTransform().LossyScale().x, 1, 1e-4);
  EXPECT_EQ(b.Path(), "a/b");
  EXPECT_EQ(scene().Find("a/b"), &b);

  b.SetParent(nullptr);
  EXPECT_NEAR(b.GetTransform().Position().y, 4, 1e-4);
  // Detaching undoes the parent's 90 degrees as well, so b ends up unrotated as it began.
  EXPECT_NEAR(b.GetTransform().Rotation(), 0, 1e-4);
}

TEST_F(WorldTest, MirroredParentMirrorsChildRotation) {
  GameObject& hero = scene().CreateObject("hero");
  hero.GetTransform().SetLocalScale({-1, 1});
  GameObject& arm = scene().CreateObject("arm", &hero);
  arm.GetTransform().SetLocalRotation(30);
  arm.GetTransform().SetLocalPosition({1, 0});
  // Mirroring in x reverses the sense of rotation, so a local 30 degrees reads as -30 in the
  // world, and the local x of 1 lands at -1.
  EXPECT_NEAR(arm.GetTransform().Rotation(), -30, 1e-4);
  EXPECT_NEAR(arm.GetTransform().Position().x, -1, 1e-4);
}

TEST_F(WorldTest, FindsComponentsOnSelfChildrenAndParents) {
  GameObject& root = scene().CreateObject("root");
  GameObject& mid = scene().CreateObject("mid", &root);
  GameObject& leaf = scene().CreateObject("leaf", &mid);
  auto& top = root.AddComponent<Recorder>(&log, "top");
  auto& low = leaf.AddComponent<Recorder>(&log, "low");
  // The search upward starts at the object itself, so leaf finds its own component before root's.
  EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &low);
  EXPECT_EQ(mid.GetComponentInParent<Recorder>(), &top);
  EXPECT_EQ(mid.GetComponentInChildren<Recorder>(), &low);
  leaf.SetActive(false);
  // Inactive objects are skipped unless true is passed.
  EXPECT_EQ(mid.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(mid.GetComponentInChildren<Recorder>(true), &low);
  // The count of 2 includes root's own component as well as the one on the inactive leaf.
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST_F(WorldTest, PersistentObjectsSurviveSceneLoadsAndGetQuit) {
  // Stands in for loading real scene data: it fills the new scene with one object named after it
  // and returns true for success.
  world.SetSceneLoader([](const std::string& name, Scene& into, std::string&) {
    into.CreateObject(name + "-content");
    return true;
  });
  GameObject& service = scene().CreateObject("service");
  service.AddComponent<Recorder>(&log, "service");
  world.DontDestroyOnLoad(service);
  scene().CreateObject("level").AddComponent<Recorder>(&log, "level");
  // One service of a shared block lasts; the block and its other child stay with the scene.
  GameObject& block = scene().CreateObject("block");
  block.GetTransform().SetPosition({2, 3});
  GameObject& music = scene().CreateObject("music", &block);
  scene().CreateObject("pool", &block);
  // Taking a child out of its block makes it a root. Its local position was (0, 0), so it must
  // take on the block's (2, 3) to stay in place.
  world.DontDestroyOnLoad(music);
  // Drops the wake-up events, so what follows comes from the load.
  log.clear();

  world.LoadScene("Next");
  world.Tick(kFrame);
  EXPECT_EQ(world.ActiveScene().Name(), "Next");
  ASSERT_NE(world.ActiveScene().Find("Next-content"), nullptr);
  EXPECT_EQ(world.ActiveScene().Find("level"), nullptr);
  EXPECT_NE(world.PersistentScene().Find("service"), nullptr);
  EXPECT_NE(std::find(log.begin(), log.end(), "level:OnDestroy"), log.end());
  // Comparing addresses shows that the object was moved and not copied.
  ASSERT_EQ(world.PersistentScene().Find("music"), &music) << "a root of its own";
  EXPECT_EQ(music.GetTransform().Position(), (Vec2{2, 3})) << "where it was in the world";
  EXPECT_EQ(world.ActiveScene().Find("block"), nullptr);

  log.clear();
  world.SendApplicationQuit();
  // The level's recorder was destroyed with its scene, so only the lasting one hears the quit.
  EXPECT_EQ(log, (std::vector<std::string>{"service:Quit"}));
}

TEST_F(WorldTest, TimeScaleZeroStopsPhysicsStepsAndGameTimers) {
  GameObject& o = scene().CreateObject("o");
  o.AddComponent<Recorder>(&log, "r");
  int game = 0;
  int real = 0;
  // Declared after the counters that its callbacks capture, so it is destroyed before them.
  DisposableBag bag;
  bag += Scheduler::Instance().Interval(0.5, [&] { ++game; });
  bag += Scheduler::Instance().Interval(
      0.5, [&] { ++real; }, TimeKind::Real);
  Time::SetTimeScale(0);
  // Sixty frames make one second, so a half-second interval on real time fires twice. Update still
  // runs in each frame at scale 0, but the fixed steps and the game timer stand still.
  for (int i = 0; i < 60; ++i) world.Tick(kFrame);
  EXPECT_EQ(std::count(log.begin(), log.end(), "r:FixedUpdate"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "r:Update"), 60);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 2);
  Time::SetTimeScale(1);
  for (int i = 0; i < 60; ++i) world.Tick(kFrame);
  // The game interval had gathered no time while stopped, so it needs the full half second for its
  // first call.
  EXPECT_EQ(game, 2);
  EXPECT_EQ(real, 4);
}

TEST(SchedulerTest, TimersFireOnTimeInOrderAndCancelWhenDisposed) {
  Scheduler s;
  std::vector<std::string> fired;
  Disposable late = s.Timer(1.0, [&] { fired.push_back("late"); });
  Disposable early = s.Timer(0.5, [&] { fired.push_back("early"); });
  Disposable cancelled = s.Timer(0.25, [&] { fired.push_back("cancelled"); });
  Disposable every = s.Interval(1.0, [&] { fired.push_back("tick"); });
  // Disposed before any time has passed, so its action must never run.
  cancelled.Dispose();
  for (int frame = 0; frame < 120; ++frame) s.Advance(kFrame, kFrame);
  // The 120 frames cover two seconds. At one second a timer and the interval are both due, and the
  // timer, created first, goes first. The interval fires again at two seconds.
  EXPECT_EQ(fired, (std::vector<std::string>{"early", "late", "tick", "tick"}));
  every.Dispose();
  for (int frame = 0; frame < 120; ++frame) s.Advance(kFrame, kFrame);
  EXPECT_EQ(fired.size(), 4u);
}

TEST(SchedulerTest, ObserveEveryValueChangedPassesFirstValueAndChanges) {
  Scheduler s;
  int source = 1;
  std::vector<int> seen;
  // The source is read on each Advance and compared with the last value. The first reading, 1, is
  // always passed on, the second is unchanged and skipped, and the third passes 4.
  Disposable d = s.ObserveEveryValueChanged<int>([&] { return source; },
                                                 [&](const int& v) { seen.push_back(v); });
  s.Advance(kFrame, kFrame);
  s.Advance(kFrame, kFrame);
  source = 4;
  s.Advance(kFrame, kFrame);
  EXPECT_EQ(seen, (std::vector<int>{1, 4}));
}

TEST(SchedulerTest, ActionMayCancelItselfOrAddTimers) {
  Scheduler s;
  int ticks = 0;
  // Declared before the interval is made, because the action captures it by reference to cancel
  // itself from inside its own call.
  Disposable self;
  std::vector<Disposable> added;
  self = s.Interval(0.1, [&] {
    ++ticks;
    // Adds a timer while the scheduler is running actions, which must not disturb the entries
    // still being worked through.
    added.push_back(s.Timer(0.1, [&] { ++ticks; }));
    if (ticks >= 3) self.Dispose();
  });
  for (int frame = 0; frame < 60; ++frame) s.Advance(kFrame, kFrame);
  // The added timers raise the count too, and may do so between two calls of the interval, so only
  // a lower bound is checked. One second is long enough for the last of them to run out, which
  // leaves nothing pending.
  EXPECT_GE(ticks, 3);
  EXPECT_EQ(s.PendingCount(), 0u);
}

}  // namespace
}  // namespace engine
