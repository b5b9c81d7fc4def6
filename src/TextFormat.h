#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// Fills a printf-style text format (the host's localized texts) safely: the arguments are
// values, counted and converted by their own type; a place without an argument stays empty,
// extra arguments are ignored, and an argument's text is copied as it stands (a '%' in it is
// just a character). Text from outside must only ever be an argument, never the format.
using FormatArg = std::variant<long long, double, std::string>;

std::string formatTextArgs(std::string_view format, const std::vector<FormatArg>& args);

template <class T>
FormatArg toFormatArg(const T& value) {
  if constexpr (std::is_integral_v<T>) return static_cast<long long>(value);
  else if constexpr (std::is_floating_point_v<T>) return static_cast<double>(value);
  else return std::string(value);
}

template <class... Args>
std::string formatText(std::string_view format, const Args&... args) {
  return formatTextArgs(format, {toFormatArg(args)...});
}
