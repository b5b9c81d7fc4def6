#include "host/headless/HeadlessTextFields.h"

WidgetRef HeadlessTextFields::textFieldWithPlaceHolder(const WidgetRef& parent, const std::string& placeholder,
                                                       const std::string&, int maxChars) {
  if (!parent) return {};
  auto widget = std::make_shared<HeadlessWidget>(kWidgetName, WidgetKind::Text);
  parent->addChild(WidgetRef(widget));
  std::erase_if(fields_, [](const Field& f) { return f.widget.expired(); });
  fields_.push_back({widget, placeholder, maxChars});
  return WidgetRef(widget);
}

const HeadlessTextFields::Field* HeadlessTextFields::find(const WidgetRef& field) const {
  for (const Field& f : fields_) {
    if (!f.widget.expired() && WidgetRef(f.widget) == field) return &f;
  }
  return nullptr;
}

std::string HeadlessTextFields::getInputText(const WidgetRef& field) {
  return find(field) ? field->getText() : std::string();
}

std::string HeadlessTextFields::placeholder(const WidgetRef& field) const {
  const Field* f = find(field);
  return f ? f->placeholder : std::string();
}

void HeadlessTextFields::type(const WidgetRef& field, const std::string& text) {
  const Field* f = find(field);
  if (!f) return;
  // Counts characters, not bytes: continuation bytes of UTF-8 belong to the character before.
  size_t end = 0;
  int chars = 0;
  while (end < text.size()) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
      if (chars == f->maxChars) break;
      ++chars;
    }
    ++end;
  }
  field->setText(text.substr(0, end));
}
