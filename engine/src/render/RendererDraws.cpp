// How the renderers declared outside render/ draw: SpriteRenderer (view/) and WorldText (ui/),
// kept here so that the logic side of those folders needs no painter.

#include "engine/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/render/VectorArt.h"
#include "engine/ui/WorldText.h"
#include "engine/view/FrameAnimator.h"
#include "engine/view/Renderer.h"

namespace engine {

void SpriteRenderer::Draw(DrawContext& context) const {
  const Affine2 toWorld = transform().LocalToWorld();
  const auto art = ArtLibrary::Find(sprite_);
  const Affine2 placed = toWorld * Affine2::Translation(Offset());
  if (!art) {
    // Missing art shows as a loud block rather than nothing, so it gets noticed.
    context.painter.FillRoundedRect(placed, Size(), 0, Color{1, 0, 1, 0.6f});
    return;
  }
  Painter::ArtDraw draw;
  draw.toWorld = placed;
  draw.size = Size();
  draw.tint = GetColor();
  draw.grey = context.grey;
  draw.flipX = FlipX();
  draw.flipY = FlipY();
  if (art->Animated()) {
    if (const FrameAnimator* animator = gameObject().GetComponent<FrameAnimator>()) {
      draw.state = animator->CurrentState();
      draw.frame = animator->FrameIndex();
    }
  }
  context.painter.DrawArt(*art, draw);
}

void WorldText::Draw(DrawContext& context) const {
  const Affine2 toWorld = transform().LocalToWorld();
  Painter::TextDraw draw;
  draw.toWorld = toWorld;
  draw.lineHeight = FontSize();
  draw.color = Greyed(GetColor(), context.grey);
  draw.align = AnchorPoint(Alignment());
  draw.font = Font();
  context.painter.DrawText(GetText(), draw);
}

}  // namespace engine
