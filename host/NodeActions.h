#pragma once

#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "host/HostSingleton.h"
#include "host/Panels.h"
#include "host/RecyclingAllocator.h"

// A timed change of a node, as the engine's actions give it: intervals (delay, move, scale,
// fade, rotate, a loading bar's percent, a turn of the camera around the node), instants (show,
// hide, remove, call) and their combinations (sequence, spawn, repeat, ease). Built with the
// functions of `node_action`.
struct NodeAction {
  enum class Kind {
    Delay, MoveTo, BezierTo, ScaleTo, FadeTo, RotateTo, LoadingBarTo, OrbitCamera,
    Show, Hide, RemoveSelf, Call,
    Sequence, Spawn, Repeat, Ease
  };
  enum class Easing { Linear, ExponentialInOut, SineIn, OutRate3, BackInOut, BackOut };
  // The camera's orbit around the node: radius, z angle and x angle in degrees, each with the
  // change over the action.
  struct Orbit {
    float radius = 1, deltaRadius = 0, angleZ = 0, deltaAngleZ = 0, angleX = 0, deltaAngleX = 0;
  };

  // Kept in recycled blocks: actions are built and dropped by the frame.
  using Parts = std::vector<NodeAction, RecyclingAllocator<NodeAction>>;

  Kind kind = Kind::Delay;
  float duration = 0;  // seconds of the scaled clock; intervals only
  float x = 0, y = 0;  // move target, scale (x, y), opacity (x), angle (x), percent (x)
  Point control1{}, control2{};  // a Bézier curve's control points; its end is (x, y)
  int times = 1;       // repeat
  Orbit orbit;         // orbit camera
  Easing easing = Easing::Linear;
  std::function<void()> call;
  Parts children;  // sequence, spawn; the one child of repeat and ease
};

namespace node_action {
inline NodeAction interval(NodeAction::Kind kind, float seconds, float x, float y = 0) {
  NodeAction a;
  a.kind = kind, a.duration = seconds, a.x = x, a.y = y;
  return a;
}
inline NodeAction delay(float seconds) { return interval(NodeAction::Kind::Delay, seconds, 0); }
inline NodeAction moveTo(float seconds, Point to) {
  return interval(NodeAction::Kind::MoveTo, seconds, to.x, to.y);
}
// A cubic Bézier curve from where the node stands to `to`.
inline NodeAction bezierTo(float seconds, Point control1, Point control2, Point to) {
  NodeAction a = interval(NodeAction::Kind::BezierTo, seconds, to.x, to.y);
  a.control1 = control1, a.control2 = control2;
  return a;
}
inline NodeAction scaleTo(float seconds, float sx, float sy) {
  return interval(NodeAction::Kind::ScaleTo, seconds, sx, sy);
}
inline NodeAction scaleTo(float seconds, float s) { return scaleTo(seconds, s, s); }
inline NodeAction fadeTo(float seconds, int opacity) {
  return interval(NodeAction::Kind::FadeTo, seconds, static_cast<float>(opacity));
}
inline NodeAction rotateTo(float seconds, float degrees) {
  return interval(NodeAction::Kind::RotateTo, seconds, degrees);
}
inline NodeAction loadingBarTo(float seconds, float percent) {
  return interval(NodeAction::Kind::LoadingBarTo, seconds, percent);
}
inline NodeAction orbitCamera(float seconds, NodeAction::Orbit orbit) {
  NodeAction a = interval(NodeAction::Kind::OrbitCamera, seconds, 0);
  a.orbit = orbit;
  return a;
}
inline NodeAction instant(NodeAction::Kind kind) {
  NodeAction a;
  a.kind = kind;
  return a;
}
inline NodeAction show() { return instant(NodeAction::Kind::Show); }
inline NodeAction hide() { return instant(NodeAction::Kind::Hide); }
inline NodeAction removeSelf() { return instant(NodeAction::Kind::RemoveSelf); }
inline NodeAction call(std::function<void()> fn) {
  NodeAction a = instant(NodeAction::Kind::Call);
  a.call = std::move(fn);
  return a;
}
inline NodeAction group(NodeAction::Kind kind, NodeAction::Parts parts) {
  NodeAction a = instant(kind);
  a.children = std::move(parts);
  return a;
}
// A repeat or an ease of one part, moved in.
inline NodeAction around(NodeAction::Kind kind, NodeAction part) {
  NodeAction::Parts parts;
  parts.push_back(std::move(part));
  return group(kind, std::move(parts));
}
// The parts of a list the caller built up, moved over.
inline NodeAction::Parts partsOf(std::vector<NodeAction> parts) {
  return NodeAction::Parts(std::make_move_iterator(parts.begin()),
                           std::make_move_iterator(parts.end()));
}
// The parts as listed, or as a list the caller built up.
inline NodeAction sequence(std::initializer_list<NodeAction> parts) {
  return group(NodeAction::Kind::Sequence, NodeAction::Parts(parts));
}
inline NodeAction sequence(std::vector<NodeAction> parts) {
  return group(NodeAction::Kind::Sequence, partsOf(std::move(parts)));
}
inline NodeAction spawn(std::initializer_list<NodeAction> parts) {
  return group(NodeAction::Kind::Spawn, NodeAction::Parts(parts));
}
inline NodeAction spawn(std::vector<NodeAction> parts) {
  return group(NodeAction::Kind::Spawn, partsOf(std::move(parts)));
}
inline NodeAction repeat(NodeAction part, int times) {
  NodeAction a = around(NodeAction::Kind::Repeat, std::move(part));
  a.times = times;
  return a;
}
// Repeats for as long as the node runs it.
inline NodeAction forever(NodeAction part) { return repeat(std::move(part), std::numeric_limits<int>::max()); }
inline NodeAction ease(NodeAction::Easing easing, NodeAction part) {
  NodeAction a = around(NodeAction::Kind::Ease, std::move(part));
  a.easing = easing;
  return a;
}
}  // namespace node_action

// Runs actions on nodes, on the scaled clock of the scheduler. A node that goes away takes its
// actions with it.
class NodeActions : public HostSingleton<NodeActions> {
 public:
  virtual ~NodeActions() = default;
  // Runs the action beside any the node already runs.
  virtual void runAction(const WidgetRef& node, NodeAction action) = 0;
  // Stops every action of the node; nothing more of them runs, even when a call of one of them
  // stops its own node.
  virtual void stopAllActions(const WidgetRef& node) = 0;
};
