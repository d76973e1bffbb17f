/*
 * Reads SVG drawings from the art folder, holds them to a strict subset and turns them into pixels
 * for a given state and frame. ParseVectorArt runs an ArtParser, which builds a tree of
 * ArtElements, checks attributes as each start tag is read and then takes the root's layout
 * settings; the first fault ends the parse and becomes the error message. VectorArt::Svg writes
 * the tree back as plain SVG without the parts hidden in that state or frame, and RasteriseArt
 * gives this text to SDL_image. ArtLibrary caches parse results by name, failures included, behind
 * one mutex.
 */
#include "engine/render/VectorArt.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/FileRead.h"
#include "engine/Resources.h"
#include "spdlog/spdlog.h"

namespace engine {
namespace {

constexpr std::string_view kArtFolder = "Art";
constexpr std::string_view kArtExtension = ".svg";

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The cast matters: isalnum is undefined for the negative values a plain char can hold for bytes
// above 127.
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' ||
         c == '.';
}

// Reads numbers from attribute text the way SVG writes them: separated by spaces and/or commas,
// and a sign or a second decimal point may start the next one ("1-2", ".5.5").
class NumberReader {
 public:
  // Keeps a view, so the text must outlive the reader.
  explicit NumberReader(std::string_view text) : text_(text) {}

  void SkipSeparators() {
    while (pos_ < text_.size() && (IsSpace(text_[pos_]) || text_[pos_] == ',')) ++pos_;
  }
  bool AtEnd() {
    SkipSeparators();
    return pos_ >= text_.size();
  }
  // Moves past separators before looking, so Position() afterwards points at the character
  // returned. The end of the text shows as a zero character.
  char Peek() {
    SkipSeparators();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  // Has no check against the end; the caller must have seen a character with Peek.
  void Advance() { ++pos_; }
  std::size_t Position() const { return pos_; }

  // Finds the extent of the number first and moves pos_ once it is known to be valid. In "1-2" the
  // first call stops at the minus and returns 1, and the next returns -2; ".5.5" gives 0.5 twice.
  // On failure just the separators have been skipped.
  std::optional<float> Number() {
    SkipSeparators();
    std::size_t p = pos_;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) ++p;
    bool digits = false;
    while (p < text_.size() && std::isdigit(static_cast<unsigned char>(text_[p]))) {
      ++p;
      digits = true;
    }
    if (p < text_.size() && text_[p] == '.') {
      ++p;
      while (p < text_.size() && std::isdigit(static_cast<unsigned char>(text_[p]))) {
        ++p;
        digits = true;
      }
    }
    // A lone sign or point is not a number.
    if (!digits) return std::nullopt;
    if (p < text_.size() && (text_[p] == 'e' || text_[p] == 'E')) {
      // The exponent is taken when at least one digit follows. Otherwise the number ends before
      // the letter, which is left for the caller to judge.
      std::size_t q = p + 1;
      if (q < text_.size() && (text_[q] == '+' || text_[q] == '-')) ++q;
      if (q < text_.size() && std::isdigit(static_cast<unsigned char>(text_[q]))) {
        while (q < text_.size() && std::isdigit(static_cast<unsigned char>(text_[q]))) ++q;
        p = q;
      }
    }
    // strtof needs a terminated string, which a view into the text is not.
    const std::string number(text_.substr(pos_, p - pos_));
    pos_ = p;
    return std::strtof(number.c_str(), nullptr);
  }

  // An arc flag is one character and needs no separator after it ("a1 1 0 01 2 3").
  std::optional<float> Flag() {
    SkipSeparators();
    if (pos_ < text_.size() && (text_[pos_] == '0' || text_[pos_] == '1')) {
      // Takes exactly one character, so "01" is read as two flags where Number would read a single
      // 1.
      return static_cast<float>(text_[pos_++] - '0');
    }
    return std::nullopt;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Empty text gives an empty list, not a failure, so callers have to check the count themselves.
std::optional<std::vector<float>> ParseNumberList(std::string_view text) {
  NumberReader reader(text);
  std::vector<float> numbers;
  while (!reader.AtEnd()) {
    auto n = reader.Number();
    if (!n) return std::nullopt;
    numbers.push_back(*n);
  }
  return numbers;
}

std::optional<float> ParseSingleNumber(std::string_view text) {
  auto list = ParseNumberList(text);
  if (!list || list->size() != 1) return std::nullopt;
  return list->front();
}

// A number or a percentage; percentages come back as fractions.
std::optional<float> ParseFraction(std::string_view text, bool* wasPercent = nullptr) {
  // "50%" gives 0.5 with wasPercent true, and "0.5" gives 0.5 with it false. When the text is no
  // number, wasPercent is left as it was.
  std::string_view t = text;
  while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
  const bool percent = !t.empty() && t.back() == '%';
  if (percent) t.remove_suffix(1);
  auto n = ParseSingleNumber(t);
  if (!n) return std::nullopt;
  if (wasPercent) *wasPercent = percent;
  return percent ? *n / 100.0f : *n;
}

const std::set<std::string_view>& ColourNames() {
  static const std::set<std::string_view> names{"black",  "white", "red",     "green", "blue",
                                                "yellow", "cyan",  "magenta", "gray",  "grey"};
  return names;
}

bool IsHexColour(std::string_view t) {
  // The lengths are those of #rgb and #rrggbb. Testing them first also makes sure that t[0]
  // exists.
  if (t.size() != 4 && t.size() != 7) return false;
  if (t[0] != '#') return false;
  return std::all_of(t.begin() + 1, t.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string_view Trim(std::string_view t) {
  while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsSpace(t.back())) t.remove_suffix(1);
  return t;
}

// Returns an error message, or empty when the path data is fine.
std::string CheckPathData(std::string_view d) {
  // Takes one command letter at a time, followed by as many complete groups of numbers as there
  // are. "M0 0 10 10L5 5z" passes with two groups for M, one for L and none for z. The data is
  // just checked here; the original text is what gets written out again.
  NumberReader reader(d);
  if (reader.AtEnd()) return "is empty";
  bool first = true;
  while (!reader.AtEnd()) {
    const char command = reader.Peek();
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
    static const std::string_view kCommands = "MLHVCSQTAZ";
    if (kCommands.find(upper) == std::string_view::npos) {
      // Peek has already skipped separators, so the position is that of the offending character,
      // counted from 1.
      return "unexpected '" + std::string(1, command) + "' at " +
             std::to_string(reader.Position() + 1);
    }
    if (first && upper != 'M') return "must start with M or m";
    first = false;
    reader.Advance();
    // Z takes no numbers, so a number after it is reported as an unexpected character on the next
    // round.
    if (upper == 'Z') continue;
    // The remaining case, 7, is the arc.
    const int arguments = upper == 'M' || upper == 'L' || upper == 'T' ? 2
                          : upper == 'H' || upper == 'V'               ? 1
                          : upper == 'C'                               ? 6
                          : upper == 'S' || upper == 'Q'               ? 4
                                                                       : 7;
    bool any = false;
    for (;;) {
      const char next = reader.Peek();
      // A letter or the end of the text closes the command. Anything else must begin another
      // complete group, so "L1 2 3" fails on its missing fourth number.
      if (next == '\0' || std::isalpha(static_cast<unsigned char>(next))) break;
      for (int i = 0; i < arguments; ++i) {
        // The fourth and fifth numbers of an arc are its flags: "a1 1 0 01 2 3" reads 1, 1, 0, the
        // flags 0 and 1, then 2 and 3.
        const bool flag = upper == 'A' && (i == 3 || i == 4);
        auto n = flag ? reader.Flag() : reader.Number();
        if (!n) {
          return std::string("'") + command + "' needs " + std::to_string(arguments) +
                 " numbers per segment";
        }
      }
      any = true;
    }
    // Reached when a letter or the end follows the command directly, as in "M L1 1".
    if (!any) {
      return std::string("'") + command + "' needs " + std::to_string(arguments) +
             " numbers per segment";
    }
  }
  return {};
}

// Returns an error message, or empty when the list is fine. The functions may be separated by
// spaces or commas, and at least one is required.
std::string CheckTransform(std::string_view t) {
  std::size_t pos = 0;
  bool any = false;
  while (true) {
    while (pos < t.size() && (IsSpace(t[pos]) || t[pos] == ',')) ++pos;
    if (pos >= t.size()) break;
    std::size_t nameEnd = pos;
    while (nameEnd < t.size() && std::isalpha(static_cast<unsigned char>(t[nameEnd]))) ++nameEnd;
    const std::string_view name = t.substr(pos, nameEnd - pos);
    std::size_t open = nameEnd;
    while (open < t.size() && IsSpace(t[open])) ++open;
    if (name.empty() || open >= t.size() || t[open] != '(') {
      return "expected matrix(), translate(), scale(), rotate(), skewX() or skewY()";
    }
    // Arguments cannot contain brackets, so the first closing one ends the function.
    const std::size_t close = t.find(')', open);
    if (close == std::string_view::npos) return "missing ')'";
    auto args = ParseNumberList(t.substr(open + 1, close - open - 1));
    if (!args) return std::string(name) + "(): expected numbers";
    const std::size_t n = args->size();
    // Stays false for an unknown name as well, so both faults meet in one test and the name then
    // decides the message. "rotate(45 10)" is refused for its two numbers, while "rotate(45 10
    // 10)" passes.
    bool countOk = false;
    if (name == "matrix") countOk = n == 6;
    if (name == "translate" || name == "scale") countOk = n == 1 || n == 2;
    if (name == "rotate") countOk = n == 1 || n == 3;
    if (name == "skewX" || name == "skewY") countOk = n == 1;
    if (!countOk) {
      if (name != "matrix" && name != "translate" && name != "scale" && name != "rotate" &&
          name != "skewX" && name != "skewY") {
        return "unknown transform " + std::string(name) + "()";
      }
      return std::string(name) + "() does not take " + std::to_string(n) + " numbers";
    }
    any = true;
    pos = close + 1;
  }
  return any ? std::string() : std::string("is empty");
}

// Decides where an element may stand, whether it accepts presentation attributes and whether it is
// written out again.
enum class Kind { Root, Group, Shape, Defs, Gradient, Stop, Text };

struct ElementRule {
  Kind kind;
  std::vector<std::string_view> attributes;  // beyond the presentation ones where they apply
};

// The complete list of accepted elements. ReadElement refuses any other name, and WriteElement
// relies on that when it looks names up with at(). A new element needs an entry here before files
// may use it.
const std::map<std::string_view, ElementRule>& Rules() {
  static const std::map<std::string_view, ElementRule> rules{
      {"svg",
       {Kind::Root,
        {"viewBox", "width", "height", "xmlns", "version", "data-mode", "data-slice",
         "data-center"}}},
      {"g", {Kind::Group, {}}},
      {"rect", {Kind::Shape, {"x", "y", "width", "height", "rx", "ry"}}},
      {"circle", {Kind::Shape, {"cx", "cy", "r"}}},
      {"ellipse", {Kind::Shape, {"cx", "cy", "rx", "ry"}}},
      {"line", {Kind::Shape, {"x1", "y1", "x2", "y2"}}},
      {"polyline", {Kind::Shape, {"points"}}},
      {"polygon", {Kind::Shape, {"points"}}},
      {"path", {Kind::Shape, {"d"}}},
      {"defs", {Kind::Defs, {}}},
      {"linearGradient",
       {Kind::Gradient,
        {"id", "x1", "y1", "x2", "y2", "gradientUnits", "gradientTransform", "spreadMethod"}}},
      {"radialGradient",
       {Kind::Gradient,
        {"id", "cx", "cy", "r", "fx", "fy", "gradientUnits", "gradientTransform", "spreadMethod"}}},
      {"stop", {Kind::Stop, {"offset", "stop-color", "stop-opacity"}}},
      {"title", {Kind::Text, {}}},
      {"desc", {Kind::Text, {}}},
  };
  return rules;
}

// Accepted on the root, on groups and on shapes. The names still pass through CheckValue, where
// one without a case of its own is taken to be a plain number.
const std::vector<std::string_view>& PresentationAttributes() {
  static const std::vector<std::string_view> names{"id",
                                                   "fill",
                                                   "stroke",
                                                   "stroke-width",
                                                   "stroke-linecap",
                                                   "stroke-linejoin",
                                                   "stroke-miterlimit",
                                                   "opacity",
                                                   "fill-opacity",
                                                   "stroke-opacity",
                                                   "fill-rule",
                                                   "transform",
                                                   "data-state",
                                                   "data-frame"};
  return names;
}

bool Contains(const std::vector<std::string_view>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// These are the values WriteElement may have to rewrite as percentages.
bool IsGradientCoordinate(std::string_view attribute) {
  static const std::vector<std::string_view> names{"x1", "y1", "x2", "y2", "cx",
                                                   "cy", "r",  "fx", "fy"};
  return Contains(names, attribute);
}

// Undoes what Unescape did on reading. Values are written between double quotes, so an apostrophe
// or a closing angle bracket can stay as it is.
std::string EscapeAttribute(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Uses the stream's default precision of six significant digits.
std::string FormatNumber(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// "a b" is any of those states, "!a b" any other.
bool StateMatches(std::string_view wanted, std::string_view state) {
  // One leading mark negates the whole list: "!idle run" hides the element in both idle and run
  // and shows it in walk.
  const bool negated = !wanted.empty() && wanted.front() == '!';
  if (negated) wanted.remove_prefix(1);
  bool listed = false;
  std::size_t pos = 0;
  while (pos < wanted.size()) {
    while (pos < wanted.size() && IsSpace(wanted[pos])) ++pos;
    std::size_t end = pos;
    while (end < wanted.size() && !IsSpace(wanted[end])) ++end;
    // Whole words are compared, so "run" does not match a state called "running".
    if (end > pos && wanted.substr(pos, end - pos) == state) listed = true;
    pos = end;
  }
  // For "!idle run" in state run both sides are true, so the answer is false; in walk listed is
  // false and the answer true.
  return listed != negated;
}

// An element with neither attribute shows in any state and frame. With both, both have to match.
bool ShowsIn(const ArtElement& element, std::string_view state, int frame) {
  if (const std::string* wanted = element.Attribute("data-state")) {
    if (!StateMatches(*wanted, state)) return false;
  }
  if (const std::string* onFrame = element.Attribute("data-frame")) {
    // CheckValue let digits alone through, so atoi has no stray text to deal with.
    if (std::atoi(onFrame->c_str()) != frame) return false;
  }
  return true;
}

void WriteElement(const ArtElement& element, bool inBoundingBoxGradient, std::string_view state,
                  int frame, std::string& out) {
  // at() would throw for a name outside the rules, but the parser does not let one into the tree.
  const Kind kind = Rules().at(element.name).kind;
  // Leaving out an element leaves out its children with it, so a group's state covers everything
  // inside.
  if (kind == Kind::Text || !ShowsIn(element, state, frame)) return;
  bool boundingBox = inBoundingBoxGradient;
  if (kind == Kind::Gradient) {
    const std::string* units = element.Attribute("gradientUnits");
    // Bounding box units are the SVG default when the attribute is missing.
    boundingBox = !units || *units != "userSpaceOnUse";
  }
  out += '<';
  out += element.name;
  for (const auto& [key, value] : element.attributes) {
    // The data- attributes have done their work by now and mean nothing to the rasteriser.
    if (key.starts_with("data-")) continue;
    out += ' ';
    out += key;
    out += "=\"";
    // The rasteriser reads plain fractions of the bounding box wrongly; percentages it reads
    // right.
    bool percent = false;
    if (kind == Kind::Gradient && boundingBox && IsGradientCoordinate(key)) {
      const auto fraction = ParseFraction(value, &percent);
      // A plain "0.5" is written as "50%". A value that already is a percentage is copied
      // unchanged, as is one that cannot be read.
      out += percent || !fraction ? EscapeAttribute(value) : FormatNumber(*fraction * 100) + "%";
    } else {
      out += EscapeAttribute(value);
    }
    out += '"';
  }
  if (element.children.empty()) {
    out += "/>";
    return;
  }
  out += '>';
  for (const ArtElement& child : element.children) {
    WriteElement(child, boundingBox, state, frame, out);
  }
  out += "</";
  out += element.name;
  out += '>';
}

std::filesystem::path ArtPath(std::string_view name) {
  return Resources::Root() / kArtFolder / (std::string(name) + std::string(kArtExtension));
}

// The name used in messages: relative to the resource root and with a forward slash on any
// platform.
std::string ArtFileName(std::string_view name) {
  return std::string(kArtFolder) + "/" + std::string(name) + std::string(kArtExtension);
}

}  // namespace

// The pointer leads into the element's own list and holds until that list changes. Null means the
// attribute is absent, which is different from an empty value.
const std::string* ArtElement::Attribute(std::string_view key) const {
  for (const auto& [k, v] : attributes) {
    if (k == key) return &v;
  }
  return nullptr;
}

// Reads the XML of an art file into elements and checks them against the subset.
struct ArtParser {
  // A view of the caller's text, which has to outlive the parser. The tree stores its own copies
  // of names and values.
  std::string_view text;
  std::string file;
  std::size_t pos = 0;
  int line = 1;
  std::string error;
  // Filled as gradients are completed. A paint can therefore refer just to a gradient that stands
  // earlier in the file.
  std::set<std::string> gradientIds;

  // Keeps the first message, and returns false so that a check can report and leave in one
  // statement.
  bool Fail(int atLine, const std::string& message) {
    if (error.empty()) error = file + ":" + std::to_string(atLine) + ": " + message;
    return false;
  }

  bool AtEnd() const { return pos >= text.size(); }
  char Peek(std::size_t ahead = 0) const {
    return pos + ahead < text.size() ? text[pos + ahead] : '\0';
  }
  bool StartsWith(std::string_view s) const { return text.substr(pos).starts_with(s); }
  // Steps one character at a time to count line breaks. pos must not be moved in any other way, or
  // the line numbers in messages go wrong.
  void Advance(std::size_t n = 1) {
    for (std::size_t i = 0; i < n && pos < text.size(); ++i) {
      if (text[pos] == '\n') ++line;
      ++pos;
    }
  }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(Peek())) Advance();
  }
  bool SkipPast(std::string_view end, std::string_view what) {
    // Remembered because an unterminated comment is best reported where it starts, not at the end
    // of the file.
    const int startLine = line;
    const std::size_t found = text.find(end, pos);
    if (found == std::string_view::npos)
      return Fail(startLine, "unterminated " + std::string(what));
    // The distance from here to just behind the end mark: with pos 10 and "-->" found at 30 that
    // is 30 + 3 - 10 = 23.
    Advance(found + end.size() - pos);
    return true;
  }

  // Comments, processing instructions and whitespace between elements.
  bool SkipMisc() {
    for (;;) {
      SkipSpace();
      // The comment test has to come before the one for declarations, whose shorter prefix would
      // match a comment too.
      if (StartsWith("<!--")) {
        if (!SkipPast("-->", "comment")) return false;
      } else if (StartsWith("<?")) {
        if (!SkipPast("?>", "<?...?>")) return false;
      } else if (StartsWith("<!")) {
        return Fail(line, "declarations such as <!DOCTYPE> are not part of the art format");
      } else {
        return true;
      }
    }
  }

  // Returns an empty name when no name character stands here and leaves the position alone;
  // callers turn that into an error.
  std::string ReadName() {
    const std::size_t start = pos;
    while (!AtEnd() && IsNameChar(Peek())) Advance();
    return std::string(text.substr(start, pos - start));
  }

  // Knows the five named entities of XML. Character references such as "&#65;" are refused as
  // unknown.
  bool Unescape(std::string_view raw, int atLine, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '&') {
        out += raw[i];
        continue;
      }
      const std::size_t semi = raw.find(';', i);
      if (semi == std::string_view::npos) return Fail(atLine, "'&' without ';'");
      const std::string_view entity = raw.substr(i + 1, semi - i - 1);
      if (entity == "amp") {
        out += '&';
      } else if (entity == "lt") {
        out += '<';
      } else if (entity == "gt") {
        out += '>';
      } else if (entity == "quot") {
        out += '"';
      } else if (entity == "apos") {
        out += '\'';
      } else {
        return Fail(atLine, "unknown entity &" + std::string(entity) + ";");
      }
      // The loop's own increment then steps past the semicolon.
      i = semi;
    }
    return true;
  }

  // Expects to stand on the opening angle bracket and leaves the position just behind the end of
  // the element. It calls itself for children and passes its own name as their parent; an empty
  // parent marks the outermost element.
  bool ReadElement(ArtElement& element, const std::string& parent) {
    // Taken before the name is read, so that messages point to the line where the tag opens even
    // when its attributes run over several lines.
    element.line = line;
    Advance();  // '<'
    element.name = ReadName();
    if (element.name.empty()) return Fail(line, "expected an element name after '<'");
    const auto rule = Rules().find(element.name);
    if (rule == Rules().end()) {
      return Fail(element.line, "<" + element.name + "> is not part of the art format");
    }
    for (;;) {
      SkipSpace();
      if (AtEnd()) return Fail(element.line, "<" + element.name + "> is not closed");
      if (Peek() == '/' || Peek() == '>') break;
      const int attrLine = line;
      std::string key = ReadName();
      if (key.empty()) {
        return Fail(attrLine,
                    "<" + element.name + ">: unexpected '" + std::string(1, Peek()) + "'");
      }
      SkipSpace();
      if (Peek() != '=') return Fail(attrLine, "<" + element.name + "> " + key + ": expected '='");
      Advance();
      SkipSpace();
      const char quote = Peek();
      if (quote != '"' && quote != '\'') {
        return Fail(attrLine, "<" + element.name + "> " + key + ": expected a quoted value");
      }
      Advance();
      // Searches for the same kind of quote that opened the value, so the other kind may appear
      // inside.
      const std::size_t end = text.find(quote, pos);
      if (end == std::string_view::npos) {
        return Fail(attrLine, "<" + element.name + "> " + key + ": unterminated value");
      }
      std::string value;
      // Entities are resolved after the end is found, so an escaped quote does not cut the value
      // short.
      if (!Unescape(text.substr(pos, end - pos), attrLine, value)) return false;
      Advance(end + 1 - pos);
      if (element.Attribute(key)) {
        return Fail(attrLine, "<" + element.name + "> " + key + " is given twice");
      }
      element.attributes.emplace_back(std::move(key), std::move(value));
    }
    // Runs before the children are read, so the nesting rules and required attributes are settled
    // first. It also means the root's or a group's own paint cannot use a gradient defined inside
    // it.
    if (!CheckAttributes(element, rule->second, parent)) return false;
    if (Peek() == '/') {
      Advance();
      if (Peek() != '>') return Fail(line, "expected '>' after '/'");
      Advance();
      // A self-closing tag goes through the same check, which is how a gradient without stops is
      // caught in this form too.
      return CheckChildren(element, rule->second);
    }
    Advance();  // '>'
    for (;;) {
      // Blank text between tags is ignored. Other text is accepted in title and desc, but not
      // stored.
      const std::size_t textStart = pos;
      while (!AtEnd() && Peek() != '<') Advance();
      const std::string_view between = Trim(text.substr(textStart, pos - textStart));
      if (!between.empty() && rule->second.kind != Kind::Text) {
        return Fail(line, "<" + element.name + "> holds text; only <title> and <desc> may");
      }
      if (AtEnd()) return Fail(element.line, "<" + element.name + "> is not closed");
      if (StartsWith("<!--")) {
        if (!SkipPast("-->", "comment")) return false;
        continue;
      }
      if (StartsWith("</")) {
        Advance(2);
        const int closeLine = line;
        const std::string closing = ReadName();
        SkipSpace();
        if (closing != element.name || Peek() != '>') {
          return Fail(closeLine, "</" + closing + "> does not close <" + element.name +
                                     "> of line " + std::to_string(element.line));
        }
        Advance();
        return CheckChildren(element, rule->second);
      }
      // Comes after the test for a closing tag, which a title or desc must still be able to reach.
      if (rule->second.kind == Kind::Text) {
        return Fail(line, "<" + element.name + "> may hold text only");
      }
      ArtElement child;
      // The child is complete, with its own children, before it is moved into the list.
      if (!ReadElement(child, element.name)) return false;
      element.children.push_back(std::move(child));
    }
  }

  bool CheckChildren(const ArtElement& element, const ElementRule& rule) {
    if (rule.kind == Kind::Gradient) {
      if (element.children.empty()) {
        return Fail(element.line, "<" + element.name + "> needs at least one <stop>");
      }
      // The id is registered once the gradient has closed and is known to have content.
      if (const std::string* id = element.Attribute("id")) gradientIds.insert(*id);
    }
    return true;
  }

  bool CheckPaint(const ArtElement& element, const std::string& key, const std::string& value) {
    const std::string_view v = Trim(value);
    if (v == "none" || IsHexColour(v) || ColourNames().contains(v)) return true;
    if (v.starts_with("url(#") && v.ends_with(")")) {
      // Cuts off the five characters "url(#" and the closing bracket: "url(#sky)" has 9
      // characters, and 9 - 6 leaves the 3 of "sky".
      const std::string id(v.substr(5, v.size() - 6));
      if (gradientIds.contains(id)) return true;
      return Fail(element.line, "<" + element.name + "> " + key + ": no gradient \"" + id +
                                    "\" is defined before this line");
    }
    return Fail(element.line, "<" + element.name + "> " + key +
                                  ": expected #rgb, #rrggbb, a colour name, none or url(#id), "
                                  "got \"" +
                                  value + "\"");
  }

  // Checks where the element stands, then each attribute it has, then the ones it must have. Later
  // code counts on the last part: ReadMeta reads the view box without asking whether it exists.
  bool CheckAttributes(const ArtElement& element, const ElementRule& rule,
                       const std::string& parent) {
    const std::string where = "<" + element.name + ">";
    const int at = element.line;
    if (rule.kind == Kind::Root && !parent.empty()) {
      return Fail(at, "<svg> may only be the outermost element");
    }
    if (rule.kind != Kind::Root && parent.empty()) {
      return Fail(at, "the outermost element must be <svg>, not " + where);
    }
    if (rule.kind == Kind::Stop && parent != "linearGradient" && parent != "radialGradient") {
      return Fail(at, "<stop> belongs inside a gradient");
    }
    // Together with the test above this binds stops and gradients to each other. Even a title is
    // refused inside a gradient.
    if (rule.kind != Kind::Stop && (parent == "linearGradient" || parent == "radialGradient")) {
      return Fail(at, "a gradient holds <stop> elements only");
    }
    if (parent == "defs" && rule.kind != Kind::Gradient) {
      return Fail(at, "<defs> holds gradients only");
    }
    const bool presentation =
        rule.kind == Kind::Root || rule.kind == Kind::Group || rule.kind == Kind::Shape;
    for (const auto& [key, value] : element.attributes) {
      // An attribute passes if the element's rule lists it, if it is a presentation attribute on a
      // kind that takes those, or if it is an id. Stops take no id.
      const bool known = Contains(rule.attributes, key) ||
                         (presentation && Contains(PresentationAttributes(), key)) ||
                         (key == "id" && rule.kind != Kind::Stop);
      if (!known) {
        if (key == "style") {
          return Fail(at, where +
                              ": style=\"\" is not part of the art format; use attributes "
                              "such as fill=\"#...\"");
        }
        return Fail(at, where + ": attribute " + key + " is not part of the art format");
      }
      if (!CheckValue(element, rule, key, value)) return false;
    }
    if (rule.kind == Kind::Root && !element.Attribute("viewBox")) {
      return Fail(at, "<svg> needs a viewBox=\"x y width height\"");
    }
    if (rule.kind == Kind::Gradient && !element.Attribute("id")) {
      return Fail(at, where + " needs an id");
    }
    if (element.name == "path" && !element.Attribute("d")) return Fail(at, "<path> needs d");
    if ((element.name == "polygon" || element.name == "polyline") && !element.Attribute("points")) {
      return Fail(at, where + " needs points");
    }
    return true;
  }

  // Assumes CheckAttributes has found the attribute allowed on this element, so it judges the
  // value alone. The order of the tests matters: named cases come first, then the gradient rule,
  // and whatever is left is treated as a plain number.
  bool CheckValue(const ArtElement& element, const ElementRule& rule, const std::string& key,
                  const std::string& value) {
    const std::string where = "<" + element.name + "> " + key;
    const int at = element.line;
    // Returns false like Fail, so "test || expected(...)" is true for a good value and reports a
    // bad one.
    auto expected = [&](const std::string& what) {
      return Fail(at, where + ": expected " + what + ", got \"" + value + "\"");
    };
    if (key == "fill" || key == "stroke") return CheckPaint(element, key, value);
    if (key == "stop-color") {
      const std::string_view v = Trim(value);
      if (IsHexColour(v) || ColourNames().contains(v)) return true;
      return expected("#rgb, #rrggbb or a colour name");
    }
    if (key == "transform" || key == "gradientTransform") {
      const std::string problem = CheckTransform(value);
      return problem.empty() || Fail(at, where + ": " + problem);
    }
    if (key == "d") {
      const std::string problem = CheckPathData(value);
      return problem.empty() || Fail(at, where + ": " + problem);
    }
    if (key == "points") {
      auto list = ParseNumberList(value);
      // Two points are four numbers; an odd count would leave an x without its y.
      if (!list || list->size() < 4 || list->size() % 2 != 0) {
        return expected("at least two x,y pairs");
      }
      return true;
    }
    if (key == "viewBox") {
      auto list = ParseNumberList(value);
      if (!list || list->size() != 4) return expected("four numbers");
      // ReadMeta and RasteriseArt take the drawing's size from these two, so an empty box is
      // refused here.
      if ((*list)[2] <= 0 || (*list)[3] <= 0)
        return Fail(at, where + ": width and height must be above 0");
      return true;
    }
    if (key == "data-slice") {
      auto list = ParseNumberList(value);
      if (!list || list->size() != 4 ||
          std::any_of(list->begin(), list->end(), [](float f) { return f < 0; })) {
        return expected("four border widths of 0 or more (top right bottom left)");
      }
      return true;
    }
    if (key == "data-mode") {
      return value == "simple" || value == "sliced" || value == "tiled" ||
             expected("simple, sliced or tiled");
    }
    if (key == "data-center")
      return value == "stretch" || value == "tile" || expected("stretch or tile");
    if (key == "data-state") {
      // The mark alone, with no state after it, is refused.
      const std::string_view names =
          value.starts_with('!') ? std::string_view(value).substr(1) : std::string_view(value);
      return !Trim(names).empty() || expected("state names");
    }
    if (key == "data-frame") {
      // A sign, a point or a space is refused too, which ShowsIn relies on when it converts the
      // text.
      const bool digits = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      });
      return digits || expected("a frame number from 0");
    }
    if (key == "stroke-linecap") {
      return value == "butt" || value == "round" || value == "square" ||
             expected("butt, round or square");
    }
    if (key == "stroke-linejoin") {
      return value == "miter" || value == "round" || value == "bevel" ||
             expected("miter, round or bevel");
    }
    if (key == "fill-rule")
      return value == "nonzero" || value == "evenodd" || expected("nonzero or evenodd");
    if (key == "gradientUnits") {
      return value == "userSpaceOnUse" || value == "objectBoundingBox" ||
             expected("userSpaceOnUse or objectBoundingBox");
    }
    if (key == "spreadMethod") {
      return value == "pad" || value == "reflect" || value == "repeat" ||
             expected("pad, reflect or repeat");
    }
    if (key == "id" || key == "xmlns" || key == "version") return true;
    // The gradient attributes with words or transforms were handled above, so what is left of a
    // gradient here is its coordinates, where percentages are allowed.
    if (key == "offset" || key == "stop-opacity" || (rule.kind == Kind::Gradient)) {
      return ParseFraction(value).has_value() || expected("a number or a percentage");
    }
    if (key == "opacity" || key == "fill-opacity" || key == "stroke-opacity") {
      auto n = ParseSingleNumber(value);
      return (n && *n >= 0 && *n <= 1) || expected("a number from 0 to 1");
    }
    // Every other attribute is one plain number.
    auto n = ParseSingleNumber(value);
    if (!n) return expected("a number (without units)");
    // Positions such as x or cy may be negative, but sizes, radii and stroke widths may not.
    if ((key == "width" || key == "height" || key == "r" || key == "rx" || key == "ry" ||
         key == "stroke-width") &&
        *n < 0) {
      return Fail(at, where + ": must not be negative");
    }
    return true;
  }

  // Runs once the whole tree has passed its checks, so the lists read here are known to be present
  // where required and to have the right number of entries. What remains is the rules that tie
  // several root attributes together.
  bool ReadMeta(VectorArt& art) {
    const ArtElement& root = art.root_;
    auto box = ParseNumberList(*root.Attribute("viewBox"));
    std::copy(box->begin(), box->end(), art.viewBox_);
    if (const std::string* mode = root.Attribute("data-mode")) {
      art.mode_ = *mode == "sliced"  ? ArtMode::Sliced
                  : *mode == "tiled" ? ArtMode::Tiled
                                     : ArtMode::Simple;
    }
    const std::string* slice = root.Attribute("data-slice");
    // Slicing and its borders need each other: either one without the other is an error.
    if (art.mode_ == ArtMode::Sliced && !slice) {
      return Fail(root.line,
                  "<svg> data-mode=\"sliced\" needs data-slice=\"top right bottom left\"");
    }
    if (slice) {
      if (art.mode_ != ArtMode::Sliced)
        return Fail(root.line, "<svg> data-slice needs data-mode=\"sliced\"");
      auto b = ParseNumberList(*slice);
      art.slice_ = {(*b)[0], (*b)[1], (*b)[2], (*b)[3]};
      // Equality fails too, because borders of 10 and 10 in a box 20 wide leave no middle to
      // stretch. In a box 24 wide they leave 4.
      if (art.slice_.left + art.slice_.right >= art.Width() ||
          art.slice_.top + art.slice_.bottom >= art.Height()) {
        return Fail(root.line, "<svg> data-slice leaves no middle inside the view box");
      }
    }
    if (const std::string* center = root.Attribute("data-center")) {
      if (art.mode_ != ArtMode::Sliced)
        return Fail(root.line, "<svg> data-center needs data-mode=\"sliced\"");
      art.tileCenter_ = *center == "tile";
    }
    return true;
  }

  // One state or frame attribute anywhere in the tree is enough. SpriteRenderer asks an object's
  // animator for its state and frame when this is true.
  static bool AnyAnimated(const ArtElement& element) {
    if (element.Attribute("data-state") || element.Attribute("data-frame")) return true;
    return std::any_of(element.children.begin(), element.children.end(), AnyAnimated);
  }

  ArtParse Parse() {
    auto art = std::make_shared<VectorArt>();
    art->file_ = file;
    if (!SkipMisc()) return {nullptr, error};
    if (AtEnd() || Peek() != '<') {
      Fail(line, "expected <svg>");
      return {nullptr, error};
    }
    if (!ReadElement(art->root_, "")) return {nullptr, error};
    if (!SkipMisc()) return {nullptr, error};
    // Blanks, comments and processing instructions may follow the root, but not a second element.
    if (!AtEnd()) {
      Fail(line, "nothing may follow </svg>");
      return {nullptr, error};
    }
    // Comes after ReadElement, since it works on the finished root.
    if (!ReadMeta(*art)) return {nullptr, error};
    art->animated_ = AnyAnimated(art->root_);
    return {art, {}};
  }
};

// The size is written from the view box, whatever width and height the file gave. State and frame
// decide which children are written.
std::string VectorArt::Svg(std::string_view state, int frame) const {
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    FormatNumber(viewBox_[2]) + "\" height=\"" + FormatNumber(viewBox_[3]) + "\"";
  for (const auto& [key, value] : root_.attributes) {
    // The namespace, width and height have been written already; a second copy would repeat an
    // attribute, which XML forbids.
    if (key.starts_with("data-") || key == "width" || key == "height" || key == "xmlns") continue;
    out += ' ' + key + "=\"" + EscapeAttribute(value) + '"';
  }
  out += '>';
  for (const ArtElement& child : root_.children) WriteElement(child, false, state, frame, out);
  out += "</svg>";
  return out;
}

ArtParse ParseVectorArt(std::string_view text, std::string fileName) {
  ArtParser parser;
  parser.text = text;
  parser.file = std::move(fileName);
  return parser.Parse();
}

// Returns a surface in RGBA32 that the caller has to free, or null with the reason in error if one
// was given.
SDL_Surface* RasteriseArt(const VectorArt& art, float pixelsPerUnit, std::string_view state,
                          int frame, std::string* error) {
  const std::string svg = art.Svg(state, frame);
  // Rounds up so that no partial pixel is lost: 33 units at 1.5 pixels make 49.5 and so 50. At
  // least one pixel remains however small the scale.
  const int width = std::max(1, static_cast<int>(std::ceil(art.Width() * pixelsPerUnit)));
  const int height = std::max(1, static_cast<int>(std::ceil(art.Height() * pixelsPerUnit)));
  // SDL reads straight from the string here without copying it, so svg has to live until the
  // stream is closed.
  SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* raw = source ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr;
  // The loading call leaves the stream open, on success as on failure.
  if (source) SDL_RWclose(source);
  if (!raw) {
    if (error) *error = art.File() + ": cannot be rasterised: " + SDL_GetError();
    return nullptr;
  }
  if (raw->format->format == SDL_PIXELFORMAT_RGBA32) return raw;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  // The first surface is no longer needed whether or not the conversion worked.
  SDL_FreeSurface(raw);
  if (!converted && error) *error = art.File() + ": cannot be converted: " + SDL_GetError();
  return converted;
}

namespace {

struct LibraryState {
  std::mutex mutex;
  // The resource root the cached entries were read from; Load compares it with the current one.
  std::filesystem::path root;
  // The transparent comparison lets a string_view be looked up without building a string first.
  std::map<std::string, ArtParse, std::less<>> loaded;
};

LibraryState& Library() {
  // Not deleted on purpose of lifetime: destructors of other static objects can still reach the
  // library while the program ends.
  static auto* state = new LibraryState();
  return *state;
}

ArtParse ReadArt(std::string_view name) {
  const std::string fileName = ArtFileName(name);
  // Far above the largest drawing the game ships.
  constexpr std::size_t kMaxArtBytes = std::size_t{4} << 20;
  std::string reason;
  FileReadFault fault;
  const std::optional<std::string> text =
      ReadRegularFile(ArtPath(name), kMaxArtBytes, reason, fault);
  if (!text) {
    // A missing file gets a short message with its relative name; for other faults the reader's
    // own reason is passed on.
    return {nullptr, fault == FileReadFault::NotFound ? fileName + ": file not found" : reason};
  }
  return ParseVectorArt(*text, fileName);
}

}  // namespace

// Returns a copy of the cached result, whose shared pointer keeps the art alive for the caller
// even if the cache is cleared. The lock is held during reading and parsing, so two threads asking
// for the same name do not parse it twice.
ArtParse ArtLibrary::Load(std::string_view name) {
  LibraryState& library = Library();
  std::lock_guard lock(library.mutex);
  // After a change of resource root the same name may mean another file, so nothing of the old
  // root is kept.
  if (library.root != Resources::Root()) {
    library.loaded.clear();
    library.root = Resources::Root();
  }
  auto it = library.loaded.find(name);
  if (it == library.loaded.end()) {
    ArtParse parsed = ReadArt(name);
    if (!parsed.error.empty()) spdlog::warn("art \"{}\": {}", name, parsed.error);
    // Failures are stored as well. A missing drawing that is asked for in every frame is thus read
    // and warned about once, and a file repaired on disk is not noticed until the cache is
    // cleared.
    it = library.loaded.emplace(std::string(name), std::move(parsed)).first;
  }
  return it->second;
}

std::shared_ptr<const VectorArt> ArtLibrary::Find(std::string_view name) {
  // An empty name means that no art is wanted, so it causes no file access and no warning.
  if (name.empty()) return nullptr;
  return Load(name).art;
}

std::vector<std::string> ArtLibrary::Names() {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code a missing folder yields an empty list instead of an exception. Subfolders
  // are not searched.
  for (const auto& entry :
       std::filesystem::directory_iterator(Resources::Root() / kArtFolder, ec)) {
    if (entry.path().extension() == kArtExtension) names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

// Art already handed out stays valid through its shared pointers; the next Load of a name reads
// the file again.
void ArtLibrary::ClearCache() {
  LibraryState& library = Library();
  std::lock_guard lock(library.mutex);
  library.loaded.clear();
}

}  // namespace engine
