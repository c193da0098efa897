/*
 * Shows speech bubbles that follow their owner, grow in, time out and shrink away. Chat and
 * ChatSilent create a bubble and fill in its fields, and its alarm later measures the text and
 * sets the duration. OnDrawEnd does everything after that, from placing and drawing to the
 * countdown and the removal, so a bubble's timing advances with its draw event. Setting hide is
 * how other code ends a bubble: it shrinks first and is destroyed afterwards.
 */
#include "characters/chat.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "frame/camera.h"
#include "frame/config.h"

namespace gfx = engine::gfx;

namespace {
const gfx::SpriteHandle kBox("sprite_chat");
const gfx::SpriteHandle kTip("sprite_chat_triangle");
}  // namespace

void ChatBubble::OnCreate() {
  depth = -50;
  // Puts the setup off until the creator has filled in text and duration.
  alarm[0] = 1;
}

void ChatBubble::OnAlarm(int n) {
  if (n != 0) return;
  const Config* cfg = GetConfig();
  if (cfg && cfg->silent) {
    engine::GetWorld().Destroy(this);
    return;
  }
  lineCount = static_cast<int>(std::count(text.begin(), text.end(), '#')) + 1;
  // A duration of -1 keeps the bubble until something hides it. Other values are replaced by a
  // reading time: 20 characters at chatDelay 1 give 140 frames, or minDuration if that is longer.
  if (duration != -1) {
    const int delay = cfg ? cfg->chatDelay : 1;
    duration = std::max(minDuration, 7 * static_cast<int>(text.size()) * delay);
  }
}

namespace {
std::string Lines(const std::string& text) {
  std::string out = text;
  std::replace(out.begin(), out.end(), '#', '\n');
  return out;
}
}  // namespace

void ChatBubble::OnDrawEnd() {
  engine::Instance* who = owner.Get();
  if (who) {
    // Testing against scaleMax - 0.05 keeps the step from passing scaleMax.
    if (!hide && scale <= scaleMax - 0.05) scale += 0.05;
    const double lineH = 60 * scale;
    const std::string shown = Lines(text);
    // Width is multiplied by scale here, while the height already carries it through lineH.
    boxWidth = gfx::TextWidth(shown, -1, lineH) * scale + 16;
    boxHeight = gfx::TextHeight(shown, -1, lineH);
    if (!centered) x = who->xprevious - 16 * dir + 0.15 * boxWidth * dir;
    const Camera* cam = GetCamera();
    if (cam) {
      if (who->xprevious < cam->vLeft + 64 || who->xprevious > cam->vRight - 64) hide = true;
      // Keep the box 16 pixels inside the view.
      const double half = boxWidth / 2;
      if (x - half < cam->vLeft + 16) x = cam->vLeft + 16 + half;
      // Runs after the left clamp, so for a box wider than the view the right margin wins.
      if (x + half > cam->vRight - 16) x = cam->vRight - 16 - half;
    }
    y = who->yprevious - boxHeight - charOffset * vdir + (lineCount - 1) * 20 * vdir +
        yoffset * vdir;
    if (scale > 0) {
      gfx::DrawSpriteStretched(kBox, 0, x - boxWidth / 2, y - boxHeight / 2, boxWidth, boxHeight);
      // The tip takes dir and vdir as its scales, so a value of -1 mirrors it.
      gfx::DrawSpriteExt(kTip, 0, who->xprevious - 16 * dir, y + boxHeight / 2 * vdir, dir, vdir,
                         0, gfx::kWhite, 1);
      const Config* cfg = GetConfig();
      gfx::SetColor(cfg ? static_cast<gfx::Color>(cfg->colorDarkerPink) : gfx::kBlack);
      gfx::SetHAlign(gfx::HAlign::Center);
      gfx::SetVAlign(gfx::VAlign::Middle);
      gfx::DrawTextExt(x, y - 10, shown, lineH, -1, scale, scale);
      // Alignment is shared drawing state, so it goes back to left and top for whatever draws
      // next.
      gfx::SetHAlign(gfx::HAlign::Left);
      gfx::SetVAlign(gfx::VAlign::Top);
    }
  }
  if (hide) {
    scale = std::max(0.0, scale - 0.07);
    yoffset -= 4;
    depth += 1;
    if (scale <= 0.1) {
      // Keeps the bubble alive but undrawn at scale 0 for nextAct more frames, then ends it.
      if (nextAct > 0) {
        scale = 0;
        --nextAct;
      } else {
        // The owner may already be gone, in which case who is null.
        ChatEnded(who);
        engine::GetWorld().Destroy(this);
      }
    }
  } else if (duration > 0 && --duration == 0) {
    hide = true;
  }
  gfx::SetColor(gfx::kWhite);
}

void ChatBubble::DumpFields(engine::Json& out) const {
  out["text"] = text;
  out["duration"] = duration;
  out["hide"] = hide;
  out["scale"] = scale;
  out["lineCount"] = lineCount;
  out["centered"] = centered;
}

ChatBubble* Chat(engine::Instance& owner, const std::string& text, int duration,
                 bool hideOthers) {
  engine::World& world = engine::GetWorld();
  double lowest = 0;
  bool any = false;
  // Runs before Create so that the new bubble is neither hidden nor counted in the lowest depth.
  world.Each<ChatBubble>([&](ChatBubble& b) {
    if (hideOthers) b.hide = true;
    lowest = any ? std::min(lowest, b.depth) : b.depth;
    any = true;
  });
  ChatBubble* b = world.Create<ChatBubble>(owner.x, owner.y);
  b->owner = engine::Ref<engine::Instance>(&owner);
  b->text = text;
  b->duration = duration;
  // The newest bubble draws over the older ones.
  b->depth = std::min((any ? lowest : b->depth) - 1, -1000000.0);
  return b;
}

void ChatSilent(engine::Instance& owner, const std::string& text) {
  int count = 0;
  engine::GetWorld().Each<ChatBubble>([&](ChatBubble& b) {
    b.hide = true;
    ++count;
  });
  ChatBubble* b = engine::GetWorld().Create<ChatBubble>(owner.x, owner.y);
  b->owner = engine::Ref<engine::Instance>(&owner);
  b->text = text;
  b->duration = 60;
  // Each bubble found moves the new one a step forward: two others give -52.
  b->depth = -50 - count;
}

void ChatHide() {
  engine::GetWorld().Each<ChatBubble>([](ChatBubble& b) { b.hide = true; });
}

void ChatEnded(engine::Instance*) {}
