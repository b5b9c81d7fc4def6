#pragma once

#include <string>

#include "host/HostSingleton.h"
#include "host/Panels.h"

// The host's text input made in code. The field is a widget placed inside `parent`: its text
// is what the player typed (getInputText), touchable while it takes input
// (setFieldTouchEnabled). The host keeps the input to `maxChars` characters.
class CursorTextField : public HostSingleton<CursorTextField> {
 public:
  virtual ~CursorTextField() = default;
  virtual WidgetRef textFieldWithPlaceHolder(const WidgetRef& parent, const std::string& placeholder,
                                             const std::string& font, int maxChars) = 0;
};
