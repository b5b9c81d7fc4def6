#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/CursorTextField.h"
#include "host/headless/HeadlessPanels.h"

// The text inputs of the headless host: a text widget named "cursorTextField" inside its parent,
// which tests type into.
class HeadlessTextFields final : public CursorTextField {
 public:
  static constexpr const char* kWidgetName = "cursorTextField";

  WidgetRef textFieldWithPlaceHolder(const WidgetRef& parent, const std::string& placeholder,
                                     const std::string& font, int maxChars) override;
  std::string getInputText(const WidgetRef& field) override;

  // The player types `text` into the input: it keeps the first maxChars characters.
  void type(const WidgetRef& field, const std::string& text);
  // The placeholder of the input; "" for a widget that is no input.
  std::string placeholder(const WidgetRef& field) const;

 private:
  struct Field {
    std::weak_ptr<HeadlessWidget> widget;
    std::string placeholder;
    int maxChars{};
  };
  const Field* find(const WidgetRef& field) const;

  std::vector<Field> fields_;
};
