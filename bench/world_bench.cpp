// One frame's event dispatch over a busy map: 5,000 instances, each with every step event.
#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {

// The handlers cancel in pairs: begin step adds 1 and end step takes it back, draw adds x and GUI
// draw takes it back. Acc therefore stays small however long the run lasts.
class Busy : public engine::Instance {
  FD_KIND(Busy, engine::Instance)

 public:
  double acc = 0;
  void OnBeginStep() override { acc += 1; }
  void OnStep() override { x += 0.01; }
  void OnEndStep() override { acc -= 1; }
  void OnDraw() override { acc += x; }
  void OnDrawGui() override { acc -= x; }
};

class Busier : public Busy {
  FD_KIND(Busier, Busy)
};

constexpr int kInstances = 5000;
constexpr int kEventsPerInstance = 9;  // begin, alarms, step, end, draw, draw end, gui, gui end, frame advance

void BM_FrameEvents(benchmark::State& state) {
  engine::ResetWorld();
  engine::World& w = engine::GetWorld();
  w.SetDrawEnabled(false);
  // Gives one kind its own end-step order, so dispatch has two kinds to sort out. With i % 10 that
  // kind makes up 500 of the 5,000 instances.
  engine::SetKindEventOrder(Busier::StaticKind(), engine::Event::EndStep, 1);
  for (int i = 0; i < kInstances; ++i) {
    // The cast gives both branches of the conditional one pointer type.
    engine::Instance* inst = (i % 10 == 0) ? static_cast<engine::Instance*>(w.Create<Busier>(i, i))
                                           : w.Create<Busy>(i, i);
    inst->depth = -(i % 100);
    if (i % 7 == 0) inst->alarm[3] = 1000000;
  }
  for (auto _ : state) w.Step();
  state.SetItemsProcessed(state.iterations() * kInstances * kEventsPerInstance);
  // Inverting the rate yields time per event: elapsed time divided by iterations times 45,000.
  state.counters["ns_per_instance_event"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kInstances * kEventsPerInstance,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::ResetWorld();
}
BENCHMARK(BM_FrameEvents)->Unit(benchmark::kMicrosecond);

}  // namespace
