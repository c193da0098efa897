/*
 * Sets up and draws the small round badge on a UI element. ItemShowBubble and ItemShowItemBubbles
 * only write the element's bubble fields, and DrawBubble later paints from them. When showBubble
 * is off, the other fields keep their old values and are ignored.
 */
#include "ui/count_bubble.h"

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "frame/draw.h"
#include "frame/strings.h"
#include "ui/element.h"
#include "wardrobe/unlocks.h"

namespace gfx = engine::gfx;

namespace {
const gfx::SpriteHandle kCircle("sprite_circle_128");
}  // namespace

bool ItemShowBubble(UiElement* button, int kind, const Json& count, int mode) {
  if (!button) return false;
  // A number counts as itself, null counts as 1, and any other JSON type counts as 0, which hides
  // the bubble.
  const double n = count.is_number() ? count.get<double>() : count.is_null() ? 1 : 0;
  if (n <= 0) {
    button->showBubble = false;
    return false;
  }
  button->showBubble = true;
  button->bubbleText = mode == kBubbleCount ? NumberText(n) : "";
  // A kind that is neither orange nor green keeps the colours the element already has. The stroke
  // colour is not touched here at all.
  if (kind == kBubbleOrange) {
    button->bubbleColor = static_cast<int>(engine::gfx::MakeColor(0xFF, 0x9B, 0x00));
    button->bubbleBorder = static_cast<int>(engine::gfx::MakeColor(0xD4, 0x55, 0x00));
  } else if (kind == kBubbleGreen) {
    button->bubbleColor = static_cast<int>(engine::gfx::MakeColor(0x88, 0xAA, 0x00));
    button->bubbleBorder = static_cast<int>(engine::gfx::MakeColor(0x67, 0x78, 0x21));
  }
  return true;
}

// The marks are assigned as characters: GCC 12 sees a false overlap (-Wrestrict) in assigning
// a literal here once ItemShowBubble is inlined.
ItemMark ItemShowItemBubbles(UiElement& button, const std::string& id) {
  // A fresh unlock is tested first, so an item that is also unseen shows the exclamation mark.
  if (ItemWasRecentlyUnlocked(id)) {
    ItemShowBubble(&button, kBubbleOrange, 1, kBubbleBlank);
    // Must come after ItemShowBubble, which empties the text in blank mode.
    button.bubbleText.assign(1, '!');
    button.bubbleStroke = static_cast<int>(engine::gfx::MakeColor(0xDE, 0x87, 0x87));
    return ItemMark::FreshUnlock;
  }
  if (ItemIsUnseen(id)) {
    ItemShowBubble(&button, kBubbleGreen, 1, kBubbleBlank);
    button.bubbleText.assign(1, 'N');
    button.bubbleStroke = static_cast<int>(engine::gfx::MakeColor(0x67, 0x78, 0x21));
    return ItemMark::Unseen;
  }
  button.showBubble = false;
  return ItemMark::None;
}

void DrawBubble(const UiElement& e, double x, double y) {
  if (!e.showBubble) return;
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  // The border is the same circle, drawn first, 0.1 larger and one pixel down and right, so a rim
  // stays visible around the coloured disc.
  gfx::DrawSpriteExt(kCircle, 0, x + 1, y + 1, e.bubbleScale + 0.1, e.bubbleScale + 0.1, 0,
                     static_cast<gfx::Color>(e.bubbleBorder), 1);
  gfx::DrawSpriteExt(kCircle, 0, x, y, e.bubbleScale, e.bubbleScale, 0,
                     static_cast<gfx::Color>(e.bubbleColor), 1);
  if (e.bubbleText.empty()) return;
  // A stroke of -1 means none: the text is drawn plain.
  if (e.bubbleStroke == -1)
    gfx::DrawTextExt(x, y + 2, e.bubbleText, -1, -1, 0.7, 0.7, 12);
  else
    draw_stroked_transformed(x, y + 2, e.bubbleText, 0.7, e.bubbleStroke, 12);
}
