#pragma once

#include <memory>

#include "host/HostSingleton.h"
#include "host/Panels.h"

// A unit model drawn by its skeleton outside a battle: a node to add to a parent, the model and
// pose it shows, and the frame of its animation shown.
class QZSpriteJoint {
 public:
  virtual ~QZSpriteJoint() = default;
  virtual WidgetRef node() = 0;
  // The model record id, then the host's four display values (direction, camp and two flags).
  virtual void setProperty(int modelId, int direction, int camp, int flagA, int flagB) = 0;
  virtual void setFrameIndex(int index) = 0;
};

// Makes unit models.
class SpriteJoints : public HostSingleton<SpriteJoints> {
 public:
  virtual ~SpriteJoints() = default;
  virtual std::shared_ptr<QZSpriteJoint> create() = 0;
};
