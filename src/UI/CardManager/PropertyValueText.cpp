/*
 * Turns a property value, held as a number or a string, into label text and picks the font and
 * scale to show it in; a number that is not finite or does not convert reads "0".
 */
#include "src/UI/CardManager/PropertyValueText.h"

#include <charconv>
#include <cmath>

#include "host/GameHost.h"
#include "host/HostConstants.h"

std::string numberText(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc{}) return "0";
  // to_chars writes no terminating zero, so the string is cut at the returned end.
  return std::string(buffer, end);
}

std::string propertyValueText(const CardManager::PropertyValue& value) {
  if (const double* number = std::get_if<double>(&value)) return numberText(*number);
  return std::get<std::string>(value);
}

void setPropertyValueFont(const WidgetRef& label, bool textFont) {
  if (GameHost::instance().getLanguage() == E_Language_Per) return;
  if (textFont) {
    label->setFntFile("new_ui/font/gamefont_all.fnt");
    label->setScale(0.46f);
  } else {
    label->setFntFile("new_ui/font/gamefont_number.fnt");
    label->setScale(0.3f);
  }
}
