#pragma once

#include <string>

#include "host/HostSingleton.h"
#include "host/Panels.h"

// Skeletal animations exported from the animation editor (".ExportJson" files).
class Armatures : public HostSingleton<Armatures> {
 public:
  virtual ~Armatures() = default;
  // Loads the export file, adds the armature `name` under `parent` and plays its `movement`.
  virtual void play(const WidgetRef& parent, const std::string& exportFile, const std::string& name,
                    const std::string& movement) = 0;
};
