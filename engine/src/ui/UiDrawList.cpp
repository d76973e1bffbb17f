/*
 * Flattens the visible widgets into a list of image and text items, in the back-to-front order of
 * ForEachGraphic. Each item combines the widget's look with its screen placement. Items keep raw
 * pointers to the graphic and an image's material, so the list must not outlive them.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Material.h"
#include "ui/UiPrivate.h"

namespace engine {

std::vector<UiDrawItem> BuildUiDrawList() {
  std::vector<UiDrawItem> items;
  ui::ForEachGraphic([&](Graphic& graphic, const UiPlacement& placement) {
    UiDrawItem item;
    item.graphic = &graphic;
    item.color = graphic.GetColor();
    item.canvasOrder = placement.canvas ? placement.canvas->SortingOrder() : 0;
    Affine2 centre;
    const Vec2 middle = placement.local.Center();
    centre.tx = middle.x;
    centre.ty = middle.y;
    const Affine2 toScreen = placement.ToScreen();
    // The shift applies first, so the item's origin is the middle of its rectangle, wherever the
    // pivot lies.
    item.toScreen = toScreen * centre;
    item.size = placement.local.Size();
    item.corners = placement.ScreenCorners();
    item.bounds = placement.ScreenBounds();
    if (auto* image = dynamic_cast<Image*>(&graphic)) {
      item.kind = UiDrawItem::Kind::Image;
      item.sprite = image->Sprite();
      item.material = image->GetMaterial().get();
    } else if (auto* text = dynamic_cast<Text*>(&graphic)) {
      item.kind = UiDrawItem::Kind::Text;
      item.text = text->GetText();
      // The label grows with its widget's scale, as its rectangle does.
      item.fontPixels = text->FontSize() * std::sqrt(std::abs(toScreen.Determinant()));
      item.alignment = text->Alignment();
      item.font = text->Font();
    } else {
      // Other kinds of graphic add no item.
      return;
    }
    items.push_back(std::move(item));
  });
  return items;
}

}  // namespace engine
