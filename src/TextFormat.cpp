/*
 * Formats a printf-style text from a list of typed values. Each directive is parsed and rebuilt
 * from known flags, a capped width and precision, and a length that fits the value really passed,
 * so snprintf does not see the format's own directive. Arguments are used up in order, one for
 * each recognised conversion, and the helpers convert a value whose type differs from what the
 * conversion wants.
 */
#include "src/TextFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::string_view kFlags = "-+ #0";
constexpr std::string_view kLengths = "hlLqjzt";
constexpr std::string_view kIntegers = "diuxXoc";
constexpr std::string_view kFloats = "fFeEgG";
constexpr int kMaxWidth = 64;

// A double loses its fraction (3.9 gives 3); text is read up to the first character that does not
// fit, so "12ab" gives 12 and "abc" gives 0.
long long asInteger(const FormatArg& arg) {
  if (auto* i = std::get_if<long long>(&arg)) return *i;
  if (auto* d = std::get_if<double>(&arg)) return static_cast<long long>(*d);
  return std::strtoll(std::get<std::string>(arg).c_str(), nullptr, 10);
}

double asNumber(const FormatArg& arg) {
  if (auto* i = std::get_if<long long>(&arg)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&arg)) return *d;
  return std::strtod(std::get<std::string>(arg).c_str(), nullptr);
}

std::string asText(const FormatArg& arg) {
  if (auto* s = std::get_if<std::string>(&arg)) return *s;
  if (auto* i = std::get_if<long long>(&arg)) return std::to_string(*i);
  char out[64];
  // %g keeps six significant digits, so 1234567.0 reads "1.23457e+06".
  std::snprintf(out, sizeof out, "%g", std::get<double>(arg));
  return out;
}

int readNumber(std::string_view format, size_t& i) {
  int value = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    // Clamping after each digit keeps a long number from overflowing: "999" goes 9, 64, 64.
    value = std::min(value * 10 + (format[i] - '0'), kMaxWidth);
    ++i;
  }
  return value;
}

}  // namespace

std::string formatTextArgs(std::string_view format, const std::vector<FormatArg>& args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    const size_t start = i++;
    if (i < format.size() && format[i] == '%') {
      out += '%';
      continue;
    }
    // Rebuild the conversion from the parts we understand, with bounded width and precision.
    std::string directive = "%";
    while (i < format.size() && kFlags.find(format[i]) != std::string_view::npos) directive += format[i++];
    const int width = readNumber(format, i);
    int precision = -1;
    if (i < format.size() && format[i] == '.') {
      ++i;
      // A '.' without digits means precision 0, while -1 stands for no precision at all.
      precision = readNumber(format, i);
    }
    while (i < format.size() && kLengths.find(format[i]) != std::string_view::npos) ++i;
    // The format ended inside a directive, so its text is kept: "50%" stays "50%".
    if (i >= format.size()) {
      out.append(format.substr(start));
      break;
    }
    const char conversion = format[i];
    const bool integer = kIntegers.find(conversion) != std::string_view::npos;
    const bool floating = kFloats.find(conversion) != std::string_view::npos;
    if (!integer && !floating && conversion != 's') {
      out.append(format.substr(start, i - start + 1));  // not a conversion: keep it as text
      continue;
    }
    if (next >= args.size()) continue;  // no argument: the place stays empty
    const FormatArg& arg = args[next++];
    if (width > 0) directive += std::to_string(width);
    if (precision >= 0) directive += "." + std::to_string(precision);
    // snprintf cuts longer output, such as %f of a huge number, to fit this buffer.
    char buffer[160];
    if (integer) {
      // The format's own length letters were skipped; "ll" matches the long long passed below, and
      // %c takes an int.
      directive += conversion == 'c' ? "c" : std::string("ll") + conversion;
      if (conversion == 'c') {
        std::snprintf(buffer, sizeof buffer, directive.c_str(), static_cast<int>(asInteger(arg)));
      } else {
        std::snprintf(buffer, sizeof buffer, directive.c_str(), asInteger(arg));
      }
      out += buffer;
    } else if (floating) {
      directive += conversion;
      std::snprintf(buffer, sizeof buffer, directive.c_str(), asNumber(arg));
      out += buffer;
    } else {
      // Text bypasses the buffer, so its length is not limited by it. Precision and width count
      // bytes: "%-5s" with "abc" gives "abc" and two spaces.
      std::string text = asText(arg);
      if (precision >= 0 && static_cast<size_t>(precision) < text.size()) text.resize(static_cast<size_t>(precision));
      const bool left = directive.find('-') != std::string::npos;
      const size_t pad = static_cast<size_t>(width) > text.size() ? static_cast<size_t>(width) - text.size() : 0;
      out += left ? text + std::string(pad, ' ') : std::string(pad, ' ') + text;
    }
  }
  return out;
}
