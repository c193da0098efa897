#pragma once
// The co-op game setup menu: a full-screen panel over the paused game. Its player cards (state 1)
// pick each player's animal and, off touch devices, control scheme, and let a second player join
// or leave; its level page (state 0) lists the levels and the player counts. Also the co-op offer
// button of the HUD, which nothing shows.
//
// The panel and its items are interface elements: the interface's input loop hits, presses and
// confirms them like any other.
#include <functional>
#include <string>
#include <vector>

#include "frame/press.h"
#include "characters/controls.h"
#include "engine/engine.h"
#include "engine/io/json.h"
#include "ui/element.h"

// An item of the menu, with the number it stands for (player index, count, scheme slot).
class GameMenuElement : public UiElement {
  FD_KIND(GameMenuElement, UiElement)

 public:
  int value = 0;
};

// The menu's pages (`state`).
constexpr int kGameMenuLevels = 0;  // level select and player counts
constexpr int kGameMenuCards = 1;   // player cards

class GameMenu : public GameMenuElement {
  FD_KIND(GameMenu, GameMenuElement)

 public:
  int state = kGameMenuCards;
  std::vector<engine::Ref<GameMenuElement>> levelItems;
  std::vector<engine::Ref<GameMenuElement>> playerItems;
  std::vector<engine::Ref<GameMenuElement>> profileItems;
  // Back, next and an empty button, in a row.
  std::vector<engine::Ref<UiElement>> items;
  double levelSpacing = 20, playerSpacing = 20;

  void OnCreate() override;
  void OnDestroy() override;
  void OnEndStep() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

class ControlsItem;

// A player card. The second card is also a press area: the band above it is the join switch.
class CharacterItem : public GameMenuElement, public PressArea {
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
  // Keys on the desktop store build: left and right change the animal, as its arrows show.
  bool TakesOptionKeys() const override;
  void OptionStep(int step) override;
  int PressHit(const PressPoint& p) const override;
  PressPass PressDrawPass() const override { return PressPass::DrawEnd; }
  void PressTake(int part) override;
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
  // Keys on the desktop store build: left and right change the scheme, as its arrows show.
  bool TakesOptionKeys() const override;
  void OptionStep(int step) override;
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
  double bouncePop = 0.2;  // the pop-in kick of its scale

  void OnCreate() override;
  void OnStep() override;
  void OnEndStep() override;
  void OnAlarm(int n) override;
  void OnDrawGui() override;
};

// The open panel, or null.
GameMenu* GetGameMenu();

void ShowGameMenu(int state = kGameMenuLevels);
void GameMenuSetState(int state);
void GameMenuNext(UiElement& button);
// Takes the Back action while a panel exists (true then); in state 1 it closes it like Next.
bool GameMenuBack();

CharacterItem* CharacterItemCreate(int playerIndex);
void CharacterItemClicked(UiElement& card);
void ControlsItemClicked(UiElement& item);
void ControlsCheckDuplicates();
PlayerCountItem* PlayerItemCreate(int count);
void PlayerCountItemClicked(UiElement& item);
LevelItem* LevelItemCreate(const std::string& levelId);
void LevelItemClicked(UiElement& item);
// Every other scheme item showing the first scheme switches to the other one, stored and saved
// for its player.
void ControlsItemSwapValue(ControlsItem& item, int schemeId, int otherSchemeId);
void CharacterPistolItemClicked(UiElement& item);

void CoopButtonClicked(UiElement& button);
// The offer of a second player: this game makes no offer.
void ShowCoopButton();
// Every co-op offer button slides away (what HideCoopButton is to do).
void CoopButtonsHide();
