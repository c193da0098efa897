/*
 * Keeps the books of what stations take in and give out: it adds input and output records, tests
 * acceptance, moves goods and characters through them and uses up inputs for cooking. A delivery
 * finds its record, raises the count, refreshes the derived flags, spends a use and may then
 * remove completed records before the stack alert is checked. Records live in vectors on the
 * GameObject, so adding or clearing them invalidates references to them. Acceptance and delivery
 * are separate steps: the adding functions do not look at the limit themselves.
 */
#include "kitchen/station_io.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/character.h"
#include "characters/chef.h"
#include "frame/particles.h"
#include "progress/interest.h"
#include "customers/orders.h"
#include "frame/squish.h"
#include "engine/core/log.h"
#include "frame/log.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "kitchen/converter.h"
#include "kitchen/stacks.h"
#include "kitchen/station.h"

namespace {

template <typename R>
void Refresh(R& r) {
  // A limit of 0 means no limit: such a record is never full and reports 99999 as its room. With
  // limit 5 and count 2 the room is 3; a count pushed past the limit makes it negative.
  r.isEmpty = r.count == 0;
  r.isFull = r.limit != 0 && r.count >= r.limit;
  r.freeRoom = r.limit != 0 ? r.limit - r.count : 99999;
}

// Compares the live count instead of isFull, so the answer does not depend on UpdateCounts having
// run.
bool HasRoom(const Input& in) { return in.limit == 0 || in.count < in.limit; }

// The acceptance rule on one input list.
bool ListTakes(const std::vector<Input>& inputs, std::string_view ID, bool ignoreAny) {
  for (const Input& in : inputs) {
    // Inputs for characters never take goods, whatever their ID says.
    if (in.IsCharInput()) continue;
    const bool matches = (in.ID == "any" && !ignoreAny) || in.ID == ID;
    if (matches && HasRoom(in)) return true;
  }
  return false;
}

const engine::KindInfo* ZoneKind() {
  // Looked up by name on the first call only; that answer is kept, a null one included.
  static const engine::KindInfo* kind = engine::KindByName("Zone");
  return kind;
}

void GoalCompleteIfValue(CharGoal& goal, int value) {
  if (goal.valueKind == GoalValueKind::kNumber && goal.valueNumber == value) goal.completed = true;
}

void CookingLog(const GameObject& station, std::string_view what, std::string_view ID) {
  static std::string line;  // written at every delivery: a buffer of its own
  line.assign(station.ID).append(what).append(ID);
  engine::LogLine(line);
}

}  // namespace

void UpdateCounts(Input& input) {
  // Where an input holds instances, their number is the count, and a count set by hand is
  // overwritten here.
  if (input.hasItems) input.count = static_cast<int>(input.items.size());
  Refresh(input);
}

void UpdateCounts(Output& output) { Refresh(output); }

InputIndicator MakeInputIndicator(const GameObject& station, int inputIndex, int index) {
  InputIndicator ind;
  ind.index = index;
  ind.input = inputIndex;
  // An index outside the inputs still gives an indicator, with its ID, icon and optional flag left
  // at their defaults.
  if (inputIndex >= 0 && static_cast<std::size_t>(inputIndex) < station.inputs.size()) {
    const Input& in = station.inputs[static_cast<std::size_t>(inputIndex)];
    ind.ID = in.ID;
    ind.icon = in.icon;
    ind.optional = in.optional;
  }
  return ind;
}

// ---- Set-up.

Input& StationAddInput(GameObject& station, const std::string& ID, int count, int uses, int limit,
                       engine::Ref<engine::Instance> owner) {
  // The reference returned below stays valid only until the next input is added or completed ones
  // are cleared.
  Input& in = station.inputs.emplace_back(ID, count, uses, limit);
  // An owner makes this a guest's own input: StationInputById weighs the owner's distance, and
  // StationInputReceived tells the guest side about deliveries.
  if (owner) {
    in.owner = std::move(owner);
    in.isGuestInput = true;
  }
  UpdateCounts(in);
  if (station.IsA<Station>())
    static_cast<Station&>(station).inputCount = static_cast<int>(station.inputs.size());
  return in;
}

Input& StationAddObjectInput(GameObject& station, int charType, int count, int uses, int limit) {
  Input& in = station.inputs.emplace_back(ObjectInput(charType, count, uses, limit));
  UpdateCounts(in);
  if (station.IsA<Station>())
    static_cast<Station&>(station).inputCount = static_cast<int>(station.inputs.size());
  return in;
}

Output& StationAddOutput(GameObject& station, const std::string& ID, int timeMax, int limit,
                         int /*outputType*/) {
  Output& out = station.outputs.emplace_back(ID, timeMax, limit);
  UpdateCounts(out);
  return out;
}

bool StationAddRecipe(Station& station, const std::string& recipeID) {
  const Recipe* recipe = RecipeById(recipeID);
  // An unknown recipe leaves the station unchanged, since this test comes before the first input
  // is added.
  if (!recipe) {
    engine::LogOnce("StationAddRecipe:" + recipeID,
                    "StationAddRecipe: unknown recipe " + recipeID + " on " + station.ID);
    return false;
  }
  Converter* conv = station.IsA<Converter>() ? static_cast<Converter*>(&station) : nullptr;
  for (const Input& line : recipe->inputs) {
    // Room for five dishes' worth: a line that asks for 2 gets a limit of 10.
    Input& in = StationAddInput(station, line.ID, 0, 0, 5 * line.count);
    in.optional = line.optional;
    // The position is stored rather than a pointer, because adding the next line may move the
    // inputs. A converter gets one indicator per unit, so a line of 2 adds indicators 0 and 1 for
    // the same input.
    const int at = static_cast<int>(station.inputs.size()) - 1;
    if (conv)
      for (int j = 0; j < line.count; ++j) conv->indicators.push_back(MakeInputIndicator(station, at, j));
  }
  // The station keeps its own copy of the recipe, and a recipe index means a position in this
  // list.
  station.recipes.push_back(*recipe);
  return true;
}

void InputConnectStack(Input& input, std::shared_ptr<Stack> stack) { input.stack = std::move(stack); }

void OutputConnectStack(Output& output, std::shared_ptr<Stack> stack) {
  // Marked before the move empties the pointer. StationCheckStackCapacity ignores a stack without
  // this mark, so an output stack has to be connected through here to raise the alert.
  if (stack) stack->isOutput = true;
  output.stack = std::move(stack);
}

// ---- Acceptance.

bool StationTakesInput(const GameObject& station, std::string_view ID, bool ignoreAny) {
  return ListTakes(station.inputs, ID, ignoreAny);
}

bool StationTakesInput(const engine::KindInfo& kind, std::string_view ID, bool ignoreAny) {
  bool taken = false;
  engine::GetWorld().Each(kind, [&](engine::Instance& inst) {
    // Once one instance takes the good, the rest are visited without being tested.
    if (!taken && inst.IsA<GameObject>())
      taken = ListTakes(static_cast<GameObject&>(inst).inputs, ID, ignoreAny);
  });
  return taken;
}

bool StationAcceptsChar(const GameObject& station, const GameObject& chr) {
  const int type = CharTypeOf(chr);
  for (const Input& in : station.inputs) {
    // An input for `any` lets in characters of every type as well as goods.
    const bool matches = in.IsCharInput() ? in.charType == type : in.ID == "any";
    if (matches && HasRoom(in)) return true;
  }
  return false;
}

// ---- Goods in.

bool StationTakeItemFomChar(GameObject& station, Character& chr, std::string* movedId) {
  std::vector<BagItem>& items = chr.bag.items;
  // Starts from the last item in the bag and moves one good per call, so emptying a bag takes
  // repeated calls until this returns false.
  for (std::size_t i = items.size(); i-- > 0;) {
    if (!StationTakesInput(station, items[i].ID)) continue;
    // Copied first: the bag item goes before the caller reads the ID.
    std::string good = items[i].ID;
    StationAddItemToInputs(station, good, 1, &chr);
    PlaySound("snd_click_pop", 0.1);
    CharBagRemoveItemByIndex(chr, static_cast<int>(i));
    Squish(station, 0.2);
    if (movedId) *movedId = std::move(good);
    return true;
  }
  return false;
}

bool StationAddItemToInputs(GameObject& station, const std::string& ID, int amount, Character* chr) {
  CookingLog(station, " ADD ITEM TO INPUTS: ", ID);
  Input* in = StationInputById(station, ID, chr);
  // Counted before the null test below, so the bin's statistic and puff do not depend on a
  // matching input.
  if (station.ID == "recyclingBin") {
    StatInc("itemsBinned");
    PartCircle("psFront", station.x, station.y - 100, "cloudParticle", 3);
  }
  // A chef who delivers to the station pointed out to him has arrived, so the pointer is taken
  // away.
  if (chr && chr->IsA<Player>() && chr->pointOfInterest.Get() == &station)
    PointToInterest(*chr, nullptr);
  if (!in) return false;
  // The limit is not tested here; callers ask StationTakesInput first, as StationTakeItemFomChar
  // does.
  in->count += amount;
  UpdateCounts(*in);
  // An input that starts with 0 uses is never used up. Otherwise a delivery costs one use whatever
  // the amount: 2 uses last for two deliveries, and the second marks the record completed.
  if (in->uses > 0) {
    // Marked before the customers hear of it: the clean-up that follows may drop the record.
    if (--in->uses == 0) in->completed = true;
    StationInputReceived(station, *in);
  }
  StationCheck(station);
  return true;
}

bool StationAddObjectToInputs(GameObject& station, int charType, Character& chr) {
  Input* in = nullptr;
  for (Input& candidate : station.inputs)
    if (candidate.IsCharInput() && candidate.charType == charType) {
      in = &candidate;
      break;
    }
  // The first input of that type decides: a character already in it is refused, so nobody is
  // counted twice. Room is not tested here; that is StationAcceptsChar's part.
  if (!in || InputHasObject(*in, chr)) return false;
  in->hasItems = true;
  in->items.emplace_back(&chr);
  in->count = static_cast<int>(in->items.size());
  // A goal set on this station with this type as its number is fulfilled by getting in.
  if (chr.hasGoal && chr.goal && chr.goal->station.Get() == &station)
    GoalCompleteIfValue(*chr.goal, charType);
  UpdateCounts(*in);
  if (in->uses > 0 && --in->uses == 0) {
    in->completed = true;
    StationInputCompleted(station);  // may drop the record: `in` is not used after this
  }
  StationCheck(station);
  return true;
}

void StationRemoveObjectFromInputs(GameObject& station, const engine::Instance& obj) {
  for (std::size_t i = station.inputs.size(); i-- > 0;) {
    Input& in = station.inputs[i];
    if (in.hasItems) {
      // References whose instance is gone are dropped along with the object, so the count also
      // recovers from characters that vanished without signing off.
      std::erase_if(in.items, [&](const engine::Ref<engine::Instance>& r) {
        return r.Get() == &obj || !r;
      });
      UpdateCounts(in);
    }
    // Done for inputs without items too, since the stack has its own references; an input without
    // a stack is fine here.
    StackRemoveObject(in.stack, obj);
  }
}

// ---- Goods out.

bool StationAddItemToOutputs(GameObject& station, const std::string& ID, int amount) {
  Output* out = StationOutputById(station, ID);
  if (!out) return false;
  out->count += amount;
  StatOutChange(ID, amount);
  if (station.IsA<Station>()) static_cast<Station&>(station).hasOutput = out->count > 0;
  UpdateCounts(*out);
  // Only marked here, and removed by a later StationCheckResources. GenerateOutputs passes the
  // record's own ID in and goes on using the record, so erasing it at this point would pull both
  // away.
  if (out->uses > 0 && --out->uses == 0) out->completed = true;
  return true;
}

bool StationTakeItemFromOutputs(GameObject& station, const std::string& ID, int amount) {
  Output* out = StationOutputById(station, ID);
  // All or nothing: with 2 held, a request for 3 takes none and returns false.
  if (!out || out->count < amount) return false;
  out->count -= amount;
  if (station.IsA<Station>()) static_cast<Station&>(station).hasOutput = out->count > 0;
  UpdateCounts(*out);
  return true;
}

bool StationTakeItemFromInputs(GameObject& station, const std::string& ID, int amount) {
  Input* in = StationInputById(station, ID);
  // Asks without a character, so it draws on the first matching input only and does not add up
  // several.
  if (!in || in->count < amount) return false;
  in->count -= amount;
  UpdateCounts(*in);
  return true;
}

// ---- Queries.

Input* StationInputById(GameObject& station, std::string_view ID, const engine::Instance* chr) {
  Input* first = nullptr;
  Input* nearest = nullptr;
  double best = std::numeric_limits<double>::max();
  for (Input& in : station.inputs) {
    if (!in.Matches(ID)) continue;
    // Without a character the first match will do. With one, the match whose owner stands nearest
    // to it wins, so that at a shared table the good goes to the closest guest.
    if (!chr) return &in;
    if (!first) first = &in;
    const engine::Instance* owner = in.owner.Get();
    if (!owner) continue;
    const double d = std::hypot(owner->x - chr->x, owner->y - chr->y);
    if (d < best) {
      best = d;
      nearest = &in;
    }
  }
  // Falls back to the first match when no matching input has a living owner.
  return nearest ? nearest : first;
}

Output* StationOutputById(GameObject& station, std::string_view ID) {
  for (Output& out : station.outputs)
    if (out.ID == ID) return &out;
  return nullptr;
}

bool InputHasObject(const Input& input, const engine::Instance& obj) {
  return std::any_of(input.items.begin(), input.items.end(),
                     [&](const engine::Ref<engine::Instance>& r) { return r.Get() == &obj; });
}

bool StationHasGuestWithInput(const GameObject& station, std::string_view ID) {
  for (const Input& in : station.inputs) {
    // Guests are reached through the places of the customer input's stack, so a customer input
    // without a stack has none to ask.
    if (in.charType != kCharCustomer || !in.stack) continue;
    for (const ObjPos& place : in.stack->positions) {
      const GameObject* guest = place.obj.Get();
      if (guest && GuestOrderContains(*guest, ID)) return true;
    }
  }
  return false;
}

void StationsFindAllByInput(std::string_view ID, std::vector<Station*>& out,
                            std::string_view stationId) {
  out.clear();
  engine::GetWorld().Each<Station>([&](Station& s) {
    // An empty stationId stands for all kinds of station.
    if (!stationId.empty() && s.ID != stationId) return;
    const bool has = std::any_of(s.inputs.begin(), s.inputs.end(),
                                 [&](const Input& in) { return in.Matches(ID); });
    // A station also qualifies when one of its seated guests has the good on order, even if no
    // input of its own names it.
    if (has || StationHasGuestWithInput(s, ID)) out.push_back(&s);
  });
}

void ObjectsFindAllByInput(std::string_view ID, const std::vector<GameObject*>& instances,
                           std::vector<GameObject*>& out) {
  // Emptied before `instances` is read, so the two must not be the same vector.
  out.clear();
  for (GameObject* obj : instances) {
    if (!obj) continue;
    if (std::any_of(obj->inputs.begin(), obj->inputs.end(),
                    [&](const Input& in) { return in.Matches(ID); }))
      out.push_back(obj);
  }
}

GameObject& InputZoneForStation(GameObject& station) {
  GameObject* zone = nullptr;
  if (const engine::KindInfo* kind = ZoneKind()) {
    engine::GetWorld().Each(*kind, [&](engine::Instance& inst) {
      if (zone || !inst.IsA<GameObject>()) return;
      auto& z = static_cast<GameObject&>(inst);
      // Takes the first zone that belongs to the station and is not meant for a character type. If
      // there is none, the station itself is returned, so the caller always has a place to deliver
      // to.
      if (z.owner.Get() == &station && z.type == kCharNone) zone = &z;
    });
  }
  return zone ? *zone : station;
}

Station* StationFindNearestByInput(double x, double y, std::string_view ID) {
  Station* best = nullptr;
  double bestDist = std::numeric_limits<double>::max();
  engine::GetWorld().Each<Station>([&](Station& s) {
    // Looks at the station's own inputs only; guests' orders do not count here, unlike in
    // StationsFindAllByInput. Full inputs match too.
    if (!std::any_of(s.inputs.begin(), s.inputs.end(),
                     [&](const Input& in) { return in.Matches(ID); }))
      return;
    const double d = std::hypot(s.x - x, s.y - y);
    if (d < bestDist) {
      bestDist = d;
      best = &s;
    }
  });
  return best;
}

// ---- Clean-up.

void StationClearCompleted(std::vector<Input>& list) {
  // Runs from the back, so an erase shifts only records that have been looked at already.
  for (std::size_t i = list.size(); i-- > 0;)
    if (list[i].completed) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void StationClearCompleted(std::vector<Output>& list) {
  for (std::size_t i = list.size(); i-- > 0;)
    if (list[i].completed) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void StationCheckResources(GameObject& station) {
  StationClearCompleted(station.inputs);
  StationClearCompleted(station.outputs);
  // Mirrors the size after the clean-up, as the functions that add inputs do.
  if (station.IsA<Station>())
    static_cast<Station&>(station).inputCount = static_cast<int>(station.inputs.size());
}

void StationCheck(GameObject& station) {
  if (station.outputs.empty() || !station.IsA<Station>()) return;
  // Only the first output is looked at; stacks of further outputs do not touch the alert here.
  const Output& out = station.outputs.front();
  if (out.stack) StationCheckStackCapacity(static_cast<Station&>(station), *out.stack);
}

void StationInputReceived(GameObject& station, const Input& input) {
  // The guest side hears first, because the clean-up below may erase the very record that `input`
  // refers to.
  if (input.owner) GuestGotOrderOnStation(station, input);
  StationCheckResources(station);
}

void StationInputCompleted(GameObject& station) { StationCheckResources(station); }

// ---- Cooking.

bool StationHasEverythingFor(GameObject& station, const Recipe& recipe) {
  // Each required line must be met on its own, so extra optional goods never stand in for a
  // missing required one; a recipe of optional lines only needs one good of any of them.
  bool requiredMet = true, anyRequired = false;
  int optionalHeld = 0;
  for (const Input& line : recipe.inputs) {
    Input* in = StationInputById(station, line.ID);
    const int held = in ? in->count : 0;
    // Besides answering, this refreshes each matching input's `lacking` flag, optional lines
    // included.
    if (in) in->lacking = held < line.count;
    if (line.optional) {
      // Capped at the line's own count. With only optional lines, one good held in total is
      // enough; with a required line short, 2 optional goods still give false.
      optionalHeld += std::min(held, line.count);
    } else {
      anyRequired = true;
      if (held < line.count) requiredMet = false;
    }
  }
  return anyRequired ? requiredMet : optionalHeld >= 1;
}

void StationStartCooking(Station& station, int recipeIndex) {
  if (recipeIndex < 0 || static_cast<std::size_t>(recipeIndex) >= station.recipes.size()) {
    engine::LogLine("StationStartCooking: no recipe " + std::to_string(recipeIndex) + " on " +
                    station.ID);
    return;
  }
  const Recipe& recipe = station.recipes[static_cast<std::size_t>(recipeIndex)];
  // The caller must have checked StationHasEverythingFor: a required line that cannot be met takes
  // nothing and does not stop the cooking. Lines are used in recipe order up to the first optional
  // one that could be taken, so a dish uses up one optional line at most.
  for (const Input& line : recipe.inputs) {
    const bool took = StationTakeItemFromInputs(station, line.ID, line.count);
    if (line.optional && took) break;
  }
  // Stored so that the converter knows which of its recipes is on while its state is
  // kConverterCooking.
  if (station.IsA<Converter>()) static_cast<Converter&>(station).recipe = recipeIndex;
  station.state = kConverterCooking;
}
