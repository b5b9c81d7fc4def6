#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// A 32-bit mask as 32 entries of 0 or 1. Entry i of the list (counted from 1, as masks are
// described) is element i - 1 of the array.
using BitArray = std::array<int, 32>;

// One piece of marked-up text: plain text, a run between braces with its display attributes,
// or a line break.
struct TextPiece {
  static constexpr int kPlain = 1, kEnclosed = 2, kLineBreak = 100;
  int type = kPlain;
  std::string str;
  std::optional<int> r, g, b;
  std::optional<float> scale;
  friend bool operator==(const TextPiece&, const TextPiece&) = default;
};

// The small utilities shared by screens and managers. Stateless: the layout labels it makes
// belong to the template's parent.
class Tools final : public Module {
 public:
  // Scales the node evenly so that it covers the visible screen (parts may stick out).
  void scaleToFitScreen(const WidgetRef& node) const;

  // Every character of `separators` separates; empty runs are dropped.
  std::vector<std::string> split(std::string_view text, std::string_view separators) const;
  // Cuts at every occurrence of `separator`; empty pieces stay (k occurrences, k + 1 pieces).
  std::vector<std::string> split2(std::string_view text, std::string_view separator) const;
  std::string replaceStr(std::string_view text, std::string_view old,
                         std::string_view replacement) const;
  // 1-based byte positions of the non-overlapping occurrences of `sought`, left to right.
  std::vector<size_t> getFindAllPos(std::string_view text, std::string_view sought) const;
  // Plain pieces and enclosed pieces (their raw content in `str`) of a text with runs between
  // `open` and `close`. An unmatched close or open stays in the plain text.
  std::vector<TextPiece> splitByTwo(std::string_view text, std::string_view open,
                                    std::string_view close) const;

  // "+n" in green for n >= 0, "-n" in red below.
  void setTextNum(const WidgetRef& label, long long n) const;

  // Walks a dotted path of direct children from root; absent when a part is missing (the
  // first form prints which path failed). An empty path gives root.
  WidgetRef seekNodeByName(const WidgetRef& root, std::string_view path) const;
  WidgetRef seekNodeByNameParentShow(const WidgetRef& root, std::string_view path) const;

  // Most significant first: entry 1 is 2^31, entry 32 is 2^0.
  BitArray d2b_32(uint32_t n) const;
  uint32_t b2d_32(const BitArray& bits) const;
  // Least significant first: entry i is 2^(i-1).
  BitArray rd2b_32(uint32_t n) const;
  uint32_t rb2d_32(const BitArray& bits) const;

  // Lays out marked-up text over clones of a hidden bitmap-font label, named "LabelBMF_<n>"
  // under the template's parent. Runs "{key:value,...}" take `str`, `r`, `g`, `b` and `scale`;
  // the two characters backslash and n break the line. Only for the system's own texts: text
  // from players or servers is set on a label as it stands, never laid out as markup.
  void createBMFString(std::string_view text, const WidgetRef& templateLabel) const;

 private:
  WidgetRef walk(const WidgetRef& root, std::string_view path, bool reportMissing) const;
};

Tools& Tools_getModule();

// The end of the UTF-8 character that starts at `start`: the byte and the continuation bytes
// (0x80 to 0xBF) after it.
size_t utf8CharEnd(std::string_view text, size_t start);

// Boolean helpers: plain functions, so every operand is evaluated before they run.
bool C_Or(bool a, bool b);
bool C_And(bool a, bool b);
template <class... Operands>
bool CP_Or(Operands... operands) {
  return (false || ... || static_cast<bool>(operands));
}
template <class... Operands>
bool CP_And(Operands... operands) {
  return (true && ... && static_cast<bool>(operands));
}

// A non-empty file name without a folder part: no '/', '\\' or "..", so that a server's name
// can only name a file inside the folder it is put in.
bool isPlainFileName(std::string_view name);

// The integer part toward zero.
double getIntPart(double x);
// The single points through which resource amounts are compared and shown.
long long getResNum(long long x);
std::string getResNumShow(long long x);
