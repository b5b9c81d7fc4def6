#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/CursorTextField.h"
#include "host/headless/HeadlessPanels.h"

// Text fields of the headless host: a widget named "textField" inside its parent. A test types
// into a field as a player would: only into a touchable field, and cut at its limit.
class HeadlessTextFields final : public CursorTextField {
 public:
  struct Field {
    std::string placeholder;
    int maxChars = 0;
  };

  WidgetRef textFieldWithPlaceHolder(const WidgetRef& parent, const std::string& placeholder,
                                     const std::string& font, int maxChars) override;
  // Types `text` into the field; false when the field takes no input.
  bool type(const WidgetRef& field, const std::string& text);
  // What the field was made with, or none for a widget that is no field.
  const Field* field(const WidgetRef& widget) const;

 private:
  struct Made {
    std::weak_ptr<HeadlessWidget> widget;
    Field field;
  };
  std::vector<Made> fields_;
};
