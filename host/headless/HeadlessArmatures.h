/*
 * Lists each armature the client plays, in order, and draws nothing.
 */
#pragma once

#include <string>
#include <vector>

#include "host/Armature.h"

class HeadlessArmatures final : public Armatures {
 public:
  struct Played {
    std::string parent, exportFile, name, movement;
  };
  void play(const WidgetRef& parent, const std::string& exportFile, const std::string& name,
            const std::string& movement) override {
    /* The parent is kept by name only, so it must refer to a widget here. */
    played.push_back({parent->getName(), exportFile, name, movement});
  }
  std::vector<Played> played;
};
