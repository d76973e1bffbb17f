#pragma once
// A sliding door of two leaves (IActive). Each leaf is a tiled sprite with a box collider of the
// same size, offset by half its width so that it grows from its pivot along its own x axis; open,
// a leaf is _minSize, closed _maxSize. The door rests as _startState says; a remote switch plays
// the opposite motion once over _duration seconds, and later switches leave it where it went
// (the motion runs towards the same end again). Talks to its leaves' renderers and colliders.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"
#include "objects/ObjectInterfaces.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace zorvik {

class Door : public engine::Component, public IActive {
 public:
  enum class State { Open, Close };

  // "_startState" ("Open", "Close"), "_p1", "_p2", "_minSize", "_maxSize", "_duration".
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnDestroy() override;
  void ActiveObject() override;

  void Opening();
  void Closing();
  void OpenIdle();
  void CloseIdle();

  State StartState() const { return _startState; }
  // The width of the first leaf now.
  float LeafWidth() const;

 private:
  void SetLeaves(engine::Vec2 size);
  void TweenTo(float width, bool open);

  State _startState = State::Close;
  engine::ObjectRef _p1;
  engine::ObjectRef _p2;
  engine::SpriteRenderer* _sprite1 = nullptr;
  engine::SpriteRenderer* _sprite2 = nullptr;
  engine::BoxCollider2D* _box1 = nullptr;
  engine::BoxCollider2D* _box2 = nullptr;
  engine::Vec2 _minSize{0.2f, 0.42f};
  engine::Vec2 _maxSize{1.25f, 0.42f};
  float _duration = 2;
  engine::Tween _tween;
};

}  // namespace zorvik
