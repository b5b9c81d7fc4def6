#include "host/headless/HeadlessTextFields.h"

WidgetRef HeadlessTextFields::textFieldWithPlaceHolder(const WidgetRef& parent, const std::string& placeholder,
                                                       const std::string&, int maxChars) {
  auto node = std::make_shared<HeadlessWidget>("textField");
  const WidgetRef field(node);
  parent->addChild(field);  // the parent holds it; without a parent it goes with this frame
  fields_.push_back({node, Field{placeholder, maxChars}});
  return field;
}

bool HeadlessTextFields::type(const WidgetRef& field, const std::string& text) {
  auto* node = dynamic_cast<HeadlessWidget*>(&*field);
  const Field* made = this->field(field);
  if (node == nullptr || made == nullptr || !node->touchEnabled()) return false;
  // Whole characters up to the limit.
  std::string kept;
  int characters = 0;
  for (size_t i = 0; i < text.size() && characters < made->maxChars; ++characters) {
    size_t length = 1;
    while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
    kept += text.substr(i, length);
    i += length;
  }
  node->setText(kept);
  return true;
}

const HeadlessTextFields::Field* HeadlessTextFields::field(const WidgetRef& widget) const {
  for (const Made& made : fields_) {
    if (auto node = made.widget.lock(); node && node.get() == &*widget) return &made.field;
  }
  return nullptr;
}
