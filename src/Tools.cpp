/*
 * Gives the client shared helpers for splitting text, finding widgets by dotted path, turning
 * 32-bit numbers into bit arrays and laying out marked-up text. Much of the code serves
 * createBMFString, which cuts the text into plain and braced pieces, reads the braced attributes,
 * splits at line-break markers, wraps lines to the template's width and places one label per
 * piece. Pieces stay in text order and labels are numbered in that order, so the measuring pass
 * and the placing pass share widgets by name.
 */
#include "src/LogText.h"
#include "src/Tools.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "host/Engine.h"
#include "host/GameHost.h"

CLIENT_MODULE(Tools, "src/Tools");

Tools& Tools_getModule() {
  return ModuleTable::instance().access<Tools>("src/Tools");
}

// Steps over the continuation bytes (10xxxxxx) after start, so a three-byte character at 0 gives
// 3. For a start inside the text the result is at least one byte further on, so loops end on
// malformed text too.
size_t utf8CharEnd(std::string_view text, size_t start) {
  size_t end = start + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return std::min(end, text.size());
}

void Tools::scaleToFitScreen(const WidgetRef& node) const {
  if (!node) return;
  const Size content = node->getContentSize();
  // A node without a size cannot be fitted; scaling it by infinity would hide it.
  if (content.width <= 0 || content.height <= 0) return;
  const Size visible = Director::instance().getVisibleSize();
  // The larger ratio covers the whole visible area: content of 100x100 in 200x300 is scaled by 3
  // and runs past the sides.
  node->setScale(std::max(visible.width / content.width, visible.height / content.height));
}

// Each character of separators separates on its own, and empty runs are dropped: "a,,b;c" with
// ",;" gives "a", "b" and "c". Whole UTF-8 characters are compared, so a multi-byte separator
// cannot match part of another character.
std::vector<std::string> Tools::split(std::string_view text, std::string_view separators) const {
  std::vector<std::string_view> separatorChars;
  for (size_t i = 0; i < separators.size(); i = utf8CharEnd(separators, i)) {
    separatorChars.push_back(separators.substr(i, utf8CharEnd(separators, i) - i));
  }
  std::vector<std::string> runs;
  std::string run;
  for (size_t i = 0; i < text.size();) {
    const size_t end = utf8CharEnd(text, i);
    const std::string_view character = text.substr(i, end - i);
    if (std::find(separatorChars.begin(), separatorChars.end(), character) !=
        separatorChars.end()) {
      if (!run.empty()) runs.push_back(std::move(run));
      // The moved-from string has no guaranteed content, so it is emptied before it is filled
      // again.
      run.clear();
    } else {
      run += character;
    }
    i = end;
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

// Unlike split, takes the separator as one string and keeps empty pieces: "a,,b" gives "a", "" and
// "b". The result has at least one piece, which replaceStr relies on when it takes the front.
std::vector<std::string> Tools::split2(std::string_view text, std::string_view separator) const {
  if (separator.empty()) return {std::string(text)};
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t found = text.find(separator); found != std::string_view::npos;
       found = text.find(separator, start)) {
    pieces.emplace_back(text.substr(start, found - start));
    start = found + separator.size();
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::string Tools::replaceStr(std::string_view text, std::string_view old,
                              std::string_view replacement) const {
  const std::vector<std::string> pieces = split2(text, old);
  std::string joined = pieces.front();
  // Replacements go between finished pieces and are not searched again, so replacing "a" with "aa"
  // ends. An empty old text leaves the input as it is.
  for (size_t i = 1; i < pieces.size(); ++i) joined.append(replacement).append(pieces[i]);
  return joined;
}

std::vector<size_t> Tools::getFindAllPos(std::string_view text, std::string_view sought) const {
  std::vector<size_t> positions;
  if (sought.empty()) return positions;
  for (size_t found = text.find(sought); found != std::string_view::npos;
       found = text.find(sought, found + sought.size())) {
    // Positions are 1-based and matches do not overlap: "aa" in "aaaa" gives 1 and 3.
    positions.push_back(found + 1);
  }
  return positions;
}

// Pairs an opening mark with the first closing mark from there on: "a{b}c" gives plain "a",
// enclosed "b" and plain "c". Further opening marks before that closing mark belong to the
// content, and an opening mark that is never closed stays in the plain text.
std::vector<TextPiece> Tools::splitByTwo(std::string_view text, std::string_view open,
                                         std::string_view close) const {
  // Positions are 1-based, as getFindAllPos gives them; p is the next unread position.
  const std::vector<size_t> opens = getFindAllPos(text, open);
  const std::vector<size_t> closes = getFindAllPos(text, close);
  std::vector<TextPiece> pieces;
  size_t p = 1, nextOpen = 0, nextClose = 0;
  while (nextOpen < opens.size() && nextClose < closes.size()) {
    while (nextOpen < opens.size() && opens[nextOpen] < p) ++nextOpen;
    if (nextOpen == opens.size()) break;
    const size_t o = opens[nextOpen];
    while (nextClose < closes.size() && closes[nextClose] < o) ++nextClose;
    if (nextClose == closes.size()) break;
    const size_t c = closes[nextClose];
    if (o > p)
      pieces.push_back({.type = TextPiece::kPlain, .str = std::string(text.substr(p - 1, o - p))});
    const size_t contentStart = o + open.size();
    // The test guards the unsigned subtraction: where c is not past contentStart, as in "{}", the
    // content is empty.
    const std::string content = c > contentStart
                                    ? std::string(text.substr(contentStart - 1, c - contentStart))
                                    : std::string();
    pieces.push_back({.type = TextPiece::kEnclosed, .str = content});
    p = c + close.size();
    ++nextOpen;
    ++nextClose;
  }
  if (p <= text.size())
    pieces.push_back({.type = TextPiece::kPlain, .str = std::string(text.substr(p - 1))});
  return pieces;
}

// Zero counts as a gain and shows as a green "+0"; a negative number brings its own sign.
void Tools::setTextNum(const WidgetRef& label, long long n) const {
  if (n >= 0) {
    label->setColor({0, 255, 0});
    label->setText("+" + std::to_string(n));
  } else {
    label->setColor({255, 0, 0});
    label->setText(std::to_string(n));
  }
}

// Looks up each dotted part from the node found before it and gives an empty reference at the
// first part missing. Because split drops empty parts, "a..b" equals "a.b" and an empty path gives
// root itself.
WidgetRef Tools::walk(const WidgetRef& root, std::string_view path, bool reportMissing) const {
  WidgetRef node = root;
  for (const std::string& part : split(path, ".")) {
    node = node->findChild(part);
    if (!node) {
      if (reportMissing) {
        std::printf("can not find child in childName is %.*s\n", static_cast<int>(path.size()),
                    path.data());
      }
      return {};
    }
  }
  return node;
}

WidgetRef Tools::seekNodeByName(const WidgetRef& root, std::string_view path) const {
  return walk(root, path, true);
}

WidgetRef Tools::seekNodeByNameParentShow(const WidgetRef& root, std::string_view path) const {
  return walk(root, path, false);
}

// Highest bit first: 5 sets bits[29] and bits[31].
BitArray Tools::d2b_32(uint32_t n) const {
  BitArray bits{};
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<int>((n >> (31 - i)) & 1u);
  return bits;
}

uint32_t Tools::b2d_32(const BitArray& bits) const {
  uint32_t n = 0;
  for (size_t i = 0; i < bits.size(); ++i) {
    // Only an element equal to 1 sets its bit; other values count as 0.
    if (bits[i] == 1) n |= 1u << (31 - i);
  }
  return n;
}

// Lowest bit first: 5 sets bits[0] and bits[2]. Turn the result back with rb2d_32, since b2d_32
// expects the opposite order.
BitArray Tools::rd2b_32(uint32_t n) const {
  BitArray bits{};
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<int>((n >> i) & 1u);
  return bits;
}

uint32_t Tools::rb2d_32(const BitArray& bits) const {
  uint32_t n = 0;
  for (size_t i = 0; i < bits.size(); ++i) {
    if (bits[i] == 1) n |= 1u << i;
  }
  return n;
}

namespace {

// Two characters, a backslash and the letter n, not a newline.
constexpr std::string_view kLineBreakMarker = "\\n";

// Attribute values come from the host's texts; one that is not a number leaves its
// attribute unset, and so does a colour component outside 0 to 255.
std::optional<int> colourComponent(std::string_view value) {
  int component = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), component);
  // The whole value must be a number: "12px" parses as 12 but stops early and is refused.
  if (error != std::errc() || end != value.data() + value.size() || component < 0 ||
      component > 255) {
    return std::nullopt;
  }
  return component;
}

std::optional<float> scaleFactor(std::string_view value) {
  float factor = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), factor);
  // from_chars accepts "inf" and "nan", which would spoil the widths computed from the scale.
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(factor)) {
    return std::nullopt;
  }
  return factor;
}

void reportBadValue(std::string_view key, std::string_view value) {
  GameHost::instance().cclog("marked-up text: " + escapedForLog(key) + " value \"" + escapedForLog(value) + "\" is not usable; ignored");
}

// The shown text and attributes of a run from its content "key:value,key:value".
TextPiece readRun(const Tools& tools, const std::string& content) {
  // Without a "str" item the whole content is shown, so "{hello}" shows "hello".
  TextPiece piece{.type = TextPiece::kEnclosed, .str = content};
  for (const std::string& item : tools.split2(content, ",")) {
    const size_t colon = item.find(':');
    if (colon == std::string::npos) continue;
    // Only the first colon separates, so "str:1:30" shows "1:30"; a comma ends the item.
    const std::string_view key = std::string_view(item).substr(0, colon);
    const std::string_view value = std::string_view(item).substr(colon + 1);
    if (key == "str") {
      piece.str = value;
    } else if (key == "r" || key == "g" || key == "b") {
      std::optional<int>& slot = key == "r" ? piece.r : key == "g" ? piece.g : piece.b;
      if (auto component = colourComponent(value)) {
        slot = component;
      } else {
        reportBadValue(key, value);
      }
    } else if (key == "scale") {
      if (auto factor = scaleFactor(value)) {
        piece.scale = factor;
      } else {
        reportBadValue(key, value);
      }
    }
  }
  return piece;
}

// Cuts every text piece at the line-break markers, with a break entry between the parts.
std::vector<TextPiece> breakLines(const Tools& tools, const std::vector<TextPiece>& pieces) {
  std::vector<TextPiece> entries;
  for (const TextPiece& piece : pieces) {
    // Breaks already made pass through unchanged, which lets createBMFString run this again on
    // wrapped entries.
    if (piece.type == TextPiece::kLineBreak) {
      entries.push_back(piece);
      continue;
    }
    const std::vector<std::string> parts = tools.split2(piece.str, kLineBreakMarker);
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) entries.push_back({.type = TextPiece::kLineBreak});
      // The copy carries the piece's colour and scale over to each part.
      TextPiece part = piece;
      part.str = parts[i];
      entries.push_back(std::move(part));
    }
  }
  return entries;
}

float widthOf(const WidgetRef& label) {
  return label->getContentSize().width * label->getScaleX();
}

// The labels of one layout: clones of the template under its parent, found again by name.
class LayoutLabels {
 public:
  explicit LayoutLabels(const WidgetRef& templateLabel)
      : template_(templateLabel), parent_(templateLabel->getParent()) {}
  // Must hold before label or removeFrom is called, as both use the parent without a check.
  bool usable() const { return template_.alive() && parent_.alive(); }

  // A label found again keeps what was last set on it, so callers must set each property they
  // depend on.
  WidgetRef label(size_t n) {
    const std::string name = "LabelBMF_" + std::to_string(n);
    WidgetRef found = parent_->findChild(name);
    return found ? found : template_->clone(name);
  }

  // Stops at the first number without a label, so the numbers must run on without gaps.
  void removeFrom(size_t n) {
    for (;; ++n) {
      const std::string name = "LabelBMF_" + std::to_string(n);
      if (!parent_->findChild(name)) return;
      parent_->removeChildByName(name);
    }
  }

 private:
  WidgetRef template_, parent_;
};

float scaleOf(const TextPiece& piece, float templateScale) {
  return piece.scale ? *piece.scale * templateScale : templateScale;
}

// Breaks one piece that starts at x over lines of width W, one character at a time; gives the
// x after it.
float wrapPiece(TextPiece& piece, const WidgetRef& label, float x, float W) {
  std::vector<std::string> lines;
  std::string line;
  const std::string text = piece.str;
  for (size_t i = 0; i < text.size();) {
    const size_t end = utf8CharEnd(text, i);
    const std::string character = text.substr(i, end - i);
    i = end;
    // The label serves as a ruler here; its text is set again when the entries are placed.
    label->setText(line + character);
    // A character wider than a whole line keeps its place at a line's start: moving it
    // would only leave an empty line above it.
    if (x + widthOf(label) > W && (x > 0 || !line.empty())) {
      // With W 100, x 70 and characters 20 wide, the first ends at 90 and the second would reach
      // 110, so it starts the next line. If not even the first character fits, an empty line is
      // stored, and its marker moves the whole piece down.
      lines.push_back(std::move(line));
      x = 0;
      line = character;
    } else {
      line += character;
    }
  }
  if (!line.empty()) {
    label->setText(line);
    x = widthOf(label);
    lines.push_back(std::move(line));
  }
  // The breaks are written back into the text as markers; breakLines must run afterwards to make
  // entries of them.
  piece.str.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) piece.str += kLineBreakMarker;
    piece.str += lines[i];
  }
  return x;
}

struct LineEntry {
  size_t index;  // into the entries
  WidgetRef label;
};

void wrapLine(std::vector<TextPiece>& entries, const std::vector<LineEntry>& line, float W) {
  float x = 0;
  for (const LineEntry& e : line) {
    const float w = widthOf(e.label);
    // For widths 60, 30 and 20 with W 100, x goes to 60 and 90, and the third piece is wrapped
    // from 90. The next piece continues from the x that wrapPiece returns.
    if (x + w > W) {
      x = wrapPiece(entries[e.index], e.label, x, W);
    } else {
      x += w;
    }
  }
}

}  // namespace

void Tools::createBMFString(std::string_view text, const WidgetRef& templateLabel) const {
  LayoutLabels labels(templateLabel);
  if (!labels.usable()) return;
  const WidgetRef& tmpl = templateLabel;
  const float templateScaleX = tmpl->getScaleX();
  const float lineHeight = tmpl->getContentSize().height * tmpl->getScaleY() + 2;

  std::vector<TextPiece> pieces = splitByTwo(text, "{", "}");
  for (TextPiece& piece : pieces) {
    if (piece.type == TextPiece::kEnclosed) piece = readRun(*this, piece.str);
  }
  std::vector<TextPiece> entries = breakLines(*this, pieces);

  // The limit is scaled like the widths it is compared with. At 0 there is no wrapping, and only
  // markers in the text break lines.
  const float W = tmpl->getMaxLineWidth() * templateScaleX;
  if (W != 0) {
    std::vector<LineEntry> line;
    size_t n = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].type == TextPiece::kLineBreak) {
        wrapLine(entries, line, W);
        line.clear();
        continue;
      }
      WidgetRef label = labels.label(++n);
      // The label must not wrap by itself, or its width would not be that of the unbroken text.
      label->setMaxLineWidth(0);
      label->setScale(scaleOf(entries[i], templateScaleX));
      label->setText(entries[i].str);
      line.push_back({i, label});
    }
    // No break entry follows the last line, so it is wrapped after the loop.
    wrapLine(entries, line, W);
    entries = breakLines(*this, entries);
  }

  const auto breaks = std::count_if(entries.begin(), entries.end(), [](const TextPiece& e) {
    return e.type == TextPiece::kLineBreak;
  });
  const float blockHeight = std::max(0.0f, lineHeight * static_cast<float>(breaks));
  const Point anchor = tmpl->getAnchorPoint();
  const Color templateColour = tmpl->getColor();
  const float templateX = tmpl->getPositionX();
  // Sets the first line's height so that the anchor holds for the whole block. With two breaks, a
  // line height of 20 and anchor.y 0.5, the lines lie 20 above, level with and 20 below the
  // template.
  float y = tmpl->getPositionY() + blockHeight * (1 - anchor.y);

  std::vector<WidgetRef> line;
  auto placeLine = [&] {
    float total = 0;
    for (const WidgetRef& label : line) total += widthOf(label);
    float before = 0;
    for (const WidgetRef& label : line) {
      const float w = widthOf(label);
      // The line's left edge is templateX - total * anchor.x, and w * anchor.x leads from a
      // label's left edge to its anchor. At templateX 100 and anchor.x 0.5, labels 40 and 60 wide
      // land at 70 and 120.
      label->setPosition(templateX - total * anchor.x + before + w * anchor.x, y);
      before += w;
    }
    line.clear();
  };

  // Numbering restarts at 1, so the labels used for measuring are taken up again.
  size_t n = 0;
  for (const TextPiece& entry : entries) {
    if (entry.type == TextPiece::kLineBreak) {
      placeLine();
      y -= lineHeight;
      continue;
    }
    WidgetRef label = labels.label(++n);
    label->setVisible(true);
    label->setMaxLineWidth(0);  // the lines are ours
    label->setText(entry.str);
    label->setScale(scaleOf(entry, templateScaleX));
    // A colour component that the markup leaves out comes from the template; those given were
    // checked to be 0 to 255, so the casts keep their value.
    label->setColor(entry.type == TextPiece::kPlain
                        ? templateColour
                        : Color{static_cast<uint8_t>(entry.r.value_or(templateColour.r)),
                                static_cast<uint8_t>(entry.g.value_or(templateColour.g)),
                                static_cast<uint8_t>(entry.b.value_or(templateColour.b))});
    line.push_back(label);
  }
  // The last line has no break after it to place it.
  placeLine();
  // Clears labels left over from a longer text; n is the last number in use.
  labels.removeFrom(n + 1);
}

// Both arguments are evaluated before the call, so there is no short-circuit as with a bare ||.
bool C_Or(bool a, bool b) {
  return a || b;
}
bool C_And(bool a, bool b) {
  return a && b;
}
// Rounds towards zero: -2.7 gives -2.
double getIntPart(double x) {
  return std::trunc(x);
}
long long getResNum(long long x) {
  return x;
}

// Refuses an empty name, either kind of slash and ".." anywhere, so "a..b" fails while "a.b"
// passes.
bool isPlainFileName(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::string getResNumShow(long long x) {
  return std::to_string(x);
}
