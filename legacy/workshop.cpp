/*
 * Runs the outfit editor: it finds outfit folders on disk, loads their slot pictures as sprites
 * and item records, and shows the chosen outfit on the chefs. MenuShowOutfitWorkshop builds the
 * screen, clicks arrive in WorkshopItemClicked, which picks the action by the element's ID, and
 * MenuShowEditOutfit rebuilds the slot buttons and the preview. The side panel places the elements
 * at each begin step. The folder being edited, the loaded outfits, the bottom row and the earlier
 * zoom live in the one Workshop object, which outlasts the panel; WorkshopLeave puts the chefs and
 * camera back.
 */
#include "legacy/workshop.h"

#include <algorithm>
#include <filesystem>

#include "characters/chef.h"
#include "characters/equip.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/sprite_info.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/services/store.h"
#include "frame/camera.h"
#include "frame/config.h"
#include "frame/draw.h"
#include "frame/log.h"
#include "frame/settings.h"
#include "frame/strings.h"
#include "legacy/xp_chain.h"
#include "ui/panel.h"
#include "ui/popup.h"
#include "progress/xp.h"
#include "ui/screens/item_sheet.h"
#include "ui/screens/settings_menu.h"
#include "ui/services.h"
#include "ui/widgets.h"
#include "wardrobe/items.h"

namespace gfx = engine::gfx;

namespace {

engine::World& W() { return engine::GetWorld(); }

const gfx::SpriteHandle kBgs("sprite_shop_item_bgs");
const gfx::SpriteHandle kTypeIcons("sprite_item_type_icons");
const gfx::SpriteHandle kItemIcons("sprite_item_icons");

// The order matters: it is the order of the slot buttons from left to right and of a folder's
// outfits after loading.
constexpr const char* kSlots[] = {"head", "pants", "neck", "glasses"};
constexpr double kEntryPitch = 65, kEntryTop = 200, kEntryWidth = 340, kEntryHeight = 54;
constexpr double kWheelStep = 40;
constexpr gfx::Color kPanelBg = gfx::MakeColor(0x40, 0x40, 0x40);
constexpr gfx::Color kPanelEdge = gfx::MakeColor(0xFF, 0xCC, 0x00);
constexpr gfx::Color kGreen = gfx::MakeColor(0x88, 0xAA, 0x00);
constexpr gfx::Color kTeal = gfx::MakeColor(0x00, 0xAA, 0xD4);
constexpr gfx::Color kRemoveHover = gfx::MakeColor(0xD3, 0x5F, 0x5F);
// The store's overlay pages.
constexpr const char* kPageBrowse = "store://workshop/browse";
constexpr const char* kPageGuide = "store://workshop/guide/outfits";
constexpr const char* kPageItem = "store://workshop/item/";

int gSpriteLoads = 0;  // a fresh name for every image loaded, so no old picture is drawn

std::string OutfitsRoot() { return engine::PathJoin(engine::store::WorkshopFolder(), "outfits"); }

WidgetOutfitShop* Panel() { return W().First<WidgetOutfitShop>(); }

template <typename T>
void DestroyAll() {
  // Collected first so the world is not changed during Each. Destroying one element can take
  // others with it, as the panel does with its entries, hence the Exists check.
  std::vector<T*> all;
  W().Each<T>([&](T& i) { all.push_back(&i); });
  for (T* i : all)
    if (i->Exists()) W().Destroy(i);
}

// A reference whose element is already gone yields null and is skipped. The list ends empty, so a
// second call does nothing.
void DestroyRefs(std::vector<engine::Ref<UiElement>>& list) {
  for (engine::Ref<UiElement>& r : list)
    if (UiElement* e = r.Get()) W().Destroy(e);
  list.clear();
}

std::vector<Player*> Players() {
  std::vector<Player*> all;
  W().Each<Player>([&](Player& p) { all.push_back(&p); });
  return all;
}

// Entries made here share one click handler, so the ID decides what a click does; the caller may
// then change width, scale or value.
MenuItem* Entry(const std::string& id, const std::string& text, double x, double y,
                gfx::Color bg = kPanelBg) {
  auto* m = W().Create<MenuItem>(x, y);
  m->ID = id;
  m->text = text;
  m->bgColor = bg;
  m->width = kEntryWidth;
  m->height = kEntryHeight;
  m->callback = [](UiElement& e) { WorkshopItemClicked(e); };
  return m;
}

void SelectFolderEntries(const std::string& folder) {
  // Assigns the flag on each menu item rather than only setting it, so the previously selected
  // folder and other entries are cleared in the same pass.
  W().Each<MenuItem>([&](MenuItem& m) {
    m.selected = m.ID == "editItem" && m.value.is_string() && m.value.get<std::string>() == folder;
  });
}

}  // namespace

Workshop& GetWorkshop() {
  static Workshop w;
  return w;
}

// ---------------------------------------------------------------- paths and lookups

std::string SlotFilename(const std::string& slot) { return slot + ".png"; }

// The path helpers below go through this check, since a folder name becomes part of paths that are
// written to and deleted. A refusal is logged with its reason.
bool OutfitFolderNameOk(const std::string& folder) {
  std::string why;
  if (engine::PathPartIsPlain(folder, &why)) return true;
  Log("workshop: the outfit folder name \"" + folder + "\" is refused: " + why);
  return false;
}

// Empty when the name is refused; callers must test the result before touching the disk.
std::optional<std::string> OutfitDirPath(const std::string& folder) {
  if (!OutfitFolderNameOk(folder)) return std::nullopt;
  return engine::PathJoin(OutfitsRoot(), folder);
}

// For folder "red" and slot "head" this is red/head.png under the outfits root.
std::optional<std::string> OutfitPath(const std::string& folder, const std::string& slot) {
  const std::optional<std::string> dir = OutfitDirPath(folder);
  if (!dir) return std::nullopt;
  return engine::PathJoin(*dir, SlotFilename(slot));
}

std::optional<std::string> OutfitInfoPath(const std::string& folder) {
  const std::optional<std::string> dir = OutfitDirPath(folder);
  if (!dir) return std::nullopt;
  return engine::PathJoin(*dir, "info.txt");
}

// One id ties together the loaded outfit, its item record and the slot button's value: "red" and
// "head" give "red-head".
std::string OutfitId(const std::string& folder, const std::string& slot) {
  return folder + "-" + slot;
}

// The pointer leads into the outfits vector, so it is good only until the next
// WorkshopLoadOutfitDir, which erases and appends there.
const WorkshopOutfit* OutfitInSlot(const std::string& folder, const std::string& slot) {
  for (const WorkshopOutfit& o : GetWorkshop().outfits)
    if (o.dir == folder && o.slot == slot) return &o;
  return nullptr;
}

const WorkshopOutfit* WorkshopOutfitById(const std::string& id) {
  for (const WorkshopOutfit& o : GetWorkshop().outfits)
    if (o.ID == id) return &o;
  return nullptr;
}

// These pointers have the same short life as the one from OutfitInSlot.
std::vector<const WorkshopOutfit*> WorkshopOutfitGroup(const std::string& folder) {
  std::vector<const WorkshopOutfit*> group;
  for (const WorkshopOutfit& o : GetWorkshop().outfits)
    if (o.dir == folder) group.push_back(&o);
  return group;
}

// ---------------------------------------------------------------- the store

void WorkshopRefresh() {
  Workshop& w = GetWorkshop();
  w.outfitDirs.clear();
  const std::string root = OutfitsRoot();
  for (const std::string& name : engine::DirList(root)) {
    // With an error code the directory test does not throw; an entry that cannot be examined is
    // simply skipped.
    std::error_code ec;
    if (!std::filesystem::is_directory(engine::PathJoin(root, name), ec)) continue;
    if (!OutfitFolderNameOk(name)) continue;
    w.outfitDirs.push_back(name);
    WorkshopLoadOutfitDir(name);
  }
}

void WorkshopLoadOutfitDir(const std::string& folder) {
  Workshop& w = GetWorkshop();
  // Dropping the folder's old entries first makes a reload replace them instead of doubling them,
  // and lets a deleted picture disappear.
  std::erase_if(w.outfits, [&](const WorkshopOutfit& o) { return o.dir == folder; });
  for (const char* slot : kSlots) {
    const std::optional<std::string> path = OutfitPath(folder, slot);
    if (!path || !engine::FileExists(*path)) continue;
    // The counter makes the name differ on each load, for example "workshop_7_red-head" and, after
    // a reload, a higher number.
    const std::string name = "workshop_" + std::to_string(++gSpriteLoads) + "_" + OutfitId(folder, slot);
    const gfx::SpriteId sprite = gfx::SpriteAddFromFile(name, *path);
    if (sprite == gfx::kNoSprite) continue;
    const std::string id = OutfitId(folder, slot);
    // On a reload the record already exists and is only pointed at the new sprite name, so the id
    // stays valid for ItemEquip.
    Json* rec = ItemGetById(id);
    // Kept out of the wardrobe's lists ("none" biome): it is the editor's preview only.
    if (!rec) rec = ItemCreate(id, name, 0, slot, "none", 0);
    if (!rec) continue;
    (*rec)["itemSprite"] = name;
    (*rec)["itemIconSet"] = name;
    (*rec)["itemTitle"] = folder;
    (*rec)["source"] = "workshop";
    w.outfits.push_back({folder, slot, id, sprite});
  }
}

void WorkshopPrepare(const std::string& folder, int) {
  const std::optional<std::string> dir = OutfitDirPath(folder);
  // Creates the folder if needed; without it there is nowhere to write the info file.
  if (!dir || !engine::EnsureDir(*dir)) return;
  const std::optional<std::string> info = OutfitInfoPath(folder);
  // The folder's title for the store; written once, the player may edit it.
  if (info && !engine::FileExists(*info)) engine::FileWriteText(*info, "title=" + folder + "\n");
}

void WorkshopCreatePreview(const std::string& folder, int) {
  Log("workshop: preview of \"" + folder + "\" on every chef");
}

// An id of 0 from the store means failure and leaves workingSteamId untouched. A successful id is
// kept so that "viewSteam" can open the item's page.
bool WorkshopPublish() {
  Workshop& w = GetWorkshop();
  if (w.workingDir.empty()) {
    Log("workshop: no outfit is being edited; nothing to publish");
    return false;
  }
  const std::optional<std::string> dir = OutfitDirPath(w.workingDir);
  if (!dir) return false;
  const std::uint64_t id = engine::store::WorkshopPublish(*dir, w.workingDir);
  if (id == 0) return false;
  w.workingSteamId = id;
  return true;
}

// ---------------------------------------------------------------- the editor

void MenuShowOutfitWorkshop(const std::optional<std::string>& folder) {
  // Has to come before the entries are built, because they are made from outfitDirs.
  WorkshopRefresh();
  MenuHideAll();
  // The editor has the screen to itself: the main menu's corner buttons and XP bar make way.
  MenuHideSettingsButtons();
  W().Each<WidgetXpBar>([](WidgetXpBar& bar) { bar.targetOffset = kXpBarHiddenOffset; });
  DestroyAll<MenuItem>();
  WidgetItemsDestroyAll();
  DestroyAll<WidgetOutfitShop>();
  Workshop& w = GetWorkshop();
  // The elements went with the menu items above, so only the dead references are dropped here.
  w.items.clear();
  w.workingDir.clear();
  w.workingSteamId = 0;
  if (Camera* cam = GetCamera()) {
    // A negative value means no zoom is stored. Opening the editor again while it is open must not
    // store the editor's own 1.1 as the zoom to return to.
    if (w.zoomBefore < 0) w.zoomBefore = cam->zoomTo;
    cam->zoomTo = 1.1;
  }
  const gfx::ViewState& v = gfx::View();
  auto* panel = W().Create<WidgetOutfitShop>(v.viewX - 400, v.viewY);
  panel->items.emplace_back(Entry("newOutfit", Str("label_new_outfit"), panel->x, panel->y, kGreen));
  for (const std::string& dir : w.outfitDirs) {
    MenuItem* m = Entry("editItem", dir, panel->x, panel->y);
    // The click handler reads the folder from value, not from the displayed text.
    m->value = dir;
    m->scale = 0.7;
    panel->items.emplace_back(m);
  }
  struct Box {
    int setting;
    const char* label;
    const char* key;
  };
  for (const Box& b : {Box{kWidgetWorkWiggle, "BODY WIGGLE", "cfgWorkWiggle"},
                       Box{kWidgetWorkWeapon, "DRAW WEAPON", "cfgWorkWeapon"}}) {
    auto* box = W().Create<WidgetCheckbox>(panel->x, panel->y);
    box->ID = std::to_string(b.setting);
    box->label = b.label;
    box->checked = CfgOn(b.key);
    box->value = box->checked ? 1 : 0;
    // checked, value and iconIndex have to agree: a ticked box is true, 1 and icon 0, a clear one
    // false, 0 and icon 1.
    box->iconIndex = box->checked ? 0 : 1;
    box->width = 300;
    box->textColor = kTeal;
    box->labelScale = 0.5;
    // The row writes its setting; the next outfit shown reads it.
    box->callback = [](UiElement& e) { WidgetValueChanged(e); };
    panel->settings.emplace_back(box);
  }
  const char* row[][2] = {{"publish", "PUBLISH"}, {"viewSteam", "VIEW ON STEAM"},
                          {"template", "GUIDE"}, {"exit", "label_leave"}};
  for (const auto& r : row) {
    const std::string text = std::string(r[0]) == "exit" ? Str(r[1]) : r[1];
    // Starts beyond the right edge of the view; the panel's begin step then sets the real
    // position.
    MenuItem* m = Entry(r[0], text, v.viewX + v.viewW + 400, v.viewY + v.viewH - 60);
    m->width = 220;
    // Long labels shrink to stay inside their box.
    const double textW = gfx::TextWidth(text);
    // The label has 220 - 24 = 196 px: a text 490 px wide gets scale 0.4, one 200 px wide would
    // get 0.98 and is capped at 0.6. A zero width skips the division.
    m->scale = textW > 0 ? std::min(0.6, (m->width - 24) / textW) : 0.6;
    // Held by the Workshop and not by the panel, so destroying the panel leaves this row alone and
    // WorkshopLeave removes it.
    w.items.emplace_back(m);
  }
  if (folder) MenuShowEditOutfit(*folder, true);
  WorkshopUpdateUi();
}

// Pass reload as true after a picture file has changed; switching between folders can use what
// WorkshopRefresh loaded. Existing slot buttons are destroyed and made anew, including one whose
// click led here.
void MenuShowEditOutfit(const std::string& folder, bool reload) {
  if (!OutfitFolderNameOk(folder)) return;
  if (reload) WorkshopLoadOutfitDir(folder);
  Workshop& w = GetWorkshop();
  // The published id belongs to the previous folder. The comparison has to happen before
  // workingDir is overwritten.
  if (w.workingDir != folder) w.workingSteamId = 0;
  w.workingDir = folder;
  const bool wiggle = CfgOn("cfgWorkWiggle"), weapon = CfgOn("cfgWorkWeapon");
  // A preview: the chefs' saved outfits stay as they are until the editor is left.
  for (Player* p : Players()) {
    // Emptying the four slots first keeps pieces of the previous outfit from showing where this
    // folder has no picture.
    for (const char* slot : kSlots) InventoryUnequipSlot(*p, slot, false);
    p->bodyWiggleMax = wiggle ? 3 : 0;
    p->drawWeapon = weapon;
  }
  WidgetOutfitShop* panel = Panel();
  if (panel) DestroyRefs(panel->slots);
  // The remove buttons are not in the panel's slots list, so they are caught here.
  DestroyAll<OutfitItem>();
  SelectFolderEntries(folder);
  WorkshopPrepare(folder, CONTENT_OUTFIT);
  int count = 0;
  int i = 0;
  for (const char* slot : kSlots) {
    const WorkshopOutfit* outfit = OutfitInSlot(folder, slot);
    auto* b = W().Create<OutfitItem>(0, 0);
    b->ID = "outfitItem";
    b->image = outfit ? outfit->sprite : gfx::kNoSprite;
    b->value = OutfitId(folder, slot);
    b->outfitDir = folder;
    b->outfitSlot = slot;
    b->slotIndex = i++;
    // Only a slot with a picture gets a remove button, and only such a slot is worn by the chefs
    // and counted.
    if (outfit) {
      auto* remove = W().Create<OutfitItem>(0, 0);
      remove->ID = "removeItem";
      remove->outfitDir = folder;
      remove->outfitSlot = slot;
      remove->value = b->value;
      remove->scale = 0.5;
      remove->width = remove->height = 64;
      // The link lets the slot button carry its remove button along in OnEndStep.
      b->subButton = remove;
      for (Player* p : Players()) ItemEquip(*p, ItemGetById(outfit->ID), true);
      ++count;
    }
    if (panel) panel->slots.emplace_back(b);
  }
  WorkshopCreatePreview(folder, CONTENT_OUTFIT);
  w.outfitItemCount = count;
  WorkshopUpdateUi();
}

// Returns false for a disabled entry, true for the editor's own actions. The selection is cleared
// first; choosing a folder sets it again through MenuShowEditOutfit.
bool WorkshopItemClicked(UiElement& entry) {
  W().Each<MenuItem>([](MenuItem& m) { m.selected = false; });
  if (auto* m = dynamic_cast<MenuItem*>(&entry); m && !m->enabled) return false;
  // Copied, because the action may destroy the clicked entry.
  const std::string id = entry.ID;
  Workshop& w = GetWorkshop();
  auto* slotButton = dynamic_cast<OutfitItem*>(&entry);
  if (id == "outfitWorkshop" || id == "steamShop") {
    // Returns at once: opening the editor destroys the menu items, and the clicked entry may be
    // one of them.
    return WorkshopEntry(id);
  } else if (id == "editItem") {
    auto* m = dynamic_cast<MenuItem*>(&entry);
    if (m && m->value.is_string()) {
      const std::string folder = m->value.get<std::string>();
      MenuShowEditOutfit(folder, false);
    }
  } else if (id == "publish") {
    WorkshopPublish();
  } else if (id == "viewSteam") {
    // Zero means nothing has been published for this folder since it was opened, so there is no
    // page to show.
    if (w.workingSteamId != 0)
      engine::store::OverlayOpen(kPageItem + std::to_string(w.workingSteamId));
  } else if (id == "template") {
    engine::store::OverlayOpen(kPageGuide);
  } else if (id == "exit") {
    WorkshopLeave();
    return true;
  } else if (id == "removeItem" && slotButton) {
    // A copy is needed: MenuShowEditOutfit takes a reference and destroys this button, and with it
    // the string inside, before it has finished with the name.
    const std::string dir = slotButton->outfitDir;
    if (const auto path = OutfitPath(dir, slotButton->outfitSlot);
        path && engine::FileExists(*path)) {
      engine::FileDelete(*path);
      // The reload drops the outfit whose file was just deleted and redraws the slot as empty.
      MenuShowEditOutfit(dir, true);
    }
  } else if (id == "outfitItem" && slotButton) {
    const std::string dir = slotButton->outfitDir;
    // Rebuilds only when the copy reports success; otherwise the preview stays as it was.
    if (const auto path = OutfitPath(dir, slotButton->outfitSlot); path && ImageCopyToPath(*path))
      MenuShowEditOutfit(dir, true);
  }
  WorkshopUpdateUi();
  return true;
}

void WorkshopUpdateUi() {}

void WorkshopLeave() {
  // The panel's OnDestroy takes its entries, checkboxes and slot buttons along; the remove buttons
  // and the bottom row need the separate calls below.
  DestroyAll<WidgetOutfitShop>();
  DestroyAll<OutfitItem>();
  Workshop& w = GetWorkshop();
  DestroyRefs(w.items);
  w.workingDir.clear();
  // Back in the outfits the chefs had when the editor opened.
  for (Player* p : Players()) {
    ItemsUpdate(*p);
    p->bodyWiggleMax = 3;
    p->drawWeapon = false;
  }
  if (Camera* cam = GetCamera(); cam && w.zoomBefore >= 0) cam->zoomTo = w.zoomBefore;
  // Marks the zoom as not stored, so the next opening saves the camera's zoom afresh.
  w.zoomBefore = -1;
  if (W().RoomName() == "RoomMain") MenuShowMainMenu();
}

// Does less than WorkshopLeave: the chefs' preview, the zoom and the bottom row are not touched.
void WorkshopOutfitShopsDestroy() { DestroyAll<WidgetOutfitShop>(); }

// Returns false for an id it does not know, so a caller can tell that nothing was done.
bool WorkshopEntry(const std::string& id) {
  if (id == "outfitWorkshop") {
    MenuShowOutfitWorkshop();
    return true;
  }
  if (id == "steamShop") {
    engine::store::OverlayOpen(kPageBrowse);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- side panel

void WidgetOutfitShop::OnCreate() { depth = 100; }

// The lowest scroll offset, zero or negative. With a view 720 high, 12 entries need 200 + 780 =
// 980 px and give -260; 5 entries fit and give 0. Never being above 0 also keeps the bounds of the
// clamp in OnBeginStep in order.
double WidgetOutfitShop::ScrollMin() const {
  const double view = gfx::View().viewH;
  const double column = kEntryTop + kEntryPitch * static_cast<double>(items.size());
  return std::min(0.0, view - column);
}

void WidgetOutfitShop::OnBeginStep() {
  const gfx::ViewState& v = gfx::View();
  // Covers a tenth of the remaining way each step: an offset of -100 becomes -90, then -81.
  xoff += (0 - xoff) * 0.1;
  x = v.viewX + xoff;
  y = v.viewY;
  const double px = engine::input::PointerWorldX(0);
  // The wheel scrolls the column only while the pointer is left of the panel's right edge.
  if (const int wheel = engine::input::WheelDelta(); wheel != 0 && px < x + width)
    scrolly += kWheelStep * wheel;
  // The column never scrolls past its first or its last entry, as the view's zoom changes too.
  scrolly = std::clamp(scrolly, ScrollMin(), 0.0);
  double ey = v.viewY + kEntryTop + scrolly;
  for (engine::Ref<UiElement>& r : items) {
    if (UiElement* e = r.Get()) {
      e->x = x + 200;
      e->y = ey;
    }
    // Advances even when the element is gone, so the remaining entries keep their places.
    ey += kEntryPitch;
  }
  double sx = x + 450;
  for (engine::Ref<UiElement>& r : settings) {
    if (UiElement* e = r.Get()) {
      e->x = sx;
      e->y = v.viewY + 30;
    }
    sx += 320;
  }
  // The slot buttons follow the first chef, or sit near the middle of the view when there is none.
  const Player* first = W().First<Player>();
  const double bx = first ? first->basex : v.viewX + v.viewW / 2;
  const double by = first ? first->basey : v.viewY + v.viewH / 2 - 100;
  int i = 0;
  for (engine::Ref<UiElement>& r : slots) {
    if (UiElement* e = r.Get()) {
      // Four buttons at offsets -224, -80, 64 and 208 from the chef.
      e->x = bx + 144 * i - 224;
      e->y = by + 200;
    }
    ++i;
  }
  i = 0;
  for (engine::Ref<UiElement>& r : GetWorkshop().items) {
    if (UiElement* e = r.Get()) {
      // Four entries 230 px apart, the last ending up 125 px from the right edge. While xoff is
      // negative the row is pushed right by twice that amount, so it slides in from the side
      // opposite the panel.
      e->x = v.viewX + v.viewW - 4 * 230 + 105 + 230 * i - xoff * 2;
      e->y = v.viewY + v.viewH - 50;
    }
    ++i;
  }
}

void WidgetOutfitShop::OnDrawEnd() {
  const gfx::ViewState& v = gfx::View();
  gfx::SetAlpha(0.9);
  gfx::SetColor(kPanelBg);
  gfx::DrawRect(x - 10, v.viewY - 10, x + width + 10, v.viewY + v.viewH + 20, false);
  // Alpha and colour stay set between draws, so both are put back after use.
  gfx::SetAlpha(1);
  gfx::SetColor(kPanelEdge);
  gfx::DrawRect(x + width, v.viewY - 10, x + width + 10, v.viewY + v.viewH + 20, false);
  gfx::SetColor(gfx::kWhite);
}

void WidgetOutfitShop::OnDestroy() {
  DestroyRefs(items);
  DestroyRefs(slots);
  DestroyRefs(settings);
}

void WidgetOutfitShop::DumpFields(Json& out) const {
  out["scrolly"] = scrolly;
  out["entries"] = static_cast<int>(items.size());
  out["slots"] = static_cast<int>(slots.size());
  out["workingDir"] = GetWorkshop().workingDir;
  out["outfitItemCount"] = GetWorkshop().outfitItemCount;
  // Written as text because a 64-bit id can exceed 2^53, beyond which a reader that holds numbers
  // as doubles loses digits.
  out["workingSteamId"] = std::to_string(GetWorkshop().workingSteamId);
  // What every chef shows, preview included (its saved outfit is in its own dump).
  Json shown = Json::array();
  for (Player* p : Players()) {
    auto name = [](gfx::SpriteId id) {
      const gfx::SpriteInfo* info = gfx::SpriteGet(id);
      // A slot without a sprite is reported as an empty name.
      return info ? info->name : std::string();
    };
    shown.push_back({{"head", name(p->hatSprite)},
                     {"pants", name(p->pantsSprite)},
                     {"neck", name(p->neckSprite)},
                     {"glasses", name(p->glassSprite)}});
  }
  out["shown"] = shown;
}

// ---------------------------------------------------------------- slot buttons

void OutfitItem::OnCreate() {
  UiElement::OnCreate();
  // The default for a slot button; MenuShowEditOutfit shrinks the remove button to 64 after
  // creation.
  width = height = 128;
  depth = -100;
  callback = [](UiElement& e) { WorkshopItemClicked(e); };
}

void OutfitItem::OnEndStep() {
  // Runs after the panel's begin step has moved this button, so the remove button does not lag a
  // step behind. The reference is null when the slot has no picture.
  if (OutfitItem* sub = subButton.Get()) {
    sub->x = x;
    sub->y = y + 96;
  }
  UiElement::OnEndStep();
}

void OutfitItem::OnDrawEnd() {
  const double s = scale;
  // A remove button is just its icon, without the background or the slot badge.
  if (ID == "removeItem") {
    gfx::DrawSpriteExt(kItemIcons, 0, x, y, s, s, 0, hovered ? kRemoveHover : gfx::kWhite, 1);
    return;
  }
  gfx::DrawSpriteExt(kBgs, selected ? kItemBgOwned : kItemBgPlain, x, y, s, s, 0, gfx::kWhite, 1);
  if (image != gfx::kNoSprite) {
    gfx::DrawSpriteExt(image, 0, x, y, s, s, 0, gfx::kWhite, 1);
  } else if (hovered) {
    // An empty slot under the pointer shows a green plus made of two crossed bars, each 56 by 14
    // px.
    gfx::SetAlpha(0.5);
    gfx::SetColor(kGreen);
    gfx::DrawRect(x - 28, y - 7, x + 28, y + 7, false);
    gfx::DrawRect(x - 7, y - 28, x + 7, y + 28, false);
    gfx::SetColor(gfx::kWhite);
    gfx::SetAlpha(1);
  }
  // The badge's centre lies 48 px right of and 48 px above the button's position at scale 1, and
  // moves with the scale.
  const double bx = x + 32 * s * 1.5, by = y - 32 * s * 1.5;
  gfx::DrawSpriteExt(kBgs, kItemBgPlain, bx, by, 0.5 * s, 0.5 * s, 0, gfx::kWhite, 1);
  // A negative icon index is raised to frame 0.
  gfx::DrawSpriteExt(kTypeIcons, std::max(0, ItemGetSlotIcon(outfitSlot)), bx, by, 0.4 * s,
                     0.4 * s, 0, gfx::kWhite, 1);
}

void OutfitItem::DumpFields(Json& out) const {
  UiElement::DumpFields(out);
  out["outfitDir"] = outfitDir;
  out["outfitSlot"] = outfitSlot;
  out["value"] = value;
  out["hasImage"] = image != gfx::kNoSprite;
}
