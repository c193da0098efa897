#pragma once
// The desktop store build's leaderboard: a panel at the left edge of the screen with ten rows a
// page (rank, name, points), the player's own row in yellow, opening on the player's page; W
// and S page it. Also the skill card of the skill screens.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/io/json.h"
#include "ui/element.h"

using Json = engine::Json;

inline constexpr int kLeaderPerPage = 10;
inline constexpr int kLeaderNameMax = 15;  // characters of a name a row shows

// One leaderboard row.
struct Score {
  int rank = 1;
  std::string name;
  double points = 0;
  bool isPlayer = false;
};
// The row: an empty name reads "???"; the player's row is the one named like the player on the
// store platform (Config.steamName).
Score MakeScore(int rank, const std::string& name, double points);
Json ScoreToJson(const Score& s);
// A stored row ({"rank", "name", "points", "isPlayer"}); false (and out untouched) when it is
// not one.
bool ScoreFromJson(const Json& j, Score& out);

class ScoreItem : public UiElement {
  FD_KIND(ScoreItem, UiElement)

 public:
  std::string name;
  int rank = 1;
  double points = 0;
  bool isPlayer = false;
  double textScale = 0.6;

  void OnCreate() override;
  void OnStep() override;  // a hidden row slides out to the left and goes
  void OnDrawEnd() override;
  void DumpFields(Json& out) const override;
  // Fills the row from a score; the name is cut to kLeaderNameMax characters.
  void SetScore(const Score& s);
  // "rank. name (points)".
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  double textWidth_ = 0;  // at scale 1
};

class WidgetLeaderboard : public UiElement {
  FD_KIND(WidgetLeaderboard, UiElement)

 public:
  std::vector<Score> scores;
  std::vector<engine::Ref<ScoreItem>> items;  // the rows of the page shown
  int pageCount = 0;
  int perPage = kLeaderPerPage;
  double itemHeight = 40, itemSpacing = 6;
  // Below 1 when the view is too short for the ten rows between the HUD and the bottom edge.
  double fit = 1;

  void OnCreate() override;
  void OnEndStep() override;
  void DumpFields(Json& out) const override;
};

// A fresh panel with the rows of Config.steamScores.
void LeaderboardShow();
// Stores the rows and shows the page that holds the player's row (else the first).
void LeaderSetScores(WidgetLeaderboard& board, std::vector<Score> rows);
// Shows the page (counted from 1); nothing when it shows already.
void LeaderShowScores(WidgetLeaderboard& board, int page);
// The page that holds the first player row, else 1.
int LeaderPlayerPage(const std::vector<Score>& rows, int perPage = kLeaderPerPage);
// W or S on a panel: the page before or after, held between 1 and the page count.
int LeaderPageAfterKey(int page, int pageCount, int step);

// A skill card: the skill's name, level and lock, read from its record by SkillItemSet.
class SkillItem : public UiElement {
  FD_KIND(SkillItem, UiElement)

 public:
  bool hasSkill = false;  // nothing of a skill is drawn until one is set
  std::string skillName;
  double skillLevel = 0;
  std::string skillLevelText;  // drawn beside a level above zero
  bool skillLocked = false;
  bool skillSelected = false;

  void OnCreate() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
};

// Gives the card its skill, {"name", "level", "locked"}; a record that is not an object leaves
// the card empty. Set again whenever the skill changes (a level up, an unlock).
void SkillItemSet(SkillItem& card, const Json& skill);

// A skill card was activated, released or entered: the skill screens that answered it are not
// part of this game, so nothing happens.
void SkillItemClicked(UiElement& card);
