#pragma once
// The base of every on-screen control that can be pointed at, focused, selected or activated.
// Elements are world instances; "the set of elements" is the world's list of this kind in
// creation order, so every search below meets them in the same order on every run.
#include <functional>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/io/json.h"

// Direction codes given to moves and held in navBreak.
inline constexpr int kDirNext = 26;
inline constexpr int kDirPrevious = 27;
inline constexpr int kDirLeft = 28;
inline constexpr int kDirRight = 29;
inline constexpr int kDirUp = 30;
inline constexpr int kDirDown = 31;
// Group directions (groupDir); kGroupAny in navBreak means any edge leaves the grid.
inline constexpr int kGroupAny = 32;
inline constexpr int kGroupGrid = 33;
inline constexpr int kGroupHorizontal = 34;
inline constexpr int kGroupVertical = 35;
// Kinds of last input (Config.lastInput).
inline constexpr int kLastInputPointer = 36;
inline constexpr int kLastInputKeys = 37;

class UiElement;
using UiCallback = std::function<void(UiElement&)>;

// An explicit up or down target: a living element, or an ID looked up when the move happens.
struct NavTarget {
  engine::Ref<UiElement> element;
  std::string id;
  NavTarget() = default;
  NavTarget(UiElement* e) : element(e) {}  // NOLINT
  NavTarget(std::string i) : id(std::move(i)) {}  // NOLINT
  NavTarget(const char* i) : id(i) {}  // NOLINT
  bool Empty() const { return element.Empty() && id.empty(); }
};

class UiElement : public engine::Instance {
  FD_KIND(UiElement, engine::Instance)

 public:
  // Identity and order.
  std::string ID = "btnNone";
  std::string type = "btnNone";
  int elementIndex = 0;
  int tabId = 0;
  int tabIndex = 1;
  std::string title;
  int level = 0;

  // Geometry and animation.
  double width = 128, height = 128;
  double left = 0, right = 0, top = 0, bottom = 0;
  bool isGuiElement = false;
  double scale = 1, scaleMax = 1;
  double bump = 0;
  int shake = 0;
  double xShake = 0, yShake = 0;
  int hoverHorDir = 1;
  int step = 0;
  int wait = 0;
  int appearIn = 0;
  int hideIn = 0;
  bool standalone = false;

  // Focus, selection and navigation.
  bool focusable = false;  // set from Mobile() at creation
  bool focused = false;
  bool ignoreKbFocus = false;
  bool grabsKbInput = true;
  int activateWith = 0;  // an InputPressed action that activates instead of moving the focus
  bool selectOnFocus = true;
  bool selectable = false;
  bool selected = false;
  bool selectBefore = false;
  bool keepSelected = false;
  bool keepSelectGroup = false;
  bool keepFocused = false;
  bool escUnselect = false;
  bool confirmed = false;
  bool bounce = false;
  int group = 0;
  int groupDir = kGroupHorizontal;
  int navBreak = 0;
  int col = -1, row = -1;
  NavTarget navUp, navDown;
  bool navGrid = false;
  int navCol = 0, navRow = 0;
  bool navSkip = false;
  int page = 0;
  bool paged = false;
  bool depthOnFocus = false;
  double baseDepth = -99999;
  double focusPadd = 0;

  // State and pointer.
  bool interactive = true;
  bool active = true;
  bool locked = false;
  std::optional<std::string> lockedMsg;  // empty: no message
  bool hide = false;
  int ignore = 0;
  bool hovered = false;
  bool canBeHovered = true;
  bool isScrollable = false;
  bool ignoreRelease = false;
  bool userAction = false;

  // Callbacks; an empty function is "none".
  UiCallback callback;
  UiCallback onSelect;
  std::function<void()> onFocus;
  std::function<void(UiElement&, bool)> onRelease;
  UiCallback onEnter;

  // A confirmation bubble hanging under this element waits on these.
  bool confirm = false;
  std::function<void(UiElement&, bool)> onConfirm;

  // Count bubble.
  bool showBubble = false;
  std::string bubbleText;
  int bubbleColor = 0x009BFF;   // #FF9B00
  int bubbleBorder = 0x0055D4;  // #D45500
  int bubbleStroke = -1;
  double bubbleScale = 0.25;

  void OnCreate() override;
  void OnEndStep() override;
  void OnDraw() override {}
  // A GUI element shows its draw-end picture in the GUI pass, in the GUI's own coordinates, so
  // the camera's zoom and place leave it alone.
  void OnDrawGui() override;
  void DumpFields(engine::Json& out) const override;

  // An option selector takes left and right while selected (the loop's option change).
  virtual bool TakesOptionKeys() const { return false; }
  virtual void OptionStep(int /*step*/) {}
  // After the input loop activated the element for a press at that point: an element that
  // answers presses by itself (a settings row and its arrows) does so here.
  virtual void PressOwn(double /*px*/, double /*py*/) {}
  // The kind's name for the dump.
  virtual const char* KindName() const { return Kind().name.c_str(); }
  // Whether the point lies inside the rectangle, edges included.
  bool Contains(double px, double py) const {
    return px >= left && px <= right && py >= top && py <= bottom;
  }

 protected:
  // A draw-end handler draws only in its element's pass: the GUI pass for a GUI element.
  bool InDrawPass() const { return !isGuiElement || inGuiPass_; }

 private:
  bool inGuiPass_ = false;
};

// Gives the element the focus of its group; false when it no longer exists.
bool UiFocusItem(UiElement* element);
// The first focused element, limited to the group when one is given.
UiElement* UiFindFocused(std::optional<int> group = std::nullopt);
// Focuses the first focusable element with that elementIndex; with the fallback flag, once
// more with the lowest index there is.
UiElement* UiFocusByIndex(int index, bool fallback);
UiElement* UiFind(const std::string& ID);
UiElement* ElementById(const std::string& ID);
// The pointer's world position lies inside the element's rectangle.
bool ElementIsHovered(const UiElement* element);
// Some visible element is under the pointer.
bool UiAnyHovered();

