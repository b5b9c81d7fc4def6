#include "host/headless/HeadlessTextFields.h"

#include <memory>

#include "host/headless/HeadlessPanels.h"

WidgetRef HeadlessTextFields::textFieldWithPlaceHolder(const WidgetRef& parent, const std::string& placeholder,
                                                       const std::string&, int maxChars) {
  auto node = std::make_shared<HeadlessWidget>("textField", WidgetKind::TextField);
  node->setFieldInput(placeholder, maxChars);
  const WidgetRef field(node);
  parent->addChild(field);  // the parent holds it; without a parent it goes with this frame
  return field;
}
