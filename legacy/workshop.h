#pragma once
// The desktop store build's outfit editor: an outfit is a folder of PNGs, one per clothing slot,
// under workshop/outfits in the data folder. The editor lists the folders in a side panel,
// previews the chosen one on every chef (never saving it over the chefs' outfits), changes a
// slot's image through the file chooser, and publishes the folder to the store's workshop.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/io/json.h"
#include "ui/element.h"

using Json = engine::Json;

inline constexpr int CONTENT_OUTFIT = 1;  // the store's content kind of an outfit folder

// One slot's image of a folder, registered as an item under ID.
struct WorkshopOutfit {
  std::string dir, slot, ID;
  engine::gfx::SpriteId sprite = engine::gfx::kNoSprite;
};

// The workshop store: the folders found, their outfits, the editor's entries.
struct Workshop {
  std::vector<std::string> outfitDirs;
  std::vector<WorkshopOutfit> outfits;
  std::vector<engine::Ref<UiElement>> items;
  std::uint64_t workingSteamId = 0;
  int outfitItemCount = 0;
  std::string workingDir;  // the folder being edited; empty for none
  double zoomBefore = -1;  // the camera's zoom target when the editor opened
};
Workshop& GetWorkshop();

// The editor's side panel: its entries, the slot buttons and the two check boxes.
class WidgetOutfitShop : public engine::Instance {
  FD_KIND(WidgetOutfitShop, engine::Instance)

 public:
  std::vector<engine::Ref<UiElement>> items, slots, settings;
  double xoff = -400, width = 400, scrolly = 0;

  void OnCreate() override;
  void OnBeginStep() override;
  void OnDestroy() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void DumpFields(Json& out) const override;
  // The lowest scroll that still shows the last entry.
  double ScrollMin() const;
};

// A slot button of the editor, or the remove button under a filled one.
class OutfitItem : public UiElement {
  FD_KIND(OutfitItem, UiElement)

 public:
  engine::gfx::SpriteId image = engine::gfx::kNoSprite;
  std::string outfitDir, outfitSlot, value;
  engine::Ref<OutfitItem> subButton;
  int slotIndex = 0;

  void OnCreate() override;
  void OnEndStep() override;
  void OnDrawEnd() override;
  void DumpFields(Json& out) const override;
};

// Paths inside the data folder; none (with a log line) for a folder name that is not one plain
// name: a separator, "..", a leading dot.
std::string SlotFilename(const std::string& slot);
std::optional<std::string> OutfitDirPath(const std::string& folder);
std::optional<std::string> OutfitPath(const std::string& folder, const std::string& slot);
std::optional<std::string> OutfitInfoPath(const std::string& folder);
std::string OutfitId(const std::string& folder, const std::string& slot);
bool OutfitFolderNameOk(const std::string& folder);
const WorkshopOutfit* OutfitInSlot(const std::string& folder, const std::string& slot);
const WorkshopOutfit* WorkshopOutfitById(const std::string& id);
std::vector<const WorkshopOutfit*> WorkshopOutfitGroup(const std::string& folder);

// The store's operations.
void WorkshopRefresh();
void WorkshopLoadOutfitDir(const std::string& folder);
void WorkshopPrepare(const std::string& folder, int contentKind);
void WorkshopCreatePreview(const std::string& folder, int contentKind);
bool WorkshopPublish();

// The editor.
void MenuShowOutfitWorkshop(const std::optional<std::string>& folder = std::nullopt);
void MenuShowEditOutfit(const std::string& folder, bool reload);
bool WorkshopItemClicked(UiElement& entry);
void WorkshopUpdateUi();
// Leaves the editor: every chef is dressed from its saved outfit again; in the main room the
// main menu comes back.
void WorkshopLeave();
// The main menu clears the workshop's outfit panels when it is built.
void WorkshopOutfitShopsDestroy();
// The main menu's two entries on the desktop store build: opens the editor ("outfitWorkshop")
// or the store's browse page ("steamShop").
bool WorkshopEntry(const std::string& id);
