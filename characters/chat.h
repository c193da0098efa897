#pragma once
// Speech bubbles: a short text in a rounded box over its owner that grows in, stays for a time
// that depends on the text's length and shrinks away upward. "#" starts a new line.
#include <string>

#include "engine/engine.h"
#include "engine/io/json.h"

class ChatBubble : public engine::Instance {
  FD_KIND(ChatBubble, engine::Instance)

 public:
  engine::Ref<engine::Instance> owner;  // `char`
  std::string text;
  int duration = 240;  // -1 stays until hidden
  int minDuration = 120;
  bool hide = false;
  double scale = 0.1, scaleMax = 0.8;
  int dir = 1, vdir = 1;
  int lineCount = 1;
  double yoffset = 0;
  int nextAct = 0;
  double charOffset = 48;
  bool centered = false;
  bool autoHide = true, npcChat = false, waitForEnd = true;
  double boxWidth = 0, boxHeight = 0;  // as last drawn

  void OnCreate() override;
  void OnAlarm(int n) override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

// A bubble over `owner` (created at the caller's position). With hideOthers every other bubble
// starts to leave. The shown time comes from the text; only -1 (stay) is taken from `duration`.
ChatBubble* Chat(engine::Instance& owner, const std::string& text, int duration = 60,
                 bool hideOthers = true);
// Hides every bubble, then a plain one; nothing calls it.
void ChatSilent(engine::Instance& owner, const std::string& text);
// Every bubble starts to leave.
void ChatHide();
// A bubble's end; nothing to do.
void ChatEnded(engine::Instance* owner);
