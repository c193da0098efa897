#include "wardrobe/item_table.h"

#include <array>

// One row per item, in the order the wardrobe lists them: Halloween opens, winter closes.
// Columns: id, slot, depth, how it is owned, price, sprite, frames, still on the head, then
// for a few rows the animation speed and the icon (sprite, frame, scale).
// Depths, as the rig draws them: head 1 over the outfit under the neck piece; 0 over the neck
// piece under the eyes; -1 over eyes and glasses under the near ear; -2 over the ears and hiding
// them; -4 like 0 but hiding the ears. Glasses -1 replace the eyes; -2 hide the snout; 0 and 1
// sit over the eyes. Neck 0 under the hat; -1 over the snout. Outfits ("pants"): no effect.
// Advert items cost their price only where no advert can play; elsewhere they are watched for.

namespace {

constexpr PriceKind Free = PriceKind::Free;
constexpr PriceKind Coins = PriceKind::Coins;
constexpr PriceKind Advert = PriceKind::Advert;
constexpr bool Still = true;
constexpr bool Bobs = false;

// clang-format off
constexpr std::array kRows = std::to_array<ItemRow>({
    // ---- Halloween
    {"neckBatTie",          "neck",      0, Coins,   20, "sprite_neck_neck_bat_tie",       1, Bobs },  // bow tie shaped like a bat
    {"headMonster",         "head",     -4, Advert,  60, "sprite_head_head_monster",       1, Still},  // green monster head with horns and teeth, over the whole head
    {"skullFace",           "glasses",  -2, Advert,  50, "sprite_glasses_skull_face",      1, Bobs },  // skull face mask, hides the snout
    {"vampHair",            "head",      0, Coins,   50, "sprite_head_vamp_hair",          1, Still},  // slicked black vampire hair with a widow's peak
    {"vampDress",           "pants",     0, Coins,   50, "sprite_pants_vamp_dress",        1, Bobs },  // black and red vampire dress with a high collar
    {"itemVampTeeth",       "neck",     -1, Coins,   20, "sprite_neck_vamp_teeth",         1, Bobs },  // white vampire fangs over the snout
    {"itemPumpkinHat",      "head",      0, Free,     0, "sprite_head_pumpkin_hat",        1, Bobs },  // little orange pumpkin with a stem
    {"itemPumpkinSuit",     "pants",     0, Free,     0, "sprite_pants_pumpkin_suit",      1, Bobs },  // round orange pumpkin costume
    {"mummyWrap",           "pants",     0, Coins,   50, "sprite_pants_mummy_wrap",        1, Bobs },  // mummy bandages wound round the body
    // ---- the chef, and what VIP customers wear
    {"cookHat",             "head",      0, Coins,   30, "sprite_head_cook_hat",           1, Bobs },  // white chef's toque
    {"cookOutfit",          "pants",    -1, Coins,   50, "sprite_pants_cook_outfit",       1, Bobs },  // white chef's jacket with two rows of buttons
    {"tophat",              "head",      0, Coins,   50, "sprite_head_tophat",             1, Bobs },  // tall black top hat
    {"itemJacket",          "pants",     0, Coins,   50, "sprite_pants_jacket",            1, Bobs },  // smart dark jacket with a white shirt front
    {"itemMonocle",         "glasses",   0, Coins,   30, "sprite_glasses_monocle",         1, Bobs },  // gold monocle on one eye
    {"itemGoldChain",       "neck",      0, Coins,   50, "sprite_neck_gold_chain",         1, Bobs },  // thick gold chain
    // ---- first rewards, customers' accessories, workers
    {"itemHoboHat",         "head",     -1, Coins,   20, "sprite_head_hobo_hat",           1, Bobs },  // battered brown hobo hat
    {"itemPrisonHat",       "head",      0, Coins,   25, "sprite_head_prison_hat",         1, Bobs },  // black and white striped prisoner's cap
    {"militaryHelmet",      "head",     -2, Coins,   50, "sprite_head_military_helmet",    1, Bobs },  // green army helmet, covers the ears
    {"asianHat",            "head",      0, Coins,   30, "sprite_head_asian_hat",          1, Bobs },  // conical straw hat
    {"hardhat",             "head",      0, Coins,   20, "sprite_head_hardhat",            1, Bobs },  // yellow builder's hard hat
    {"policeHat",           "head",     -1, Coins,   30, "sprite_head_police_hat",         1, Bobs },  // blue police cap with a badge
    {"policeSiren",         "head",      0, Advert,  50, "sprite_head_police_siren",       4, Bobs , 0.15, nullptr, 0, 1},  // flashing police siren light (frames: red, off, blue, off)
    {"farmHat",             "head",     -1, Coins,   30, "sprite_head_farm_hat",           1, Bobs },  // wide straw farm hat
    {"farmEar",             "neck",      0, Coins,   20, "sprite_neck_farm_ear",           1, Bobs },  // ear of wheat held in the mouth
    {"farmDress",           "pants",     0, Coins,   50, "sprite_pants_farm_dress",        1, Bobs },  // checked farm dress
    {"suspenderPants",      "pants",    -1, Coins,   30, "sprite_pants_suspender_pants",   1, Bobs },  // brown trousers with suspenders
    {"itemCapRed",          "head",      0, Coins,   20, "sprite_head_cap_red",            1, Bobs },  // red mushroom cap with white spots
    {"itemMoustache",       "glasses",   0, Coins,   25, "sprite_glasses_moustache",       1, Bobs },  // bushy brown moustache under the snout
    // ---- hats
    {"propellerHat",        "head",     -1, Advert,  30, "sprite_head_propeller_hat",      1, Bobs },  // striped cap with a little propeller
    {"aviatorHat",          "head",     -1, Coins,   50, "sprite_head_aviator_hat",        1, Bobs },  // aviator's leather cap with goggles
    {"beerHat",             "head",     -2, Coins,   40, "sprite_head_beer_hat",           1, Bobs },  // helmet with two drink cans and straws, covers the ears
    {"itemHelmet",          "head",     -2, Coins,   50, "sprite_head_helmet",             1, Bobs },  // round grey helmet, covers the ears
    {"itemWarmHat",         "head",     -2, Coins,   40, "sprite_head_warm_hat",           1, Bobs },  // woolly hat with a bobble, covers the ears
    {"eggHat",              "head",     -4, Coins,   30, "sprite_head_egg_hat",            1, Bobs },  // broken egg shell sitting on the head
    {"cardboardHat",        "head",     -4, Coins,   20, "sprite_head_cardboard_hat",      1, Bobs },  // cardboard box over the head
    {"spaceHelmet",         "head",      1, Free,     0, "sprite_head_space_helmet",       1, Bobs },  // glass space helmet over the whole head
    {"spaceSuit",           "pants",     0, Free,     0, "sprite_pants_space_suit",        1, Bobs },  // white space suit
    {"itemGradCap",         "head",      0, Free,     0, "sprite_head_grad_cap",           1, Bobs },  // black graduation cap with a tassel
    {"itemKingsCrown",      "head",      0, Advert,  60, "sprite_head_kings_crown",        1, Bobs },  // gold king's crown with red jewels
    // ---- hair and wigs
    {"itemHatWig",          "head",      0, Coins,   60, "sprite_head_hat_wig",            1, Still},  // cap with long hair attached
    {"hunterWig",           "head",      0, Coins,   50, "sprite_head_hunter_wig",         1, Still},  // shaggy hunter's wig
    {"itemAfro",            "head",      0, Advert,  50, "sprite_head_afro",               1, Still},  // big round afro
    {"itemSlickWig",        "head",      0, Coins,   50, "sprite_head_slick_wig",          1, Still},  // slicked-back wig
    {"itemBuns",            "head",      0, Advert,  25, "sprite_head_buns",               1, Still},  // two hair buns
    {"itemHorns",           "head",      0, Advert,  30, "sprite_head_horns",              1, Still},  // pair of curved horns
    {"tavikHair",           "head",      0, Coins,  100, "sprite_head_tavik_hair",         1, Still},  // spiky costume hair
    {"tavikOutfit",         "pants",     0, Coins,  100, "sprite_pants_tavik_outfit",      1, Bobs },  // costume outfit with a belt and a cape
    // ---- eyes and glasses (the last three are also the temporary faces)
    {"itemCatEyes",         "glasses",  -1, Coins,   30, "sprite_glasses_cat_eyes",        1, Bobs },  // green cat eyes with slit pupils
    {"itemCuteEyes",        "glasses",  -1, Coins,   30, "sprite_glasses_cute_eyes",       1, Bobs },  // big shiny cute eyes
    {"bruisedEye",          "glasses",  -1, Coins,   10, "sprite_glasses_bruised_eye",     1, Bobs },  // one black eye
    {"heartGlasses",        "glasses",  -1, Coins,   30, "sprite_glasses_heart_glasses",   1, Bobs },  // pink heart-shaped glasses
    {"vrGlasses",           "glasses",  -1, Free,     0, "sprite_glasses_vr_glasses",      1, Bobs },  // VR headset over the eyes
    {"sleepMask",           "glasses",  -1, Coins,   20, "sprite_glasses_sleep_mask",      1, Bobs },  // sleep mask over the eyes
    {"nerdGlasses",         "glasses",   0, Coins,   30, "sprite_glasses_nerd_glasses",    1, Bobs },  // thick black-rimmed glasses
    {"itemEyePatch",        "glasses",   0, Coins,   10, "sprite_glasses_eye_patch",       1, Bobs },  // pirate's eye patch
    {"itemAviators",        "glasses",   0, Coins,   50, "sprite_glasses_aviators",        1, Bobs },  // aviator sunglasses
    {"itemBlackMask",       "glasses",   1, Coins,   50, "sprite_glasses_black_mask",      1, Bobs },  // black bandit's eye mask
    {"itemHappyEyes",       "glasses",  -1, Coins,   10, "sprite_glasses_happy_eyes",      1, Bobs },  // happy closed eyes (upturned arcs)
    {"itemSleepyEyes",      "glasses",  -1, Coins,   10, "sprite_glasses_sleepy_eyes",     1, Bobs },  // sleepy half-closed eyes
    {"eyesDollars",         "glasses",  -1, Coins,   10, "sprite_glasses_eyes_dollars",    1, Bobs },  // eyes with dollar signs
    // ---- neck pieces
    {"pacifier",            "neck",     -1, Free,     0, "sprite_neck_pacifier",           1, Bobs , 0, "sprite_icon_pacifier", 0, 1},  // baby's pacifier over the snout
    {"champBelt",           "neck",      0, Free,     0, "sprite_neck_champ_belt",         1, Bobs },  // champion's gold belt
    {"itemCamera",          "neck",      0, Free,     0, "sprite_neck_camera",             1, Bobs },  // camera on a strap
    {"itemChristmasLights", "neck",      0, Coins,  100, "sprite_neck_christmas_lights",   4, Bobs , 0.03, nullptr, 0, 1},  // string of coloured Christmas lights (frames: the lights take turns)
    // ---- costumes
    {"sharkCostume",        "pants",     0, Free,     0, "sprite_pants_shark_costume",     1, Bobs , 0, nullptr, 0, 0.7},  // grey shark costume with a fin
    {"itemHotdog",          "pants",     0, Coins,   50, "sprite_pants_hotdog",            1, Bobs },  // hot-dog costume
    {"itemMankini",         "pants",     0, Coins,   30, "sprite_pants_mankini",           1, Bobs },  // green mankini
    {"santaCoat",           "pants",     0, Advert,  25, "sprite_pants_santa_coat",        1, Bobs },  // red Santa coat with white fur
    {"itemSwimTrunks",      "pants",     0, Coins,   25, "sprite_pants_swim_trunks",       1, Bobs },  // striped swimming trunks
    {"itemSailorHat",       "head",      0, Coins,   30, "sprite_head_sailor_hat",         1, Bobs },  // white sailor's cap
    {"itemSailorJacket",    "pants",     0, Coins,   50, "sprite_pants_sailor_jacket",     1, Bobs },  // blue and white sailor's top
    // ---- more hats
    {"itemMohawk",          "head",      0, Advert,  30, "sprite_head_mohawk",             1, Still},  // tall pink mohawk
    {"itemPonytail",        "head",      0, Coins,   50, "sprite_head_ponytail",          31, Still, 0, nullptr, 30, 0.9},  // hair tied in a ponytail (frame 30: the icon pose)
    {"itemCatEars",         "head",      0, Advert,  50, "sprite_head_cat_ears",           1, Still},  // pair of cat ears on a band
    {"itemCowboyHat",       "head",      0, Coins,   40, "sprite_head_cowboy_hat",         1, Bobs },  // brown cowboy hat
    {"itemPartyHat",        "head",      0, Advert,  30, "sprite_head_party_hat",          1, Bobs },  // striped paper party cone
    {"itemPirateHat",       "head",      0, Coins,   60, "sprite_head_pirate_hat",         1, Bobs },  // black pirate's hat with a skull
    {"itemWitchHat",        "head",      0, Coins,  100, "sprite_head_witch_hat",          1, Bobs },  // pointed purple witch's hat
    {"itemBowlerHat",       "head",      0, Coins,   50, "sprite_head_bowler_hat",         1, Bobs },  // round black bowler hat
    {"itemBaseballCap",     "head",      0, Coins,   10, "sprite_head_baseball_cap",       1, Bobs },  // blue baseball cap
    {"itemFlowerCrown",     "head",      0, Advert,  30, "sprite_head_flower_crown",       1, Bobs },  // crown of flowers
    {"itemVikingHelmet",    "head",      0, Advert,  60, "sprite_head_viking_helmet",      1, Bobs },  // viking helmet with horns
    {"itemBeret",           "head",      0, Coins,   30, "sprite_head_beret",              1, Bobs },  // red beret
    {"itemSombrero",        "head",      0, Advert,  50, "sprite_head_sombrero",           1, Bobs },  // wide sombrero
    {"itemFez",             "head",      0, Coins,   50, "sprite_head_fez",                1, Bobs },  // red fez with a tassel
    {"itemBeanie",          "head",     -1, Coins,   20, "sprite_head_beanie",             1, Bobs },  // knitted beanie pulled down
    {"itemNightCap",        "head",     -1, Coins,   30, "sprite_head_night_cap",          1, Bobs },  // long striped nightcap with a bobble
    {"itemJesterHat",       "head",     -1, Advert,  60, "sprite_head_jester_hat",         1, Bobs },  // jester's hat with bells
    {"itemFlatCap",         "head",     -1, Coins,   25, "sprite_head_flat_cap",           1, Bobs },  // tweed flat cap
    {"itemHeadband",        "head",     -1, Coins,   10, "sprite_head_headband",           1, Bobs },  // sweatband round the forehead
    {"itemSunHat",          "head",     -1, Advert,  25, "sprite_head_sun_hat",            1, Bobs },  // floppy sun hat
    {"itemKnightHelmet",    "head",     -2, Coins,   70, "sprite_head_knight_helmet",      1, Bobs },  // knight's steel helmet, covers the ears
    {"itemBucket",          "head",     -4, Coins,   30, "sprite_head_bucket",             1, Bobs },  // bucket turned over the head
    // ---- more outfits
    {"itemTuxedo",          "pants",     0, Coins,  100, "sprite_pants_tuxedo",            1, Bobs },  // black tuxedo with a bow
    {"itemOveralls",        "pants",     0, Coins,   50, "sprite_pants_overalls",          1, Bobs },  // denim overalls
    {"itemHoodie",          "pants",    -1, Coins,   50, "sprite_pants_hoodie",            1, Bobs },  // grey hoodie
    {"itemRaincoat",        "pants",     0, Coins,   50, "sprite_pants_raincoat",          1, Bobs },  // yellow raincoat
    {"itemKimono",          "pants",     0, Advert,  30, "sprite_pants_kimono",            1, Bobs },  // patterned kimono with a sash
    {"itemPirateCoat",      "pants",     0, Coins,   50, "sprite_pants_pirate_coat",       1, Bobs },  // long red pirate's coat
    {"itemKnightArmor",     "pants",     0, Advert, 100, "sprite_pants_knight_armor",      1, Bobs },  // knight's steel armour
    {"itemPoliceUniform",   "pants",     0, Coins,   50, "sprite_pants_police_uniform",    1, Bobs },  // blue police uniform
    {"itemFirefighterSuit", "pants",     0, Coins,  100, "sprite_pants_firefighter_suit",  1, Bobs },  // firefighter's suit with yellow stripes
    {"itemLabCoat",         "pants",    -1, Coins,   50, "sprite_pants_lab_coat",          1, Bobs },  // white lab coat
    {"itemTShirt",          "pants",    -1, Coins,   20, "sprite_pants_t_shirt",           1, Bobs },  // plain red T-shirt
    {"itemStripedShirt",    "pants",    -1, Coins,   30, "sprite_pants_striped_shirt",     1, Bobs },  // blue and white striped shirt
    {"itemSweater",         "pants",    -1, Coins,   40, "sprite_pants_sweater",           1, Bobs },  // knitted green sweater
    {"itemBallGown",        "pants",     0, Coins,   60, "sprite_pants_ball_gown",         1, Bobs },  // pink ball gown
    {"itemTutu",            "pants",     0, Coins,   50, "sprite_pants_tutu",              1, Bobs },  // pink ballet tutu
    {"itemCowboyVest",      "pants",     0, Coins,   50, "sprite_pants_cowboy_vest",       1, Bobs },  // brown cowboy vest
    {"itemHawaiianShirt",   "pants",     0, Coins,   50, "sprite_pants_hawaiian_shirt",    1, Bobs },  // flowered Hawaiian shirt
    {"itemWizardRobe",      "pants",     0, Advert,  30, "sprite_pants_wizard_robe",       1, Bobs },  // blue wizard's robe with stars
    {"itemDinoCostume",     "pants",     0, Advert, 100, "sprite_pants_dino_costume",      1, Bobs , 0, nullptr, 0, 0.7},  // green dinosaur costume with a tail
    {"itemChickenSuit",     "pants",     0, Advert,  50, "sprite_pants_chicken_suit",      1, Bobs },  // feathered chicken suit
    {"itemBananaSuit",      "pants",     0, Advert,  50, "sprite_pants_banana_suit",       1, Bobs },  // yellow banana costume
    {"itemPajamas",         "pants",    -1, Coins,   30, "sprite_pants_pajamas",           1, Bobs },  // blue pyjamas with dots
    {"itemApron",           "pants",    -1, Coins,   25, "sprite_pants_apron",             1, Bobs },  // kitchen apron
    {"itemKilt",            "pants",     0, Coins,   50, "sprite_pants_kilt",              1, Bobs },  // tartan kilt
    {"itemToga",            "pants",     0, Coins,   50, "sprite_pants_toga",              1, Bobs },  // white toga
    {"itemSuperheroSuit",   "pants",     0, Advert,  80, "sprite_pants_superhero_suit",    1, Bobs },  // superhero suit with a cape
    // ---- more eyes and glasses
    {"itemStarEyes",        "glasses",  -1, Coins,   30, "sprite_glasses_star_eyes",       1, Bobs },  // star-shaped eyes
    {"itemAngryEyes",       "glasses",  -1, Coins,   25, "sprite_glasses_angry_eyes",      1, Bobs },  // angry eyes with frowning brows
    {"itemSwirlyEyes",      "glasses",  -1, Coins,   20, "sprite_glasses_swirly_eyes",     1, Bobs },  // dizzy swirly eyes
    {"itemGooglyEyes",      "glasses",  -1, Advert,  30, "sprite_glasses_googly_eyes",     1, Bobs },  // wobbly googly eyes
    {"itemGasMask",         "glasses",  -2, Coins,   50, "sprite_glasses_gas_mask",        1, Bobs },  // gas mask, hides the snout
    {"itemRoundGlasses",    "glasses",   0, Coins,   25, "sprite_glasses_round_glasses",   1, Bobs },  // small round glasses
    {"itemStarGlasses",     "glasses",   0, Advert,  25, "sprite_glasses_star_glasses",    1, Bobs },  // star-shaped party glasses
    // ---- more neck pieces
    {"itemScarf",           "neck",      0, Coins,   25, "sprite_neck_scarf",              1, Bobs },  // striped scarf
    {"itemBowTie",          "neck",      0, Coins,   30, "sprite_neck_bow_tie",            1, Bobs },  // red bow tie
    {"itemNecktie",         "neck",      0, Coins,   20, "sprite_neck_necktie",            1, Bobs },  // blue necktie
    {"itemMedal",           "neck",      0, Advert,  20, "sprite_neck_medal",              1, Bobs },  // gold medal on a ribbon
    {"itemPearlNecklace",   "neck",      0, Coins,   40, "sprite_neck_pearl_necklace",     1, Bobs },  // pearl necklace
    {"itemCowBell",         "neck",      0, Coins,   30, "sprite_neck_cow_bell",           1, Bobs },  // cow bell on a collar
    {"itemFlowerLei",       "neck",      0, Advert,  20, "sprite_neck_flower_lei",         1, Bobs },  // garland of flowers
    {"itemWhistle",         "neck",      0, Coins,   20, "sprite_neck_whistle",            1, Bobs },  // whistle on a cord
    {"itemBib",             "neck",      0, Coins,   10, "sprite_neck_bib",                1, Bobs },  // baby's bib
    {"itemCape",            "neck",      0, Advert,  30, "sprite_neck_cape",               1, Bobs },  // red cape tied at the neck
    {"itemStethoscope",     "neck",      0, Advert,  20, "sprite_neck_stethoscope",        1, Bobs },  // doctor's stethoscope
    {"itemHeadphones",      "neck",      0, Advert,  25, "sprite_neck_headphones",         1, Bobs },  // headphones round the neck
    {"itemSpikedCollar",    "neck",      0, Coins,   30, "sprite_neck_spiked_collar",      1, Bobs },  // spiked collar
    {"itemNeckerchief",     "neck",      0, Coins,   20, "sprite_neck_neckerchief",        1, Bobs },  // neckerchief
    // ---- winter
    {"santaHat",            "head",     -1, Coins,   25, "sprite_head_santa_hat",          1, Bobs },  // red Santa hat with a white bobble
    {"elfHat",              "head",     -1, Coins,   25, "sprite_head_elf_hat",            1, Bobs },  // green pointed elf hat
    {"elfCoat",             "pants",     0, Coins,   50, "sprite_pants_elf_coat",          1, Bobs },  // green elf coat with a belt
});
// clang-format on

}  // namespace

std::span<const ItemRow> ItemTableRows() { return kRows; }
