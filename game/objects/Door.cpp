/*
 * Sizes the two door leaves, either at once or through a tween. Start looks up each leaf's
 * renderer and collider, then snaps to the resting size. Opening and Closing both go through
 * TweenTo, and every size, tweened or not, is applied by SetLeaves, which keeps picture and
 * collider equal. A missing leaf or component is skipped.
 */
#include "objects/Door.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/view/Renderer.h"

namespace zorvik {

void Door::Fields(engine::FieldVisitor& fields) {
  fields.Field("_startState", _startState, {"Open", "Close"});
  fields.Field("_p1", _p1);
  fields.Field("_p2", _p2);
  fields.Field("_minSize", _minSize);
  fields.CheckRange("_minSize", _minSize, 0.0f, 100.0f);
  fields.Field("_maxSize", _maxSize);
  fields.CheckRange("_maxSize", _maxSize, 0.0f, 100.0f);
  fields.Field("_duration", _duration);
  fields.CheckRange("_duration", _duration, 0.0f, 600.0f);
}

void Door::Start() {
  if (engine::GameObject* leaf = _p1.Get()) {
    _sprite1 = leaf->GetComponent<engine::SpriteRenderer>();
    _box1 = leaf->GetComponent<engine::BoxCollider2D>();
  }
  if (engine::GameObject* leaf = _p2.Get()) {
    _sprite2 = leaf->GetComponent<engine::SpriteRenderer>();
    _box2 = leaf->GetComponent<engine::BoxCollider2D>();
  }
  if (_startState == State::Close) {
    CloseIdle();
  } else {
    OpenIdle();
  }
}

void Door::OnDestroy() {
  _tween.Kill();
}

void Door::SetLeaves(engine::Vec2 size) {
  for (engine::SpriteRenderer* sprite : {_sprite1, _sprite2}) {
    if (sprite) {
      sprite->SetSize(size);
      // Half the width keeps one edge on the pivot: a leaf 1.25 wide is offset by 0.625.
      sprite->SetOffset({size.x * 0.5f, 0});
    }
  }
  for (engine::BoxCollider2D* box : {_box1, _box2}) {
    if (box) {
      box->SetSize(size);
      box->SetOffset({box->Size().x * 0.5f, 0});
    }
  }
}

void Door::CloseIdle() {
  SetLeaves(_maxSize);
}

void Door::OpenIdle() {
  SetLeaves(_minSize);
}

float Door::LeafWidth() const {
  // Without a first collider this is 0, so a motion would then start from zero width.
  return _box1 ? _box1->Size().x : 0.0f;
}

void Door::ActiveObject() {
  // _startState is not changed by a motion, which is why repeated switches ask for the same end.
  if (_startState == State::Close) {
    Opening();
  } else {
    Closing();
  }
}

void Door::Opening() {
  TweenTo(_minSize.x, true);
}

void Door::Closing() {
  TweenTo(_maxSize.x, false);
}

void Door::TweenTo(float width, bool open) {
  // The old motion must stop first, or two tweens would size the leaves together. The new one
  // starts from the current width but still takes the full _duration.
  _tween.Kill();
  _tween = engine::Tweens::Value(LeafWidth(), width, _duration, [this](float value) {
    // The height stays at the closed height while moving; an open door gets _minSize.y only on
    // completion.
    SetLeaves({value, _maxSize.y});
  });
  _tween.SetEase(engine::kDefaultEase).SetLink(*this).OnComplete([this, open] {
    if (open) {
      OpenIdle();
    } else {
      CloseIdle();
    }
  });
}

}  // namespace zorvik
