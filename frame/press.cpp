/*
 * Orders receivers by what is drawn on top, lists the living press areas and remembers who took
 * the current hold. Areas enlist and unlist themselves, so a loop over the list must not create or
 * destroy one.
 */
#include "frame/press.h"

#include <algorithm>

namespace {

std::vector<PressArea*>& Areas() {
  // Outlives exit: the world, freed after the statics, still unlists its press areas then.
  static std::vector<PressArea*>& list = *new std::vector<PressArea*>;
  return list;
}

engine::Ref<engine::Instance>& Hold() {
  static engine::Ref<engine::Instance> ref;
  return ref;
}

}  // namespace

PressRank PressRankOf(const engine::Instance& inst, PressPass pass) {
  return {static_cast<int>(pass), inst.depth, inst.Id(), true};
}

bool PressAbove(const PressRank& a, const PressRank& b) {
  if (a.valid != b.valid) return a.valid;
  // The pass outweighs depth: depth 50 in DrawGui beats depth -50 in Draw.
  if (a.pass != b.pass) return a.pass > b.pass;
  if (a.depth != b.depth) return a.depth < b.depth;
  return a.order > b.order;
}

PressArea::PressArea() { Areas().push_back(this); }

PressArea::~PressArea() {
  auto& list = Areas();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<PressArea*>& PressAreas() { return Areas(); }

void PressHoldSet(const engine::Instance* receiver) {
  Hold() = engine::Ref<engine::Instance>(const_cast<engine::Instance*>(receiver));
}

bool PressHoldIs(const engine::Instance* receiver) {
  // Without the null test, a null receiver would match an empty hold.
  return receiver && Hold().Get() == receiver;
}

bool PressHoldTaken() { return Hold().Get() != nullptr; }
