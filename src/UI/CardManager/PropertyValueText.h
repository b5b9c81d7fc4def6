#pragma once

#include <string>

#include "host/Panels.h"
#include "src/UI/CardManager/CardManager.h"

// How the detail screens write a property row's value: numbers in their shortest form (whole
// numbers without a decimal point), texts as they stand.
std::string propertyValueText(const CardManager::PropertyValue& value);
std::string numberText(double value);
// The value label's font: texts and durations in the text font, numbers in the number font.
// Persian keeps the layout's font.
void setPropertyValueFont(const WidgetRef& label, bool textFont);
