// The desktop store build's outfit editor through the real executable: the developer key opens
// it over the restaurant, folder names that would leave the outfits folder are refused with a
// message, a PNG per slot (from --choose-image) dresses the chef, and leaving keeps every saved
// outfit in the data file.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::ClickLine;
using fdtest::FindInstance;
using fdtest::HeadlessRunner;
using fdtest::KeyLine;
using fdtest::ReadDump;
using fdtest::WindowPoint;
using Dump = nlohmann::ordered_json;
namespace fs = std::filesystem;

const Dump* Find(const Dump& dump, const std::string& kind, const std::string& id,
                 const std::string& slot = "") {
  for (const auto& rec : dump["instances"])
    if (rec["kind"] == kind && rec["ID"] == id && (slot.empty() || rec["outfitSlot"] == slot))
      return &rec;
  return nullptr;
}

TEST_F(HeadlessRunner, TheWorkshopEditorDressesTheChefFromPngsAndLeavingKeepsTheOutfits) {
  const fs::path outfits = dir_ / "editor" / "workshop" / "outfits";
  for (const char* name : {"good", "a\\b", ".sneaky"}) fs::create_directories(outfits / name);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 160, 220, 255));
  ASSERT_EQ(IMG_SavePNG(s, (dir_ / "part.png").string().c_str()), 0);
  SDL_FreeSurface(s);

  const std::string args = "--headless --release 10 --dev --seed 2 --choose-image " +
                           P("part.png") + " ";
  // The editor at 120; the "good" entry (second in the column) at 210.
  const std::string open = "120 key down Left Ctrl\n" + KeyLine(121, "O") +
                           "123 key up Left Ctrl\n" + ClickLine(210, "200 265");
  std::ofstream(dir_ / "open.txt") << open;
  ASSERT_EQ(Run(args + "--frames 300 --input " + P("open.txt") + " --dump-state " +
                    P("open.json"),
                "editor"),
            0)
      << err_;
  EXPECT_NE(err_.find("\"a\\b\" is refused: it holds a path separator"), std::string::npos);
  EXPECT_NE(err_.find("\".sneaky\" is refused: it starts with a dot"), std::string::npos);
  const Dump opened = ReadDump(dir_ / "open.json");
  int entries = 0;
  for (const auto& rec : opened["instances"])
    entries += rec["kind"] == "MenuItem" && rec["ID"] == "editItem";
  EXPECT_EQ(entries, 1) << "only the plain name is listed";
  const Dump* panel = FindInstance(opened, "WidgetOutfitShop");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ((*panel)["workingDir"], "good");
  const Dump savedBefore = Dump::parse(fdtest::ReadAll(dir_ / "editor" / "fennodrip.json"))["inventories"];

  // A press on each slot button picks the PNG for it.
  std::string dress = open;
  int frame = 300;
  for (const char* slot : {"head", "pants", "neck", "glasses"}) {
    const Dump* b = Find(opened, "OutfitItem", "outfitItem", slot);
    ASSERT_NE(b, nullptr) << slot;
    dress += ClickLine(frame, WindowPoint(opened, *b));
    frame += 20;
  }
  std::ofstream(dir_ / "dress.txt") << dress;
  ASSERT_EQ(Run(args + "--frames 400 --input " + P("dress.txt") + " --dump-state " +
                    P("dress.json"),
                "editor"),
            0)
      << err_;
  const Dump dressed = ReadDump(dir_ / "dress.json");
  panel = FindInstance(dressed, "WidgetOutfitShop");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ((*panel)["outfitItemCount"], 4);
  const auto& shown = (*panel)["shown"][0];
  for (const char* slot : {"head", "pants", "neck", "glasses"}) {
    EXPECT_TRUE(fs::exists(outfits / "good" / (std::string(slot) + ".png"))) << slot;
    const std::string sprite = shown[slot];
    EXPECT_NE(sprite.find(std::string("good-") + slot), std::string::npos) << slot << ": " << sprite;
  }

  // Leave: the chefs wear their saved outfits again, and the data file keeps them.
  const Dump* leave = Find(dressed, "MenuItem", "exit");
  ASSERT_NE(leave, nullptr);
  std::ofstream(dir_ / "leave.txt") << dress << ClickLine(400, WindowPoint(dressed, *leave));
  ASSERT_EQ(Run(args + "--frames 460 --input " + P("leave.txt") + " --dump-state " +
                    P("leave.json"),
                "editor"),
            0)
      << err_;
  const Dump left = ReadDump(dir_ / "leave.json");
  EXPECT_EQ(FindInstance(left, "WidgetOutfitShop"), nullptr);
  const Dump* chef = FindInstance(left, "PlayerFighter");
  ASSERT_NE(chef, nullptr);
  EXPECT_EQ((*chef)["worn"]["head"], "cookHat");
  EXPECT_EQ((*chef)["worn"]["pants"], "cookOutfit");
  const Dump savedAfter = Dump::parse(fdtest::ReadAll(dir_ / "editor" / "fennodrip.json"))["inventories"];
  EXPECT_EQ(savedAfter, savedBefore);
  EXPECT_EQ(savedAfter[0]["head"], "cookHat");
}

}  // namespace
