#pragma once
// Goods in and out of stations, and of customers, who hold inputs too: set-up of inputs and
// outputs, the acceptance rule, hand-over from a bag, taking goods out, the recipe check and
// clean-up of completed records. "Station" here is any GameObject with inputs and outputs.
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/kind.h"
#include "engine/world/ref.h"
#include "frame/game_object.h"
#include "kitchen/catalogue.h"

class Character;
class Station;

// One banner of a converter: one unit of one recipe line. `input` indexes the station's inputs.
struct InputIndicator {
  std::string ID;
  SpriteId icon = engine::gfx::kNoSprite;
  bool optional = false;
  int index = 0;
  int input = -1;
};
InputIndicator MakeInputIndicator(const GameObject& station, int inputIndex, int index);

// Refreshes isEmpty, isFull and freeRoom (and count from items for character inputs).
void UpdateCounts(Input& input);
void UpdateCounts(Output& output);

// ---- Set-up. The returned record lives in the station's list: use it before the next add.
Input& StationAddInput(GameObject& station, const std::string& ID, int count = 0, int uses = 0,
                       int limit = 0, engine::Ref<engine::Instance> owner = {});
Input& StationAddObjectInput(GameObject& station, int charType, int count = 0, int uses = 0,
                             int limit = 0);
// outputType is kept by nothing: no reader exists.
inline constexpr int kAddOutputTypeUnread = 16;
Output& StationAddOutput(GameObject& station, const std::string& ID, int timeMax = 60,
                         int limit = 3, int outputType = kAddOutputTypeUnread);
// One input per recipe line (limit 5 times the line count), a banner per unit on a converter,
// then the recipe joins the station's list. False (and nothing added) for an unknown recipe.
bool StationAddRecipe(Station& station, const std::string& recipeID);
void InputConnectStack(Input& input, std::shared_ptr<Stack> stack);
void OutputConnectStack(Output& output, std::shared_ptr<Stack> stack);

// ---- Acceptance.
// Some input, in order, is "any" (unless ignoreAny) or has the ID, and has room.
bool StationTakesInput(const GameObject& station, std::string_view ID, bool ignoreAny = false);
// Whether any placed instance of the kind takes the good.
bool StationTakesInput(const engine::KindInfo& kind, std::string_view ID, bool ignoreAny = false);
// The same rule with the character's type number (an "any" input with room also accepts).
bool StationAcceptsChar(const GameObject& station, const GameObject& chr);

// ---- Goods in.
// Hands the topmost good of the bag that the station takes; one per call. The moved ID goes to
// movedId when given. False when nothing moved.
bool StationTakeItemFomChar(GameObject& station, Character& chr, std::string* movedId = nullptr);
// Adds to the input with the ID (nearest owner to chr for order lines). False when none.
bool StationAddItemToInputs(GameObject& station, const std::string& ID, int amount = 1,
                            Character* chr = nullptr);
// Adds the character to the input of its type; false when there is none or it is already in.
bool StationAddObjectToInputs(GameObject& station, int charType, Character& chr);
// Drops the object from every character input and frees its places in every input stack.
void StationRemoveObjectFromInputs(GameObject& station, const engine::Instance& obj);

// ---- Goods out.
bool StationAddItemToOutputs(GameObject& station, const std::string& ID, int amount = 1);
// Nothing changes unless the output (first input) with the ID holds at least amount.
bool StationTakeItemFromOutputs(GameObject& station, const std::string& ID, int amount = 1);
bool StationTakeItemFromInputs(GameObject& station, const std::string& ID, int amount = 1);

// ---- Queries (nullptr when none).
Input* StationInputById(GameObject& station, std::string_view ID,
                        const engine::Instance* chr = nullptr);
Output* StationOutputById(GameObject& station, std::string_view ID);
bool InputHasObject(const Input& input, const engine::Instance& obj);
// A customer standing in the station's customer stack has the good in its order.
bool StationHasGuestWithInput(const GameObject& station, std::string_view ID);
// Placed stations (of the kind ID, when given) with an input for the good; out is cleared first.
void StationsFindAllByInput(std::string_view ID, std::vector<Station*>& out,
                            std::string_view stationId = {});
void ObjectsFindAllByInput(std::string_view ID, const std::vector<GameObject*>& instances,
                           std::vector<GameObject*>& out);
// The input zone (a zone of type 0) that the station owns, else the station itself.
GameObject& InputZoneForStation(GameObject& station);
Station* StationFindNearestByInput(double x, double y, std::string_view ID);

// ---- Clean-up.
void StationClearCompleted(std::vector<Input>& list);
void StationClearCompleted(std::vector<Output>& list);
void StationCheckResources(GameObject& station);
// Raises the full alert of the first output's stack.
void StationCheck(GameObject& station);
void StationInputReceived(GameObject& station, const Input& input);
void StationInputCompleted(GameObject& station);

// ---- Cooking.
// Marks lacking inputs; true when the held goods reach the recipe's required total.
bool StationHasEverythingFor(GameObject& station, const Recipe& recipe);
// Takes each line from the inputs (stopping after the first optional line that gave goods);
// a converter then cooks recipe `recipeIndex` of its list in kConverterCooking.
void StationStartCooking(Station& station, int recipeIndex);
