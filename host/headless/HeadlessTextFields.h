#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/TextField.h"

// Inputs of the headless host: a text widget named "textField" on its parent. type() is the
// player typing: the text is cut at the input's character limit, as the keyboard would stop.
class HeadlessTextFields final : public CursorTextField {
 public:
  WidgetRef textFieldWithPlaceHolder(const WidgetRef& parent, const std::string& placeholder, const std::string& font,
                                     int maxChars) override;

  // Replaces the input's text as the player would type it; false for a widget that is no input
  // or takes no touches.
  bool type(const WidgetRef& field, const std::string& text);
  std::string placeholder(const WidgetRef& field) const;

 private:
  struct Field {
    WidgetRef widget;
    std::string placeholder;
    int maxChars;
  };
  const Field* find(const WidgetRef& widget) const;
  std::vector<Field> fields_;
};
