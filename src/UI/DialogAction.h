#pragma once

#include <any>
#include <functional>
#include <optional>
#include <utility>

// A button action of a dialog and the parameter it is called with. The caller stores the
// actions first and then shows the dialog; hiding the dialog clears them.
using DialogParam = std::any;
using DialogAction = std::function<void(const DialogParam&)>;

struct StoredAction {
  DialogAction action;
  DialogParam parameter;
};

using ActionSlot = std::optional<StoredAction>;

// Fills a slot; an empty action leaves it empty.
inline void storeAction(ActionSlot& slot, DialogAction action, DialogParam parameter) {
  if (action) {
    slot = StoredAction{std::move(action), std::move(parameter)};
  } else {
    slot.reset();
  }
}

// Empties the slot and gives what it held.
inline ActionSlot takeAction(ActionSlot& slot) {
  return std::exchange(slot, std::nullopt);
}

inline void runAction(const ActionSlot& taken) {
  if (taken) taken->action(taken->parameter);
}
