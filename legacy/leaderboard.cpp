/*
 * Turns stored score rows into a paged panel and draws the skill cards. LeaderboardShow reads the
 * rows from the config and passes them to LeaderSetScores, which counts the pages and opens one
 * through LeaderShowScores. That call swaps the row elements, while the panel's OnEndStep sizes
 * and places them each step and turns the page on a key. Rows of a page that is left drop out of
 * the panel's list, slide away in their own OnStep and destroy themselves.
 */
#include "legacy/leaderboard.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/config.h"
#include "frame/draw.h"
#include "frame/strings.h"

namespace gfx = engine::gfx;

namespace {

engine::World& W() { return engine::GetWorld(); }

constexpr double kPanelLeft = 30;      // from the view's left edge
constexpr double kPanelAboveMid = 100;  // the panel's centre above the view's middle
constexpr double kPanelTopMin = 110;   // below the HUD's coin counter
constexpr double kPanelBottomMin = 10;
constexpr double kRowOutX = -512;       // where a leaving row slides to
constexpr double kTextPadd = 5;
constexpr gfx::Color kPlayerYellow = gfx::MakeColor(0xFF, 0xD4, 0x2A);
constexpr gfx::Color kNameRed = gfx::MakeColor(0xA0, 0x2C, 0x2C);

const gfx::SpriteHandle kLock("sprite_lock");

std::string PointsText(double points) { return std::string(StrArg(points).View()); }

}  // namespace

// ---------------------------------------------------------------- rows

Score MakeScore(int rank, const std::string& name, double points) {
  Score s;
  s.rank = rank;
  s.name = name.empty() ? "???" : name;
  s.points = points;
  const Config* c = GetConfig();
  // Without a config no row counts as the player's.
  s.isPlayer = c && name == c->steamName;
  return s;
}

Json ScoreToJson(const Score& s) {
  return {{"rank", s.rank}, {"name", s.name}, {"points", s.points}, {"isPlayer", s.isPlayer}};
}

bool ScoreFromJson(const Json& j, Score& out) {
  if (!j.is_object()) return false;
  const Json* rank = engine::JsonFind(j, "rank");
  const Json* name = engine::JsonFind(j, "name");
  const Json* points = engine::JsonFind(j, "points");
  // The checks run left to right, so get<double> is reached only once the value is known to be a
  // number. A rank stored as 3.0 is a float and is refused. All checks come before the first write
  // to out, which is what keeps it untouched on failure.
  if (!rank || !rank->is_number_integer() || !name || !name->is_string() || !points ||
      !points->is_number() || !std::isfinite(points->get<double>()))
    return false;
  out.rank = rank->get<int>();
  out.name = name->get<std::string>();
  out.points = points->get<double>();
  const Json* player = engine::JsonFind(j, "isPlayer");
  // A missing or non-boolean isPlayer reads as false; it does not make the row invalid.
  out.isPlayer = player && player->is_boolean() && player->get<bool>();
  return true;
}

void ScoreItem::OnCreate() {
  UiElement::OnCreate();
  ID = "scoreItem";
  interactive = false;
  focusable = false;
  group = -1;
  height = 32;
  width = 256;
  isGuiElement = true;
}

void ScoreItem::OnStep() {
  // A row that is not hidden stays where the panel's OnEndStep puts it.
  if (!hide) return;
  // Each step covers a tenth of the way left: from x = 180 the first step moves 69.2 px, to 110.8.
  // The approach slows and does not land on kRowOutX, so the row's end is decided by its right
  // edge passing 0, at x below -150 for a 300 px row.
  x += (kRowOutX - x) * 0.1;
  if (x + width / 2 < 0) W().Destroy(this);
}

void ScoreItem::SetScore(const Score& s) {
  name = s.name.substr(0, kLeaderNameMax);
  rank = s.rank;
  points = s.points;
  isPlayer = s.isPlayer;
  // The text and its width are cached here, so a later change to rank, name or points shows only
  // after another SetScore.
  text_ = std::to_string(rank) + ". " + name + " (" + PointsText(points) + ")";
  textWidth_ = gfx::TextWidth(text_);
}

void ScoreItem::OnDrawEnd() {
  if (!InDrawPass()) return;
  const double oldAlpha = gfx::GetAlpha();
  gfx::SetColor(gfx::kBlack);
  gfx::SetAlpha(0.4);
  gfx::DrawRect(left, top, right, bottom, false);
  gfx::SetAlpha(oldAlpha);
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(isPlayer ? kPlayerYellow : gfx::kWhite);
  // A long row is drawn smaller rather than running out of its band.
  const double room = right - left - 2 * kTextPadd;
  // A row 40 px high or more gets the full textScale; one of 20 px gets half of it, 0.3 by
  // default.
  double s = textScale * std::min(1.0, height / 40);
  // With 290 px of room, a text 600 wide at scale 1 would take 360 px at 0.6, so it is drawn at
  // 290 / 600, about 0.48. The test for a width above zero keeps the division valid when a very
  // narrow row makes room negative.
  if (textWidth_ * s > room && textWidth_ > 0) s = room / textWidth_;
  gfx::DrawTextExt(left + kTextPadd, (top + bottom) / 2, text_, -1, -1, s, s);
  // Colour and alignment are shared drawing state, so they are put back for whatever draws next.
  gfx::SetColor(gfx::kWhite);
  gfx::SetVAlign(gfx::VAlign::Top);
}

void ScoreItem::DumpFields(Json& out) const {
  UiElement::DumpFields(out);
  out["rank"] = rank;
  out["name"] = name;
  out["points"] = points;
  out["isPlayer"] = isPlayer;
  out["text"] = text_;
}

// ---------------------------------------------------------------- the panel

void WidgetLeaderboard::OnCreate() {
  UiElement::OnCreate();
  ID = "widgetLeaderboard";
  interactive = false;
  focusable = false;
  isGuiElement = true;
  // Pages count from 1, so 0 means none is shown yet. LeaderShowScores returns early when asked
  // for the current page, and this value lets its first call on a new panel through.
  page = 0;
  width = 300;
  height = perPage * (itemHeight + itemSpacing);
}

void WidgetLeaderboard::OnEndStep() {
  const gfx::ViewState& v = gfx::View();
  // Ten rows of 46 px need 460 px: on a short view they shrink to stay clear of the HUD above
  // and the edge below, and the panel moves down just enough to clear the HUD.
  fit = std::clamp((v.guiH - kPanelTopMin - kPanelBottomMin) / (perPage * (itemHeight + itemSpacing)),
                   0.25, 1.0);
  // At guiH 480, fit is (480 - 110 - 10) / 460, about 0.78, which gives a pitch of 36 px and a
  // panel of 360 px.
  const double pitch = (itemHeight + itemSpacing) * fit;
  height = perPage * pitch;
  x = kPanelLeft + width / 2;
  // At guiH 1080 the panel is 460 px high and its centre lies at 440; at 720 the wish would be
  // 260, but the top limit holds it at 340. The bottom limit comes last, so it wins on a view too
  // short for both.
  y = std::max(v.guiH / 2 - kPanelAboveMid, kPanelTopMin + height / 2);
  y = std::min(y, v.guiH - kPanelBottomMin - height / 2);
  const double panelTop = y - height / 2;
  // Counts live rows only, so a row that is gone leaves no gap.
  int i = 0;
  for (const engine::Ref<ScoreItem>& ref : items) {
    ScoreItem* row = ref.Get();
    if (!row) continue;
    row->width = width;
    row->height = itemHeight * fit;
    row->x = x;
    // Each row is centred in its own pitch: with the panel's top at 110 and a pitch of 46, the
    // centres are 133, 179 and so on.
    row->y = panelTop + pitch / 2 + pitch * i++;
  }
  UiElement::OnEndStep();
  if (pageCount <= 0) return;
  // S steps forward and W back; both pressed together cancel out.
  const int step = (engine::input::KeyPressed(SDLK_s) ? 1 : 0) -
                   (engine::input::KeyPressed(SDLK_w) ? 1 : 0);
  // At either end the clamp gives back the current page, which LeaderShowScores ignores, so the
  // rows do not slide out and come back.
  if (step != 0) LeaderShowScores(*this, LeaderPageAfterKey(page, pageCount, step));
}

void WidgetLeaderboard::DumpFields(Json& out) const {
  UiElement::DumpFields(out);
  out["page"] = page;
  out["pageCount"] = pageCount;
  out["fit"] = fit;
  out["rows"] = static_cast<int>(scores.size());
  Json shown = Json::array();
  for (const engine::Ref<ScoreItem>& ref : items)
    if (const ScoreItem* row = ref.Get()) shown.push_back(row->rank);
  out["shownRanks"] = shown;
}

int LeaderPlayerPage(const std::vector<Score>& rows, int perPage) {
  if (perPage <= 0) return 1;
  // The index counts from 0 and pages from 1: the row at index 23 with ten a page is on page 23 /
  // 10 + 1 = 3.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].isPlayer) return static_cast<int>(i) / perPage + 1;
  return 1;
}

int LeaderPageAfterKey(int page, int pageCount, int step) {
  // Without pages the upper bound would lie below the lower one, which std::clamp does not allow.
  if (pageCount <= 0) return page;
  return std::clamp(page + step, 1, pageCount);
}

void LeaderSetScores(WidgetLeaderboard& board, std::vector<Score> rows) {
  board.scores = std::move(rows);
  const int n = static_cast<int>(board.scores.size());
  // Rounds up, so a partly filled last page counts: 23 rows at ten a page give (23 + 9) / 10 = 3.
  board.pageCount = board.perPage > 0 ? (n + board.perPage - 1) / board.perPage : 0;
  LeaderShowScores(board, LeaderPlayerPage(board.scores, board.perPage));
}

void LeaderShowScores(WidgetLeaderboard& board, int page) {
  if (board.page == page) return;
  // This must run before the new rows are created, or they would be hidden too.
  W().Each<ScoreItem>([](ScoreItem& row) { row.hide = true; });
  // OnEndStep writes the position of each row in this list, so the old rows have to leave it to be
  // able to slide out.
  board.items.clear();
  board.page = page;
  const int n = static_cast<int>(board.scores.size());
  // Page 3 of 23 rows at ten a page covers indexes 20 up to, but not including, 23.
  const int from = std::max(0, (page - 1) * board.perPage);
  const int to = std::min(from + board.perPage, n);
  for (int i = from; i < to; ++i) {
    const Score& s = board.scores[static_cast<std::size_t>(i)];
    auto* row = W().Create<ScoreItem>(board.x, board.y);
    row->SetScore(s);
    board.items.emplace_back(row);
  }
}

void LeaderboardShow() {
  // Only the old panels are destroyed here. Their rows stay until LeaderShowScores hides them, so
  // they slide out as on a page change.
  W().Each<WidgetLeaderboard>([](WidgetLeaderboard& b) { W().Destroy(&b); });
  std::vector<Score> rows;
  if (const Config* c = GetConfig(); c && c->steamScores.is_array()) {
    for (const Json& j : c->steamScores) {
      Score s;
      if (ScoreFromJson(j, s)) rows.push_back(std::move(s));
      else engine::LogLine("leaderboard: a row that is not a score is left out: " +
                           engine::JsonDump(j));
    }
  }
  auto* board = W().Create<WidgetLeaderboard>(0, 0);
  LeaderSetScores(*board, std::move(rows));
}

// ---------------------------------------------------------------- skill card

void SkillItem::OnCreate() {
  UiElement::OnCreate();
  ID = "skillItem";
  callback = SkillItemClicked;
  onRelease = [](UiElement& e, bool) { SkillItemClicked(e); };
  onEnter = SkillItemClicked;
  onSelect = nullptr;
  onConfirm = nullptr;
}

void SkillItem::OnDrawEnd() {
  if (!InDrawPass()) return;
  const double s = scale + bump;
  const double half = 64 * s;
  // The focus circle is drawn first, so the card lies over it, and before the hasSkill test, so an
  // empty card still shows its focus. At scale 1 its radius is 64 + 12 = 76 px.
  if (focused) {
    gfx::SetColor(gfx::kWhite);
    gfx::DrawCircle(x, y, half + 12 * s, true);
  }
  if (!hasSkill) return;
  // The card's three faces: chosen, not chosen, locked.
  const long fill = skillLocked ? 0x808080 : skillSelected ? 0x2AD4FF : 0xD4AA00;
  DrawRoundedCorners(x - half, y - half, x + half, y + half, fill, 0x1B304D, s);
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetTextOutline(2, kNameRed);
  gfx::SetColor(gfx::kWhite);
  // The width argument comes to 150 at any scale above zero, so a bump of the card does not change
  // where the name wraps.
  gfx::DrawTextExt(x, y - 8 * s, skillName, -1, 90 * s / (0.6 * s), 0.6 * s, 0.6 * s);
  if (skillLevel > 0) gfx::DrawTextExt(x + 50 * s, y - 50 * s, skillLevelText, -1, -1, 0.6, 0.6);
  TextStyleBase();
  if (skillLocked) gfx::DrawSpriteExt(kLock, 0, x, y, s, s, 0, gfx::kWhite, 1);
  gfx::SetVAlign(gfx::VAlign::Top);
}

void SkillItemSet(SkillItem& card, const Json& skill) {
  // Each field read from the record gets an empty value when there is none, so a reused card keeps
  // nothing of its former skill. skillSelected is not touched.
  card.hasSkill = skill.is_object();
  card.skillName = card.hasSkill ? engine::JsonString(skill, "name") : "";
  card.skillLevel = card.hasSkill ? engine::JsonNumber(skill, "level", 0) : 0;
  card.skillLevelText = card.skillLevel > 0 ? PointsText(card.skillLevel) : "";
  card.skillLocked = card.hasSkill && engine::JsonBool(skill, "locked", false);
}

void SkillItemClicked(UiElement&) {}
