/*
 * Builds the host's periodic record of synchronised objects, applies such records on the other
 * peers, and keeps the stats and outfits of each client. SendSyncData wraps the result of
 * NetworkGameData in a "sync" message; SyncGame matches the entries of a record to local objects
 * by network id, spawns fighters it has no object for and moves remote characters towards the sent
 * positions. Stats and outfits live in the game member of the Network object, keyed by the text
 * form of the client id, and NetStatsUpdate copies the stats into the Player fields. PlayerSpawn
 * fills a player slot and treats this peer's own fighter apart from those of the others.
 */
#include "legacy/net_sync.h"

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "characters/chef.h"
#include "characters/kinds.h"
#include "characters/rig.h"
#include "characters/track_ball.h"
#include "progress/level_control.h"
#include "frame/camera.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/pool.h"
#include "frame/stats.h"
#include "engine/core/log.h"
#include "legacy/net_messages.h"
#include "legacy/network.h"

namespace {

constexpr double kSpotGap = 128;  // spawn spots of a level lie this far apart along x

// Gives the fallback for a missing key, a value that is not a number, and also NaN or infinity. A
// NaN let through to a position would stay there, as blending with it gives NaN again.
double Num(const Json& entry, const char* key, double fallback = 0) {
  const Json* v = engine::JsonFind(entry, key);
  if (!v || !v->is_number()) return fallback;
  const double d = v->get<double>();
  return std::isfinite(d) ? d : fallback;
}

// One past the last filled player slot.
int PlayerSlotsUsed(const Game& g) {
  int used = 0;
  // Gaps count as used: with slots 0 and 2 filled the result is 3, not 2.
  for (std::size_t i = 0; i < g.player.size(); ++i)
    if (g.player[i].Get()) used = static_cast<int>(i) + 1;
  return used;
}

void ForEachPlayer(const std::function<void(Player&)>& fn) {
  engine::GetWorld().Each<Player>([&](Player& p) { fn(p); });
}

// The restaurant has no enemy kinds (its enemy list stays empty), so an enemy named by a sync
// is skipped.
GameObject* SpawnEnemy(int level, int spot, const std::string& kind) {
  // The log key contains the kind, so each unknown kind is reported once and not again with every
  // record that names it.
  engine::LogOnce("net-enemy-" + kind, "online: no enemy kind \"" + kind + "\" to spawn; skipped");
  return nullptr;
}

// A character that a sync reports dead leaves the game.
void EnemyDestroy(Character& c) {
  if (dynamic_cast<Player*>(&c)) return;  // a fighter dies by its own step
  InstanceRemove(&c);
}

}  // namespace

bool NetIsId(const Json& id) {
  if (id.is_string()) return !id.get_ref<const std::string&>().empty();
  // The unsigned test has to come before the integer one, which accepts unsigned values too: a
  // 64-bit id above the signed range would be read there as negative and refused.
  if (id.is_number_unsigned()) return id.get<std::uint64_t>() != 0;
  if (id.is_number_integer()) return id.get<std::int64_t>() > 0;
  return false;
}

// ---- spots

int LevelGetCurrent() {
  const LevelControl* lc = GetLevelControl();
  return lc ? lc->current : -1;
}

// Spot 5 is the middle of the camera's game area and the others step away from it along x. With
// gameRight 1920, spot 7 lies at 960 + 2 * 128 = 1216. The y is the same for each spot, and
// without a camera the middle is 0, 0.
void SpotPosition(int spot, double& x, double& y) {
  x = 0;
  y = 0;
  if (const Camera* cam = GetCamera()) {
    x = cam->gameRight * 0.5;
    y = cam->gameBottom * 0.5;
  }
  x += (spot - 5) * kSpotGap;
}

// Inverse of SpotPosition, rounded to the nearest spot: an x 150 right of the middle gives 150 /
// 128 = 1.17, so spot 6. The result is not limited, so a far x gives a negative or large spot.
int SpotFromDist(double x) {
  double x0 = 0, y0 = 0;
  SpotPosition(5, x0, y0);
  return 5 + static_cast<int>(std::round((x - x0) / kSpotGap));
}

// ---- sync

void SendSyncData() {
  Network* net = GetNetwork();
  if (!net || engine::GetWorld().RoomName() != "RoomGame") return;
  // Counts calls down to the next record; with syncFreq 6, each sixth call sends one. Outside
  // "RoomGame" the countdown stands still.
  if (--net->sync <= 0) {
    NetSend(Json{{"cmd", "sync"}, {"game", NetworkGameData()}});
    net->sync = net->syncFreq;
  }
}

// A player goes by its client id, other objects by their uuid. SyncGame builds its lookup with the
// same choice, so the two have to change together. The "sync" of 0 is a default that Char
// overwrites.
Json Obj(const GameObject& obj) {
  const auto* p = dynamic_cast<const Player*>(&obj);
  return Json{{"UID", p ? p->clientId : obj.uuid}, {"index", obj.index}, {"sync", 0}};
}

// Sends the base position, the one SyncGame blends, while Proj sends x and y. An object that is
// not a Character still gets a full entry, with hp and speeds of 0 and standing on the ground.
Json Char(const GameObject& obj) {
  Json e = Obj(obj);
  const auto* c = dynamic_cast<const Character*>(&obj);
  e["ID"] = obj.ID;
  e["x"] = obj.basex;
  e["y"] = obj.basey;
  e["dir"] = obj.bdir;
  e["hp"] = c ? c->hp : 0;
  e["hS"] = c ? c->hSpeed : 0;
  e["vS"] = c ? c->vSpeed : 0;
  e["g"] = c ? c->onGround : true;
  e["kb"] = c ? c->kb : false;
  e["sync"] = obj.sync;
  return e;
}

Json Proj(const GameObject& obj) {
  Json e = Obj(obj);
  e["x"] = obj.x;
  e["y"] = obj.y;
  e["speed"] = 0;
  e["direction"] = obj.angle;
  return e;
}

// Walks the world once and leaves out objects whose sync value is none of the three kinds. "rand"
// carries the host's index into the random pool, so that the peers can continue from the same
// place.
Json NetworkGameData() {
  Network* net = GetNetwork();
  Json list = Json::array();
  engine::GetWorld().Each<GameObject>([&](GameObject& obj) {
    if (obj.sync == kSyncPlayer || obj.sync == kSyncCharacter) list.push_back(Char(obj));
    else if (obj.sync == kSyncProjectile) list.push_back(Proj(obj));
  });
  const Config* c = GetConfig();
  Json record{{"state", net ? net->state : "gameWaiting"},
              {"list", list},
              {"rand", c ? c->rando.index : 0}};
  if (net) net->objCount = static_cast<int>(list.size());
  return record;
}

// Returns false before changing anything on the host, without a level control, or for a record
// that is not an object. A bad entry inside a good record is skipped alone and the result is still
// true.
bool SyncGame(const Json& record, bool isHost) {
  if (isHost) return false;
  if (!GetLevelControl()) return false;
  if (!record.is_object()) {
    Log("online: a sync that is not a record; dropped");
    return false;
  }
  Network* net = GetNetwork();
  if (Config* c = GetConfig()) {
    // The index has to be a whole number inside the pool: with 100 values 99 is taken, while 100,
    // 2.5 or a missing key (read as -1) leave the local index as it is.
    const double rand = Num(record, "rand", -1);
    if (rand >= 0 && rand < static_cast<double>(c->rando.pool.size()) && rand == std::floor(rand))
      c->rando.index = static_cast<int>(rand);
  }
  // The game objects by network id, once for the whole record.
  std::map<std::string, GameObject*> byId;
  engine::GetWorld().Each<GameObject>([&](GameObject& obj) {
    const auto* p = dynamic_cast<const Player*>(&obj);
    const Json& id = p ? p->clientId : obj.uuid;
    // When two objects share an id, emplace keeps the first one met.
    if (NetIsId(id)) byId.emplace(NetIdText(id), &obj);
  });
  const Json* list = engine::JsonFind(record, "list");
  if (list && list->is_array()) {
    for (const Json& entry : *list) {
      if (!entry.is_object()) continue;
      const Json* uid = engine::JsonFind(entry, "UID");
      // An entry that names no peer's object (a local-only character) has nothing to match.
      if (!uid || !NetIsId(*uid)) continue;
      const int sync = static_cast<int>(Num(entry, "sync", 0));
      const double x = Num(entry, "x"), y = Num(entry, "y");
      const double index = Num(entry, "index", -1);
      GameObject* obj = nullptr;
      if (auto it = byId.find(NetIdText(*uid)); it != byId.end()) obj = it->second;
      if (!obj) {
        // The limit applies only to objects still to be made; a known object is updated whatever
        // index its entry has.
        if (index < 0 || index >= kNetMaxPlayers) {
          Log("online: a sync entry with index " + engine::JsonDump(index) + " is skipped");
          continue;
        }
        if (sync == kSyncPlayer) {
          // PlayerSpawn numbers the fighter by the slots used on this peer; the index from the
          // host's record then replaces that number.
          if (PlayerFighter* f = PlayerSpawn(*uid, SpotFromDist(x))) {
            f->isOnline = true;
            f->index = static_cast<int>(index);
            obj = f;
          }
        } else if (sync == kSyncCharacter) {
          const std::string kind = engine::JsonString(entry, "ID", "");
          if (GameObject* e = SpawnEnemy(LevelGetCurrent(), SpotFromDist(x), kind)) {
            e->isOnline = true;
            e->uuid = *uid;
            e->remote = true;
            e->index = static_cast<int>(index);
            obj = e;
          }
        }
        // Entered at once, so a second entry with the same id in this record updates the object
        // instead of spawning another.
        if (obj) byId.emplace(NetIdText(*uid), obj);
      }
      // This peer's own fighter has remote set to false, so the host's record does not move it.
      if (!obj || (obj->sync != kSyncPlayer && obj->sync != kSyncCharacter) || obj->dead || !obj->remote) continue;
      auto* c = dynamic_cast<Character*>(obj);
      obj->bdir = Num(entry, "dir", obj->bdir) < 0 ? -1 : 1;
      // Closes half of the gap with each record, which smooths the motion: an object at 100 with
      // 140 sent goes to 120, then to 130.
      obj->basex += (x - obj->basex) * 0.5;
      obj->basey += (y - obj->basey) * 0.5;
      if (c) {
        c->hSpeed = Num(entry, "hS");
        c->vSpeed = Num(entry, "vS");
        const Json* g = engine::JsonFind(entry, "g");
        const Json* kb = engine::JsonFind(entry, "kb");
        c->onGround = g && g->is_boolean() ? g->get<bool>() : c->onGround;
        c->kb = kb && kb->is_boolean() ? kb->get<bool>() : c->kb;
        c->hp = Num(entry, "hp", c->hp);
        // Runs with each record that leaves hp at 0 or below. A Player stays in the game, as
        // EnemyDestroy passes it over.
        if (c->hp <= 0) EnemyDestroy(*c);
      }
    }
  }
  const Json* state = engine::JsonFind(record, "state");
  // Forced, because NetGameSetState otherwise refuses a change on a peer that is not the host. The
  // comparison keeps an unchanged state from being set again with each record.
  if (net && state && state->is_string() && state->get<std::string>() != net->state)
    NetGameSetState(state->get<std::string>(), true);
  if (net) net->firstSync = false;
  return true;
}

void SyncPlayer(Player& player, const Json& entry) {
  player.bdir = Num(entry, "dir", player.bdir) < 0 ? -1 : 1;
  player.hSpeed = Num(entry, "hS");
  player.vSpeed = Num(entry, "vS");
  const Json* g = engine::JsonFind(entry, "g");
  if (g && g->is_boolean()) player.onGround = g->get<bool>();
  const double x = Num(entry, "x", player.basex), y = Num(entry, "y", player.basey);
  // Logged before the move, so the number is the distance between the local and the sent position.
  Log("SYNC PLAYER: " + engine::JsonDump(std::hypot(x - player.basex, y - player.basey)));
  // Only y is smoothed, by a quarter of the gap: at 100 with 140 sent it becomes 110. The x is
  // taken over whole.
  player.basey += (y - player.basey) * 0.25;
  player.basex = x;
}

// ---- players

PlayerFighter* PlayerSpawn(const Json& clientId, int spot) {
  Game* g = GetGame();
  if (!g || !NetIsId(clientId)) return nullptr;
  const int index = PlayerSlotsUsed(*g);
  if (index >= kNetMaxPlayers) {
    Log("online: every player slot is taken; no fighter for " + NetIdText(clientId));
    return nullptr;
  }
  double x = 0, y = 0;
  SpotPosition(spot, x, y);
  auto* f = InstanceCreate<PlayerFighter>(x, y);
  if (!f) return nullptr;
  f->basex = x;
  f->basey = y;
  CharSet(*f, "pig");
  f->god = 60;
  f->clientId = clientId;
  // The uuid repeats the client id, so lookups by either one find this fighter.
  f->uuid = clientId;
  f->isHost = IsHost(clientId);
  f->index = index;
  f->isOnline = IsOnlineGame();
  const bool own = IsMe(clientId);
  f->controls = f->controlsDefault = own ? g->defaultScheme[0] : 9;
  if (own) {
    if (TrackBall* t = TrackBallCreate(*f)) {
      f->tracker = t;
      if (Camera* cam = GetCamera()) {
        cam->track = t;
        cam->left = t->x;
      }
    }
    f->isLocal = true;
    f->localIndex = 0;
  } else {
    f->localIndex = -1;
    f->isLocal = false;
  }
  g->player[static_cast<std::size_t>(index)] = f;
  Log("SPAWN FIGHTER: " + NetIdText(clientId) + " at " + engine::JsonDump(x) + "," +
      engine::JsonDump(y));
  if (own) {
    f->remote = false;
    f->netRelay = f->isOnline;
    f->netClientId = NetIdText(clientId);
    // An outfit that is not an object goes out as an empty object, since NetSetOutfit ignores
    // other values.
    SendCosmetics(f->uuid, f->index, f->outfit.is_object() ? f->outfit : Json::object());
    RigJump(*f, -5, 0);
  } else {
    f->remote = true;
    // An outfit that arrived before this fighter existed was kept by NetSetOutfit and is put on
    // now.
    const Json outfit = NetGetOutfit(clientId);
    if (outfit.is_object()) PlayerDressUp(*f, outfit);
  }
  return f;
}

Player* PlayerWithClientId(const Json& clientId) {
  Player* found = nullptr;
  ForEachPlayer([&](Player& p) {
    if (!found && p.clientId == clientId) found = &p;
  });
  return found;
}

// ---- stats

void NetStatsReset() {
  if (Network* net = GetNetwork()) net->game.stats = Json::object();
}

void NetStatsCreate(const Json& clientId) {
  Network* net = GetNetwork();
  if (!net) return;
  const Json ammo = Mod("mAmmoMax");
  Json record{{KEY_AMMO, ammo.is_number() ? ammo : Json(0)}, {"enemiesKilled", 0}};
  // Has to be stored before NetStatsUpdate runs: that function calls back here for each peer
  // without a record, and finding this one is what ends the recursion.
  net->game.stats[NetIdText(clientId)] = record;
  Log(NetIdText(clientId) + " " + engine::JsonDump(record), true);
  NetStatsUpdate();
}

// Even a read through this function creates the client's record when there is none. The reference
// points into the Network's stats, so do not hold it across NetStatsReset. Without a Network the
// caller gets a scratch object, emptied on each call.
Json& NetStatsForClient(const Json& clientId) {
  static Json none = Json::object();
  Network* net = GetNetwork();
  if (!net) return none = Json::object();
  Json& rec = net->game.stats[NetIdText(clientId)];
  if (!rec.is_object()) rec = Json::object();
  return rec;
}

Json NetStatGet(const Json& clientId, const std::string& key, const Json& fallback) {
  const Json& rec = NetStatsForClient(clientId);
  const Json* v = engine::JsonFind(rec, key);
  return v ? *v : fallback;
}

void NetStatSet(const Json& clientId, const std::string& key, const Json& value, bool send) {
  NetStatsForClient(clientId)[key] = value;
  if (send) SendStatsForClient(clientId);
}

void NetStatChange(const Json& clientId, const std::string& key, double amount, bool send) {
  Json& rec = NetStatsForClient(clientId);
  const Json* v = engine::JsonFind(rec, key);
  // A missing or non-numeric value counts as 0, so the first change by 2 stores 2.
  rec[key] = (v && v->is_number() ? v->get<double>() : 0) + amount;
  if (send) SendStatsForClient(clientId);
}

namespace {
// The player whose stats this peer may write: an existing one, in an online game it hosts.
const Player* HostedPlayer(const engine::Ref<Player>& player) {
  const Player* p = player.Get();
  return p && IsOnlineGame() && IsHost() ? p : nullptr;
}
}  // namespace

bool PlayerStatChange(const engine::Ref<Player>& player, const std::string& key, double delta) {
  const Player* p = HostedPlayer(player);
  if (!p) return false;
  NetStatChange(p->clientId, key, delta);
  return true;
}

bool PlayerStatSet(const engine::Ref<Player>& player, const std::string& key, const Json& value) {
  const Player* p = HostedPlayer(player);
  if (!p) return false;
  NetStatSet(p->clientId, key, value);
  return true;
}

void SendStatsForClient(const Json& clientId) {
  const Network* net = GetNetwork();
  const Json* rec = net ? engine::JsonFind(net->game.stats, NetIdText(clientId)) : nullptr;
  // A client without a record is sent as null; the lookup here does not create one.
  SendStats(clientId, rec ? *rec : Json());
}

void NetSendStats(const Player* skip) {
  // The ids are gathered first, so nothing is sent while the world is being walked.
  std::vector<Json> ids;
  ForEachPlayer([&](Player& p) {
    if (&p != skip && NetIsId(p.clientId)) ids.push_back(p.clientId);
  });
  for (const Json& id : ids) SendStatsForClient(id);
}

void StatsSync(const Json& clientId, const Json& stats) {
  // The host's own records are the source of the stats, so it ignores incoming ones. Elsewhere the
  // new record replaces the old one whole.
  if (IsHost() || !stats.is_object()) return;
  if (Network* net = GetNetwork()) net->game.stats[NetIdText(clientId)] = stats;
  NetStatsUpdate();
}

void NetStatsUpdate() {
  Network* net = GetNetwork();
  if (!net) return;
  std::vector<Player*> players;
  ForEachPlayer([&](Player& p) { players.push_back(&p); });
  for (Player* p : players) {
    // Only a peer's fighter has a record; the local chefs of the restaurant carry no id.
    if (!NetIsId(p->clientId)) continue;
    const std::string key = NetIdText(p->clientId);
    if (!engine::JsonFind(net->game.stats, key)) NetStatsCreate(p->clientId);
    const Json& rec = net->game.stats[key];
    p->kills = static_cast<int>(Num(rec, "enemiesKilled", 0));
    // Ammo is held at 0 or above, so a stored -3 gives 0.
    p->ammo = static_cast<int>(std::max(0.0, Num(rec, KEY_AMMO, 0)));
  }
  StatUpdateStrings();
}

// ---- outfits

void NetSetOutfit(const Json& clientId, const Json& outfit) {
  Network* net = GetNetwork();
  if (!net || !outfit.is_object()) return;
  net->game.outfits[NetIdText(clientId)] = outfit;
  std::vector<Player*> players;
  ForEachPlayer([&](Player& p) {
    if (p.clientId == clientId) players.push_back(&p);
  });
  for (Player* p : players) PlayerDressUp(*p, outfit);
}

Json NetGetOutfit(const Json& clientId) {
  const Network* net = GetNetwork();
  const Json* v = net ? engine::JsonFind(net->game.outfits, NetIdText(clientId)) : nullptr;
  return v ? *v : Json();
}

const Json& NetGetOutfits() {
  static const Json none = Json::object();
  const Network* net = GetNetwork();
  return net ? net->game.outfits : none;
}

void NetSendOutfits() {
  Network* net = GetNetwork();
  if (!net) return;
  // Keys are the text form of each id; the message carries the id itself.
  std::vector<std::pair<Json, Json>> outfits;
  for (const auto& [key, outfit] : net->game.outfits.items()) {
    Json id = key;
    if (net->useSteam) {
      try {
        // Store ids are numbers, so the key is turned back into one; stoull throws on text that
        // does not start with a number, and the id then stays text.
        id = static_cast<std::uint64_t>(std::stoull(key));
      } catch (...) {
      }
    }
    outfits.emplace_back(id, outfit);
  }
  for (const auto& [id, outfit] : outfits) SendCosmetics(id, 0, outfit);
  // Alarm 8 of the Network then reloads the cosmetics of the players.
  net->alarm[8] = 30;
}
