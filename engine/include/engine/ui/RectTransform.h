#pragma once
// How a widget sits in its parent's rectangle (see Canvas.h for the layout as a whole).
//
// The anchors are fractions of the parent's rectangle: (0, 0) its bottom-left corner, (1, 1) its
// top-right. Equal anchors pin the widget to one point (a corner, an edge's middle, the centre)
// and `sizeDelta` is then its size; spread anchors stretch it with the parent, `sizeDelta`
// adding to (or, negative, taking from) the anchored span. The pivot, a fraction of the widget's
// own rectangle, is the point that sits at the anchors' reference point moved by the anchored
// position, and the point it turns and scales about. The anchored position is the object's
// Transform local position, so moving or tweening the transform moves the widget, in canvas
// units; its local rotation and scale turn and scale the widget.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

class RectTransform : public Component {
 public:
  // "anchorMin", "anchorMax", "pivot", "sizeDelta"; the anchored position is the object's
  // "position".
  void Fields(FieldVisitor& fields) override;

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 anchor) { anchorMin_ = anchor; }
  void SetAnchorMax(Vec2 anchor) { anchorMax_ = anchor; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  void SetPivot(Vec2 pivot) { pivot_ = pivot; }
  void SetSizeDelta(Vec2 size) { sizeDelta_ = size; }

  Vec2 AnchoredPosition() const { return transform().LocalPosition(); }
  void SetAnchoredPosition(Vec2 position) { transform().SetLocalPosition(position); }

  // The widget's size in canvas units as laid out now; sizeDelta when it is under no canvas.
  Vec2 Size() const;

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
