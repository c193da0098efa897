#pragma once
// The earlier fighting game's touch lesson: an overlay that shows, move by move, the gesture to
// make (hold to shoot, tap both sides to strike, swipe up to jump, swipe down to roll) with a
// counter of the move's progress, and the small guides of its levels: an arrow that asks to go
// on, a marker that rises and pops, a text in the world and a thumb at the screen's edge.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/io/json.h"
#include "frame/press.h"

// One move of the lesson: the counted stat, its title and how many make the goal.
struct TutorialMove {
  std::string statKey;
  std::string statTitle;
  int statReq = 0;
};

// The four moves, in the order they are taught.
const std::vector<TutorialMove>& TutorialMoves();

// The lesson's own parent: a plain overlay that stands at the top middle of the view and goes
// by sliding up once hidden.
class TutorialBase : public engine::Instance {
  FD_KIND(TutorialBase, engine::Instance)

 public:
  bool hide = false;
  double scale = 1;

  void OnCreate() override;
  void OnDraw() override {}
};

// A tutorial's `mode`: set at creation and never read.
inline constexpr int kTutorialModeUnread = 5;

class Tutorial : public TutorialBase {
  FD_KIND(Tutorial, TutorialBase)

 public:
  // The sequence.
  std::vector<std::string> messages;
  int mode = kTutorialModeUnread;
  std::vector<TutorialMove> sequence;
  int sequenceSize = 0;
  std::vector<double> stepScale{0.1}, stepOffset{0};
  int index = 0, step = 0, stage = 0;
  bool next = false;
  int fails = 0, act = -1, action = 1;
  bool ignoreNext = false;
  int lastInput = 0;
  engine::Ref<engine::Instance> phone;
  bool mobile = false;
  bool logEnd = true;  // leaving the game reports that the lesson was left
  // The hint's animation.
  bool newMove = true;
  int timer = 0;
  int side = 1;  // 1 the right half, -1 the left
  double offx = 0, offy = 0, swipeRange = 260, swipeSpd = 6, swipeDist = 0;
  int hintPause = 0, mDelay = 0, switchDelay = 0, hintTimes = 0;
  double centerScale = 0, outerScale = 1.1, outerAngle = 0, alpha = 0;
  // The counter line slides down from above.
  double yOff = -200;
  // The current move.
  std::string statKey, statTitle, statStr;
  int statValue = 0, statOffset = 0, statReq = 0;
  bool statStrUpdate = false, statReached = false;
  int hlText = 0;
  double bumpText = 0;
  int waitTrans = 0;
  bool finished = false;  // every move was learnt

  void OnCreate() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;

  // One frame of the hint and the counter; the draw-end handler runs it and draws when `draw`.
  void Advance(bool draw);
  // The counted value shown: the progress since the move began, held at the goal.
  int Counter() const;
  // Where the hint stands this frame.
  double HintX() const;
  double HintY() const;
};

// Chooses the current move from the sequence's position; past the last move the lesson ends.
void TutorialNextSequence(Tutorial& t);
// The move's goal was reached: the next one follows once the finished counter has shown.
void KbStartNextSequence(Tutorial& t);
// The player asks to go on from the end of the lesson.
void ZoneEndReached();
// Starts the lesson unless one is running; returns it.
Tutorial* TutorialStart();
// The counted value of a move's stat; the fight room keeps them.
int TutorialStatValue(const std::string& key);
// Leaving the game: the analytics event per lesson whose logEnd is set.
void TutorialsReportLeft();

class ArrowGuide : public engine::Instance, public PressArea {
  FD_KIND(ArrowGuide, engine::Instance)

 public:
  engine::Ref<engine::Instance> target;
  bool show = false, destroy = false;
  double scale = 0, checkOffset = 0;
  int dir = 1;
  double xOff = 0;
  int inputDelay = 20;

  void OnCreate() override;
  void OnStep() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;

  int PressHit(const PressPoint& p) const override;
  PressPass PressDrawPass() const override { return PressPass::DrawEnd; }
  void PressTake(int part) override;
};

class Indicator : public engine::Instance {
  FD_KIND(Indicator, engine::Instance)

 public:
  int time = 25;
  bool hide = false;
  double scale = 0.1, scaleMax = 1;
  int bdir = 1;
  int mDelay = 0;

  void OnCreate() override;
  void OnStep() override;
  void OnDraw() override;
  void DumpFields(engine::Json& out) const override;
};

class Message : public engine::Instance {
  FD_KIND(Message, engine::Instance)

 public:
  std::string txt;
  int expire = 600;
  bool expired = false;

  void OnCreate() override;
  void OnStep() override;
  void OnDraw() override;
  void DumpFields(engine::Json& out) const override;
};

// A thumb at the left (dir 1) or right (dir -1) edge of the view that taps or swipes.
class TutorialThumb : public engine::Instance {
  FD_KIND(TutorialThumb, engine::Instance)

 public:
  std::string state = "tap";
  int dir = 1;
  int swipeDir = 0;  // -1 up, 1 down
  double loff = 0, xoff = 0, yoff = 0;
  double scale = 1.5;
  int life = 240;  // frames shown, then it fades away
  int age = 0;

  void OnCreate() override;
  void OnStep() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

// Places the thumb at the view's edge for its state this frame.
void ThumbPlace(TutorialThumb& t);
// A thumb made at the caller's position and placed at its edge.
TutorialThumb* ThumbCreate(const engine::Instance& caller, const std::string& state, int side,
                           int swipeDir = 0);
