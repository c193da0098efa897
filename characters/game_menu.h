#pragma once
// The co-op game setup menu: a full-screen panel over the paused game. Its player cards (state 1)
// pick each player's animal and, off touch devices, control scheme, and let a second player join
// or leave; its level page (state 0) lists the levels and the player counts. Also the co-op offer
// button of the HUD, which nothing shows.
//
// The panel and its items carry just enough element behaviour of their own (rectangle, hover,
// left/right half, click or confirm runs the callback, selection, focus, scale) until the
// interface's element model takes these fields over.
#include <functional>
#include <string>
#include <vector>

#include "characters/controls.h"
#include "engine/engine.h"
#include "engine/io/json.h"

class GameMenuElement : public engine::Instance {
  FD_KIND(GameMenuElement, engine::Instance)

 public:
  std::string ID;
  int value = 0;
  int group = 0;
  double width = 128, height = 128;  // the rectangle, centred on (x, y), before `scale`
  double scale = 1;
  double scaleMax = 1;         // the scale it grows back to
  bool scaleWithSize = false;  // the rectangle grows and shrinks with `scale`
  bool gui = false;            // placed and hit in GUI pixels rather than world pixels
  bool active = true;
  bool hover = false;
  int hoverHorDir = 1;  // -1 the pointer is over the left half, +1 the right half
  bool selected = false;
  bool keepSelected = false;  // a click selects it and unselects the others of its group
  bool focused = false;
  bool hide = false;
  std::function<void(GameMenuElement&)> callback;

  void OnBeginStep() override;
  void OnDraw() override {}
  // The rectangle's edges.
  virtual double Left() const;
  virtual double Top() const;
  virtual double Right() const;
  virtual double Bottom() const;
  bool Contains(double px, double py) const;
  // The callback, as a click or confirm runs it.
  void Activate();
};

class GameMenu : public GameMenuElement {
  FD_KIND(GameMenu, GameMenuElement)

 public:
  int state = 1;  // 0 level select, 1 player cards
  std::vector<engine::Ref<GameMenuElement>> levelItems;
  std::vector<engine::Ref<GameMenuElement>> playerItems;
  std::vector<engine::Ref<GameMenuElement>> profileItems;
  // Back, next and an empty button, in a row.
  std::vector<engine::Ref<GameMenuElement>> items;
  double levelSpacing = 20, playerSpacing = 20;

  void OnCreate() override;
  void OnDestroy() override;
  void OnBeginStep() override {}  // the panel itself takes no clicks
  void OnEndStep() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

// A round button of the menu's row: an icon of sprite_button_icons and an optional text.
class GameMenuButton : public GameMenuElement {
  FD_KIND(GameMenuButton, GameMenuElement)

 public:
  int icon = 0;
  std::string text;
  bool bounce = false;

  void OnCreate() override;
  void OnStep() override;
  void OnDrawEnd() override;
};

class ControlsItem;

// A player card.
class CharacterItem : public GameMenuElement {
  FD_KIND(CharacterItem, GameMenuElement)

 public:
  int color = 65535;
  std::string charId = "pig";
  engine::Json charKind = engine::Json();  // the animal's record (`char` is taken by the language)
  engine::gfx::SpriteId profileSprite = engine::gfx::kNoSprite;
  engine::gfx::SpriteId bodySprite = engine::gfx::kNoSprite;  // drawn while there is no portrait
  engine::Ref<ControlsItem> controlsItem;

  void OnCreate() override;
  void OnDestroy() override;
  void OnEndStep() override;
  void OnDrawEnd() override;
  // Whether its player has joined.
  bool Enabled() const;
};

// A card's control-scheme item.
class ControlsItem : public GameMenuElement {
  FD_KIND(ControlsItem, GameMenuElement)

 public:
  Scheme scheme;
  std::string valueName = "controlsArrows";
  bool conflict = false;  // another shown item has the same scheme

  void OnCreate() override;
  void OnDrawEnd() override;
};

class PlayerCountItem : public GameMenuElement {
  FD_KIND(PlayerCountItem, GameMenuElement)

 public:
  void OnCreate() override;
  void OnDrawEnd() override;
};

class LevelItem : public GameMenuElement {
  FD_KIND(LevelItem, GameMenuElement)

 public:
  std::string levelId = "desert";
  engine::gfx::SpriteId icon = engine::gfx::kNoSprite;  // sprite_icon_cook until set

  void OnCreate() override;
  void OnDrawEnd() override;
};

// The co-op offer that would slide in from the GUI's right edge.
class CoopButton : public GameMenuElement {
  FD_KIND(CoopButton, GameMenuElement)

 public:
  int wait = 30;
  double bounce = 0.2;

  void OnCreate() override;
  void OnStep() override;
  void OnAlarm(int n) override;
  void OnDrawGui() override;
  double Left() const override { return x - 130; }
  double Top() const override { return y - 100; }
  double Right() const override { return x + 170; }
  double Bottom() const override { return y + 80; }
};

// The open panel, or null.
GameMenu* GetGameMenu();

void ShowGameMenu(int state = 0);
void GameMenuSetState(int state);
void GameMenuNext(GameMenuElement& button);
// Takes the Back action while a panel exists (true then); in state 1 it closes it like Next.
bool GameMenuBack();

CharacterItem* CharacterItemCreate(int playerIndex);
void CharacterItemClicked(GameMenuElement& card);
void ControlsItemClicked(GameMenuElement& item);
void ControlsCheckDuplicates();
PlayerCountItem* PlayerItemCreate(int count);
void PlayerCountItemClicked(GameMenuElement& item);
LevelItem* LevelItemCreate(const std::string& levelId);
void LevelItemClicked(GameMenuElement& item);
// Every other scheme item showing the first scheme switches to the other one, stored and saved
// for its player.
void ControlsItemSwapValue(ControlsItem& item, int schemeId, int otherSchemeId);
void CharacterPistolItemClicked(GameMenuElement& item);

void CoopButtonClicked(GameMenuElement& button);
// The offer of a second player: this game makes no offer.
void ShowCoopButton();
// Every co-op offer button slides away (what HideCoopButton is to do).
void CoopButtonsHide();
