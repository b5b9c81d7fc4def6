#include "host/headless/HeadlessTextFields.h"

#include <algorithm>

#include "host/headless/HeadlessPanels.h"

WidgetRef HeadlessTextFields::textFieldWithPlaceHolder(const WidgetRef& parent, const std::string& placeholder,
                                                       const std::string&, int maxChars) {
  WidgetRef field = PanelsManager::instance().createWidget(WidgetKind::Text, "textField");
  parent->addChild(field);
  std::erase_if(fields_, [](const Field& f) { return !f.widget; });
  fields_.push_back({field, placeholder, maxChars});
  return field;
}

const HeadlessTextFields::Field* HeadlessTextFields::find(const WidgetRef& widget) const {
  auto found = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.widget == widget; });
  return found == fields_.end() ? nullptr : &*found;
}

bool HeadlessTextFields::type(const WidgetRef& widget, const std::string& text) {
  const Field* field = find(widget);
  if (field == nullptr || !dynamic_cast<HeadlessWidget&>(*widget).touchEnabled()) return false;
  // Whole characters: a UTF-8 lead byte starts each one.
  size_t end = 0;
  int chars = 0;
  while (end < text.size()) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && chars++ == field->maxChars) break;
    ++end;
  }
  widget->setText(text.substr(0, end));
  return true;
}

std::string HeadlessTextFields::placeholder(const WidgetRef& widget) const {
  const Field* field = find(widget);
  return field ? field->placeholder : std::string{};
}
