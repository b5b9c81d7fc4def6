/*
 * Plays trees of actions on widgets as time passes. runAction builds a tree of State objects that
 * mirrors the action, and tick adds the frame's time and applies the tree from its root. Each
 * composite turns its own time into its parts' local time, until a leaf writes to the node or
 * makes a call. Calls can start or stop actions in the middle of a tick, so stopping only marks an
 * entry, and entries are erased once the whole pass is over.
 */
#include "host/headless/HeadlessNodeActions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "host/Globals.h"

namespace {

using Kind = NodeAction::Kind;

float eased(NodeAction::Easing easing, float p) {
  switch (easing) {
    case NodeAction::Easing::ExponentialInOut:
      // The formula only comes near its ends, giving about 0.0005 at p = 0, so both ends are
      // pinned to exact values.
      if (p <= 0 || p >= 1) return p <= 0 ? 0.0f : 1.0f;
      // The two halves meet at 0.5; at p = 0.25 the first gives 0.5 * 2^-5, about 0.016.
      return p < 0.5f ? 0.5f * std::pow(2.0f, 10 * (2 * p - 1))
                      : 0.5f * (2 - std::pow(2.0f, -10 * (2 * p - 1)));
    case NodeAction::Easing::SineIn:
      return 1 - std::cos(p * std::numbers::pi_v<float> / 2);
    case NodeAction::Easing::OutRate3:
      // Fast at first, then slow: p = 0.125 already gives 0.5.
      return std::cbrt(p);
    case NodeAction::Easing::BackInOut: {
      constexpr float overshoot = 1.70158f * 1.525f;
      const float q = 2 * p;
      if (q < 1) return q * q * ((overshoot + 1) * q - overshoot) / 2;
      const float r = q - 2;
      return r * r * ((overshoot + 1) * r + overshoot) / 2 + 1;
    }
    case NodeAction::Easing::BackOut: {
      constexpr float overshoot = 1.70158f;
      const float r = p - 1;
      return r * r * ((overshoot + 1) * r + overshoot) + 1;
    }
    case NodeAction::Easing::Linear:
      break;
  }
  return p;
}

}  // namespace

void HeadlessNodeActions::runAction(const WidgetRef& node, NodeAction action) {
  if (!node) return;
  auto running = std::make_unique<Running>();
  running->node = node;
  running->action = std::move(action);
  // Must follow the move above: the states keep pointers into running->action, so they are built
  // from the action in its final place. The entry lives on the heap, so growth of running_ does
  // not move it either.
  running->state = fresh(running->action);
  running_.push_back(std::move(running));
}

void HeadlessNodeActions::stopAllActions(const WidgetRef& node) {
  // Only marked here: a call of a running action may stop its own node.
  for (auto& running : running_) {
    if (running->node == node) running->stopped = true;
  }
}

int HeadlessNodeActions::runningOn(const WidgetRef& node) const {
  return static_cast<int>(std::count_if(running_.begin(), running_.end(), [&](const auto& r) {
    // Stopped entries and those of dead nodes stay in the list until a tick erases them, so they
    // are left out here.
    return !r->stopped && r->node.alive() && r->node == node;
  }));
}

void HeadlessNodeActions::tick(float scaledDt) {
  // Actions started during this tick begin on the next one.
  const size_t count = running_.size();
  // Goes by index, because a call may append to running_ and reallocate it; the reference below
  // stays good, as it refers to the heap object and not to the vector's slot.
  for (size_t i = 0; i < count; ++i) {
    Running& running = *running_[i];
    if (running.stopped || !running.node) continue;
    running.elapsed += scaledDt;
    // Past its end an action is applied at its end as each part measures it: the parts' own
    // sums of durations can fall short of the whole's by a rounding, which would leave the last
    // part unfinished for ever.
    const bool ended = running.elapsed >= running.state.duration;
    apply(running.state, running, ended ? std::numeric_limits<float>::infinity() : running.elapsed);
  }
  // The only place where entries leave the list, after the loop, so no action is destroyed while
  // one of its own calls runs.
  std::erase_if(running_, [](const auto& r) { return r->stopped || !r->node || r->state.done; });
}

// From the parts' own durations, so that each action's is worked out once.
float HeadlessNodeActions::duration(const NodeAction& action, const Parts& parts) {
  switch (action.kind) {
    case Kind::Sequence: {
      float sum = 0;
      for (const auto& part : parts) sum += part.duration;
      return sum;
    }
    case Kind::Spawn: {
      float longest = 0;
      for (const auto& part : parts) longest = std::max(longest, part.duration);
      return longest;
    }
    case Kind::Repeat:
      return parts.empty() ? 0 : parts[0].duration * static_cast<float>(std::max(action.times, 0));
    case Kind::Ease:
      return parts.empty() ? 0 : parts[0].duration;
    default:
      return std::max(action.duration, 0.0f);
  }
}

HeadlessNodeActions::State HeadlessNodeActions::fresh(const NodeAction& action) {
  State state;
  state.action = &action;
  state.parts.reserve(action.children.size());
  // Children come first, since the duration below is worked out from theirs.
  for (const auto& part : action.children) state.parts.push_back(fresh(part));
  state.duration = duration(action, state.parts);
  return state;
}

// Durations stay as they are. Clearing started makes the next round read its start values from the
// node again, so it sets out from where the last round left it.
void HeadlessNodeActions::restart(State& state) {
  state.started = state.done = false;
  state.fromX = state.fromY = 0;
  state.iteration = 0;
  for (State& part : state.parts) restart(part);
}

// t is local to this state, counted from its own start; it may lie past the duration, and is
// infinite for a root action that has ended.
void HeadlessNodeActions::apply(State& state, const Running& running, float t) {
  // A call may stop its own node's actions or end the node: then nothing after it runs.
  if (state.done || running.stopped || !running.node) return;
  const WidgetRef& node = running.node;
  const NodeAction& action = *state.action;
  switch (action.kind) {
    case Kind::Sequence: {
      // At the sequence's end every part has run whole: the sum of the parts' durations,
      // rounded, may leave `t - start` a hair short of the last part's.
      const bool atEnd = t >= state.duration;
      float start = 0;
      state.done = true;
      // With parts of 0.2 and 0.3 and t = 0.35, the first is applied at 0.2 and finishes, and the
      // second gets 0.15, half its way. Finished parts return at once when visited again, so a
      // call among them is not repeated.
      for (State& part : state.parts) {
        const float d = part.duration;
        if (t < start && !atEnd) {
          state.done = false;
          break;
        }
        apply(part, running, atEnd ? d : std::min(t - start, d));
        // An unfinished part holds back those behind it, which also keeps them from reading their
        // start values too early.
        if (!part.done) {
          state.done = false;
          break;
        }
        start += d;
      }
      return;
    }
    case Kind::Spawn:
      state.done = true;
      for (State& part : state.parts) {
        // Shorter parts are held at their own end while the longest goes on; the Spawn is done
        // once all its parts are.
        apply(part, running, std::min(t, part.duration));
        state.done = state.done && part.done;
      }
      return;
    case Kind::Repeat: {
      if (state.parts.empty() || action.times <= 0) {
        state.done = true;
        return;
      }
      const float d = state.parts[0].duration;
      const bool atEnd = t >= state.duration;
      // One long frame can finish several rounds: with d = 0.1, five rounds and t = 0.35, three
      // rounds complete and the fourth is applied at 0.05. A part of zero length runs all its
      // rounds in a single tick.
      while (!state.done) {
        const float local = t - static_cast<float>(state.iteration) * d;
        if (local < 0 && !atEnd) break;
        apply(state.parts[0], running, atEnd ? d : std::min(local, d));
        // Also leaves the loop when a call has stopped the action, since apply then returns
        // without finishing the part.
        if (!state.parts[0].done) break;
        if (++state.iteration >= action.times) {
          state.done = true;
        } else {
          restart(state.parts[0]);
        }
      }
      return;
    }
    case Kind::Ease: {
      if (state.parts.empty()) {
        state.done = true;
        return;
      }
      const float d = state.duration;
      // A zero duration counts as finished, which avoids a division by zero, and an infinite t is
      // clamped to 1.
      const float p = d > 0 ? std::clamp(t / d, 0.0f, 1.0f) : 1.0f;
      apply(state.parts[0], running, d * eased(action.easing, p));
      state.done = state.parts[0].done || p >= 1;
      return;
    }
    case Kind::Show:
    case Kind::Hide:
    case Kind::RemoveSelf:
    case Kind::Call:
      // Set before the effect, so that a call leading back into tick does not run a second time.
      state.done = true;
      applyInstant(action, node);
      return;
    default: {
      // A kind that applyInterval has no case for changes nothing on the node and just takes up
      // its time.
      const float d = action.duration;
      const float p = d > 0 ? std::clamp(t / d, 0.0f, 1.0f) : 1.0f;
      applyInterval(state, node, p);
      state.done = p >= 1;
      return;
    }
  }
}

void HeadlessNodeActions::applyInterval(State& state, const WidgetRef& node, float p) {
  const NodeAction& action = *state.action;
  // Start values are read at the first application, not in runAction, so a move later in a
  // Sequence sets out from where the earlier one ended.
  if (!state.started) {
    state.started = true;
    switch (action.kind) {
      case Kind::MoveTo:
      case Kind::BezierTo:
        state.fromX = node->getPositionX(), state.fromY = node->getPositionY();
        break;
      case Kind::ScaleTo:
        state.fromX = node->getScaleX(), state.fromY = node->getScaleY();
        break;
      case Kind::FadeTo:
        state.fromX = static_cast<float>(node->getOpacity());
        break;
      case Kind::RotateTo:
        state.fromX = node->getRotation();
        break;
      case Kind::LoadingBarTo:
        state.fromX = node->getPercent();
        break;
      default:
        break;
    }
  }
  auto mix = [p](float from, float to) { return from + (to - from) * p; };
  switch (action.kind) {
    case Kind::MoveTo:
      node->setPosition(mix(state.fromX, action.x), mix(state.fromY, action.y));
      break;
    case Kind::BezierTo: {
      // A cubic Bezier curve whose control points are positions, not offsets from the start. At p
      // = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so 0, 0, 100, 100 gives 50.
      const float q = 1 - p;
      auto curve = [p, q](float from, float c1, float c2, float to) {
        return q * q * q * from + 3 * q * q * p * c1 + 3 * q * p * p * c2 + p * p * p * to;
      };
      node->setPosition(curve(state.fromX, action.control1.x, action.control2.x, action.x),
                        curve(state.fromY, action.control1.y, action.control2.y, action.y));
      break;
    }
    case Kind::ScaleTo:
      node->setScaleX(mix(state.fromX, action.x));
      node->setScaleY(mix(state.fromY, action.y));
      break;
    case Kind::FadeTo:
      // Opacity is whole, so it is rounded: from 255 to 0 at p = 0.25 gives 191.25, set as 191.
      node->setOpacity(static_cast<int>(std::lround(mix(state.fromX, action.x))));
      break;
    case Kind::RotateTo:
      node->setRotation(mix(state.fromX, action.x));
      break;
    case Kind::LoadingBarTo:
      node->setPercent(mix(state.fromX, action.x));
      break;
    default:
      break;
  }
}

void HeadlessNodeActions::applyInstant(const NodeAction& action, const WidgetRef& node) {
  switch (action.kind) {
    case Kind::Show:
      node->setVisible(true);
      break;
    case Kind::Hide:
      node->setVisible(false);
      break;
    case Kind::RemoveSelf:
      // Removal goes by name, so the name must first be seen to lead to this very node; otherwise
      // a sibling of the same name would be removed instead. A node without a parent is left
      // alone.
      if (WidgetRef parent = node->getParent();
          parent && parent->findChild(node->getName()) == node) {
        parent->removeChildByName(node->getName());
      }
      break;
    case Kind::Call:
      // An action with an empty call simply finishes.
      if (action.call) globals().runGuarded(action.call);
      break;
    default:
      break;
  }
}
