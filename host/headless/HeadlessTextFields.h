#pragma once

#include "host/CursorTextField.h"

// Text fields made in code: a text-field widget named "textField" inside its parent. The player
// types into it as into a layout's field, through HeadlessPanels::type.
class HeadlessTextFields final : public CursorTextField {
 public:
  WidgetRef textFieldWithPlaceHolder(const WidgetRef& parent, const std::string& placeholder,
                                     const std::string& font, int maxChars) override;
};
