#pragma once

#include <string>

#include "host/HostSingleton.h"
#include "host/Panels.h"

// Text inputs that the host lays into a widget: the player types into them, the client reads
// what was typed.
class CursorTextField : public HostSingleton<CursorTextField> {
 public:
  virtual ~CursorTextField() = default;
  // A new input inside `parent`, showing `placeholder` while empty and taking at most
  // `maxChars` characters.
  virtual WidgetRef textFieldWithPlaceHolder(const WidgetRef& parent, const std::string& placeholder,
                                             const std::string& font, int maxChars) = 0;
  // What the player typed into the input; "" for a widget that is no input.
  virtual std::string getInputText(const WidgetRef& field) = 0;
};
