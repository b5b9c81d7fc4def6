#pragma once

#include <string>

#include "host/HostSingleton.h"
#include "host/Panels.h"

// The engine's text inputs. An input is a widget: its text is what the player typed
// (getInputText), and it takes touches while it is touch-enabled (setFieldTouchEnabled).
class CursorTextField : public HostSingleton<CursorTextField> {
 public:
  virtual ~CursorTextField() = default;
  // Builds an input on `parent` that shows `placeholder` while empty and takes at most
  // maxChars characters.
  virtual WidgetRef textFieldWithPlaceHolder(const WidgetRef& parent, const std::string& placeholder,
                                             const std::string& font, int maxChars) = 0;
};
