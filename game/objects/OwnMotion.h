#pragma once
// What moves in a level with nobody touching it: characters, gas clouds, and the mechanisms that
// run by themselves (automatic lifts, waypoint movers, moving platforms and what rides them,
// spinning decorations, spike rows, saws, cannon bullets and arrows). The level checks
// (tools/check) let these move while a level is left alone; any other body that moves there is a
// fault of the level.
//
// The rules are one list, OwnMotionRules(): each recognises its objects by tag, by physics layer
// or by a component. A mechanism joins it by implementing IMovesByItself (a lift answers true
// only when it runs on its own); a kind of object known by tag or layer joins it with one line in
// OwnMotion.cpp. A rule holds for an object when it holds for the object or any of its ancestors,
// so the parts of a character and the riders of a moving platform (parented to it) move too.

#include <string>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace zorvik {

// Implemented by the components of mechanisms that move by their own drive.
class IMovesByItself {
 public:
  virtual ~IMovesByItself() = default;
  virtual bool MovesByItself() const { return true; }
};

struct OwnMotionRule {
  enum class By { Tag, Layer, Component };
  std::string what;  // readable, for reports
  By by = By::Tag;
  std::string tag;  // By::Tag
  int layer = -1;   // By::Layer
};

// Every rule, in the order they are tested.
const std::vector<OwnMotionRule>& OwnMotionRules();

// The rule by which `object` moves by itself, or nullptr when it should stay put unless pushed.
const OwnMotionRule* OwnMotionOf(const engine::GameObject& object);

}  // namespace zorvik
