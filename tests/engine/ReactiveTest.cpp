/*
 * Pins down how reactive properties and the message broker deliver: at once, inside the call that
 * sets or publishes. The tests hook lambdas up to local logs or counters, drive the object and
 * compare what was recorded, so the order of entries matters as much as their content. The lambdas
 * capture locals by reference, which is why the handles and bags are declared after the objects
 * and logs they use and are destroyed before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/MessageBroker.h"
#include "engine/Reactive.h"

namespace engine {
namespace {

TEST(ReactivePropertyTest, DeliversCurrentValueThenOnlyRealChanges) {
  IntReactiveProperty coins(5);
  std::vector<int> seen;
  // Subscribe calls the handler right away with the current value, which is where the leading 5
  // comes from; setting 5 again adds nothing.
  Disposable sub = coins.Subscribe([&](int v) { seen.push_back(v); });
  coins.SetValue(5);
  coins.SetValue(7);
  coins.SetValue(7);
  coins.SetValue(3);
  EXPECT_EQ(seen, (std::vector<int>{5, 7, 3}));

  sub.Dispose();
  coins.SetValue(9);
  EXPECT_EQ(seen.size(), 3u);
}

TEST(ReactivePropertyTest, NestedAssignmentIsDeliveredInsideTheOuterOne) {
  // A handler that clamps the value re-assigns it; every subscriber sees the clamped value at
  // once, and the outer delivery goes on with the value it was started with.
  IntReactiveProperty hearts(3);
  std::vector<std::string> log;
  Disposable clamp = hearts.Subscribe([&](int v) {
    log.push_back("clamp " + std::to_string(v));
    if (v > 10) hearts.SetValue(10);
  });
  Disposable watch = hearts.Subscribe([&](int v) { log.push_back("watch " + std::to_string(v)); });
  // Both Subscribe calls have already logged the starting 3, so the log is emptied to hold only
  // what SetValue(50) causes.
  log.clear();

  hearts.SetValue(50);
  EXPECT_EQ(hearts.Value(), 10);
  // The last call "watch" gets carries 50 although the property already holds 10, so a handler
  // that needs the current value must read Value() instead of its argument.
  EXPECT_EQ(log, (std::vector<std::string>{"clamp 50", "clamp 10", "watch 10", "watch 50"}));
}

TEST(ReactivePropertyTest, HandlerMayDisposeItselfOrOthersDuringDelivery) {
  StringReactiveProperty name("a");
  std::vector<std::string> seen;
  // Declared before the first handler so that its lambda can capture it. SubscribeToChanges makes
  // no initial call, so the lambda cannot run before this is assigned.
  Disposable second;
  Disposable first = name.SubscribeToChanges([&](const std::string& v) {
    seen.push_back("first " + v);
    // Takes effect within the running delivery: "second b" is never logged even though that
    // handler was subscribed when "b" was set.
    second.Dispose();
    first.Dispose();
  });
  second = name.SubscribeToChanges([&](const std::string& v) { seen.push_back("second " + v); });
  name.SetValue("b");
  name.SetValue("c");
  EXPECT_EQ(seen, (std::vector<std::string>{"first b"}));
}

TEST(DisposableBagTest, ClearEndsEverySubscription) {
  BoolReactiveProperty flag(false);
  int calls = 0;
  {
    DisposableBag bag;
    bag += flag.SubscribeToChanges([&](bool) { ++calls; });
    bag += flag.SubscribeToChanges([&](bool) { ++calls; });
    flag.SetValue(true);
    EXPECT_EQ(calls, 2);
    bag.Clear();
    flag.SetValue(false);
    EXPECT_EQ(calls, 2);
    bag += flag.SubscribeToChanges([&](bool) { ++calls; });
  }
  // The flag is false here, so this is a real change; the count stays at 2 because leaving the
  // scope destroyed the bag and its last subscription.
  flag.SetValue(true);
  EXPECT_EQ(calls, 2);
}

struct Ping {
  int depth;
};
struct Pong {
  int depth;
};

TEST(MessageBrokerTest, DeliversInSubscriptionOrderAndNestsPublishesAtOnce) {
  MessageBroker broker;
  std::vector<std::string> log;
  DisposableBag bag;
  bag += broker.Receive<Ping>([&](const Ping& p) {
    log.push_back("A ping " + std::to_string(p.depth));
    if (p.depth == 0) broker.Publish(Pong{1});
  });
  bag += broker.Receive<Pong>([&](const Pong& p) {
    log.push_back("pong " + std::to_string(p.depth));
    // The two depth checks end the recursion: Ping 0 leads to Pong 1, that to Ping 2, which
    // publishes nothing. B therefore hears Ping 2 before Ping 0.
    if (p.depth < 2) broker.Publish(Ping{p.depth + 1});
  });
  bag += broker.Receive<Ping>(
      [&](const Ping& p) { log.push_back("B ping " + std::to_string(p.depth)); });

  broker.Publish(Ping{0});
  EXPECT_EQ(log,
            (std::vector<std::string>{"A ping 0", "pong 1", "A ping 2", "B ping 2", "B ping 0"}));
}

TEST(MessageBrokerTest, NothingIsQueuedForLateSubscribersAndTypesAreSeparate) {
  MessageBroker broker;
  broker.Publish(Ping{1});  // nobody listens: dropped
  int pings = 0;
  int pongs = 0;
  Disposable a = broker.Receive<Ping>([&](const Ping&) { ++pings; });
  Disposable b = broker.Receive<Pong>([&](const Pong&) { ++pongs; });
  EXPECT_EQ(pings, 0);
  broker.Publish(Ping{2});
  EXPECT_EQ(pings, 1);
  EXPECT_EQ(pongs, 0);
  EXPECT_EQ(broker.SubscriberCount<Ping>(), 1u);
}

TEST(MessageBrokerTest, SubscriberAddedDuringDeliveryWaitsForTheNextMessage) {
  MessageBroker broker;
  std::vector<int> late;
  DisposableBag bag;
  bag += broker.Receive<Ping>([&](const Ping&) {
    // Runs on each publish, so the second one adds another late subscriber; only the one added by
    // the first publish hears depth 2.
    bag += broker.Receive<Ping>([&](const Ping& p) { late.push_back(p.depth); });
  });
  broker.Publish(Ping{1});
  EXPECT_TRUE(late.empty());
  broker.Publish(Ping{2});
  EXPECT_EQ(late, (std::vector<int>{2}));
}

TEST(MessageBrokerTest, WatcherSeesEveryPublishBeforeSubscribers) {
  MessageBroker broker;
  std::vector<std::string> log;
  Disposable w = broker.Watch([&](const MessageBroker::Published& m) {
    // The message arrives as an untyped pointer, so the type must be compared before the cast.
    if (m.type == typeid(Ping))
      log.push_back("watch " + std::to_string(static_cast<const Ping*>(m.message)->depth));
  });
  Disposable s = broker.Receive<Ping>([&](const Ping&) { log.push_back("sub"); });
  broker.Publish(Ping{4});
  EXPECT_EQ(log, (std::vector<std::string>{"watch 4", "sub"}));
}

}  // namespace
}  // namespace engine
