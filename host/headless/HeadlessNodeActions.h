#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "host/NodeActions.h"
#include "host/RecyclingAllocator.h"

// The node actions of the headless host. The host advances them each frame, after the panels'
// updates, by the frame's time on the scaled clock. An action is evaluated at its elapsed time,
// so a long frame lands every part where it belongs and runs every instant it passed, in order.
// A call runs behind the client's error barrier; an action it starts begins on the next frame.
// Nodes have no depth here: an orbit of the camera only takes its time. An easing's overshoot
// (back easings) stops at the part's end value.
class HeadlessNodeActions final : public NodeActions {
 public:
  void runAction(const WidgetRef& node, NodeAction action) override;
  void stopAllActions(const WidgetRef& node) override;

  void tick(float scaledDt);
  // Actions still running on that node (a test's read-back).
  int runningOn(const WidgetRef& node) const;

 private:
  struct State {
    const NodeAction* action = nullptr;
    bool started = false, done = false;
    float fromX = 0, fromY = 0;
    int iteration = 0;
    float duration = 0;  // the action's whole time, kept from its start
    // In recycled blocks, as the actions' own parts.
    std::vector<State, RecyclingAllocator<State>> parts;
  };
  struct Running {
    WidgetRef node;
    NodeAction action;
    State state;
    float elapsed = 0;
    bool stopped = false;
    // In recycled blocks: actions start and end every frame.
    static void* operator new(std::size_t bytes) { return recycled_blocks::take(bytes); }
    static void operator delete(void* block, std::size_t bytes) {
      recycled_blocks::give(block, bytes);
    }
  };

  using Parts = decltype(State::parts);
  static float duration(const NodeAction& action, const Parts& parts);
  static State fresh(const NodeAction& action);
  // Puts a state back as fresh() builds it, keeping its parts' storage (a repeat's next round).
  static void restart(State& state);
  static void apply(State& state, const Running& running, float t);
  static void applyInterval(State& state, const WidgetRef& node, float progress);
  static void applyInstant(const NodeAction& action, const WidgetRef& node);

  std::vector<std::unique_ptr<Running>> running_;
};
