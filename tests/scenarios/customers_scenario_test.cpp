// A customer's whole visit played through the real executable: on a fresh forest the chef buys
// the first table with the starting coins, customers queue and sit down, the chef brings an apple
// from the tree, the customer eats, pays onto the cash stack and leaves, and the chef collects
// the payment into the coin count.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/scenarios/runner_fixture.h"

namespace {

using fdtest::HeadlessRunner;
using fdtest::ReadDump;
using Dump = nlohmann::ordered_json;

const Dump* Find(const Dump& d, const std::string& kind) {
  for (const auto& rec : d["instances"])
    if (rec["kind"] == kind) return &rec;
  return nullptr;
}

// The customer whose order has been paid.
const Dump* Payer(const Dump& d) {
  for (const auto& rec : d["instances"])
    if (rec["kind"] == "Guest" && rec.contains("order") && rec["order"]["state"] == 3) return &rec;
  return nullptr;
}

TEST_F(HeadlessRunner, ACustomerIsServedPaysLeavesAndThePaymentIsCollected) {
  std::ofstream(dir_ / "visit.txt")
      // Buy the first table.
      << "30 key down Down\n75 key up Down\n250 key down Right\n290 key up Right\n"
         "290 key down Down\n300 key up Down\n"
      // Up to the apple tree, and back down into the table's order area with an apple.
      << "500 key down Left\n545 key up Left\n545 key down Up\n635 key up Up\n"
         "660 key down Down\n735 key up Down\n660 key down Right\n705 key up Right\n"
      // Over to the cash stack once the customer has paid.
      << "1060 key down Left\n1096 key up Left\n";
  auto run = [&](int frames) {
    const std::string name = fdtest::FrameFile("v", frames, ".json");
    EXPECT_EQ(Run("--headless --frames " + std::to_string(frames) + " --input " +
                  P("visit.txt") + " --dump-state " + P(name.c_str())),
              0)
        << err_;
    return ReadDump(dir_ / name);
  };

  const Dump paid = run(1040);
  const Dump* game = Find(paid, "Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ((*game)["runStats"]["dishesServed"], 1);
  EXPECT_EQ((*game)["runStats"]["ordersCompleted"], 1);
  const Dump* payer = Payer(paid);
  ASSERT_NE(payer, nullptr) << "the served customer has paid";
  EXPECT_EQ((*payer)["goalIndex"], 6) << "no tip jar yet: it leaves";
  const double price = (*payer)["order"]["price"].get<double>();
  EXPECT_GT(price, 0);
  EXPECT_EQ((*payer)["spent"].get<double>(), price);
  const int payerIndex = (*payer)["index"].get<int>();
  int waiting = 0;
  for (const auto& rec : paid["instances"])
    if (rec["kind"] == "Guest" && rec["goalIndex"] == 4 && rec.contains("order") &&
        rec["order"]["state"] == 0)
      ++waiting;
  EXPECT_EQ(waiting, 1) << "its neighbour at the two-seat table still waits";
  const double coinsBefore = (*game)["coins"].get<double>();

  const Dump collected = run(1150);
  game = Find(collected, "Game");
  ASSERT_NE(game, nullptr);
  // A task finished on the way may add its own reward to the payment.
  EXPECT_GE((*game)["coins"].get<double>(), coinsBefore + price) << "price " << price;

  const Dump later = run(1800);
  for (const auto& rec : later["instances"]) {
    if (rec["kind"] == "Guest") {
      EXPECT_NE(rec["index"], payerIndex) << "it walked out";
    }
  }
  const Dump* control = Find(later, "GuestControl");
  ASSERT_NE(control, nullptr);
  EXPECT_GE((*control)["guestsSpawned"].get<double>(), 4);
}

}  // namespace

namespace {

using fdtest::HeadlessRunner;

// Idle minutes with nobody at the keys: customers arrive and wait in the queue or at a table,
// and nothing goes wrong on the way. One minute here keeps the sanitizer build quick; a
// ten-minute run (36000 frames) ends the same way.
TEST_F(HeadlessRunner, IdleMinutesLeaveCustomersWaitingAndNoError) {
  ASSERT_EQ(Run("--headless --frames 3600 --dump-state " + P("idle.json")), 0) << err_;
  const auto d = fdtest::ReadDump(dir_ / "idle.json");
  int waiting = 0;
  for (const auto& rec : d["instances"]) {
    if (rec["kind"] != "Guest") continue;
    const int goal = rec["goalIndex"];
    if (goal == 2 || goal == 3 || goal == 4 || goal == 7) ++waiting;
  }
  EXPECT_GE(waiting, 1);
  for (const char* bad : {"ERROR", "Sanitizer", "crash", "exception"})
    EXPECT_EQ(err_.find(bad), std::string::npos) << bad;
}

}  // namespace
