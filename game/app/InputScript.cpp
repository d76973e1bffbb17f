/*
 * Turns the text of an input script into a time-ordered list of actions, and writes single pull
 * lines in the same format. Loading reads the file under a size limit and hands its text to the
 * parser, which works line by line and stops at the first mistake.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "engine/FileRead.h"

namespace zorvik {
namespace {

// Any run of whitespace separates words, so names cannot contain spaces, and the carriage return
// of a Windows line ending disappears.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// Strict: the whole word must be a finite number.
std::optional<double> ParseNumber(const std::string& word) {
  double value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, failure] = std::from_chars(word.data(), end, value);
  // Text such as 1.5s stops short of the end and is refused. The finite test is needed because
  // from_chars accepts inf and nan.
  if (failure != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

InputScriptParse ParseInputScript(const std::string& text, const std::string& fileName) {
  InputScriptParse result;
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  // Clears what was read so far, so a caller never receives half a script along with an error.
  auto fail = [&](const std::string& what) {
    result.actions.clear();
    result.error = fmt::format("{}:{}: {}", fileName, lineNumber, what);
    return result;
  };
  while (std::getline(in, line)) {
    ++lineNumber;
    // The cut comes before the split, so a name cannot hold this sign either: pull Pin#2 would
    // look for Pin.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const auto words = SplitWords(line);
    if (words.empty()) continue;
    if (words.size() < 2) return fail("expected a time and an action");
    const auto time = ParseNumber(words[0]);
    if (!time || *time < 0) return fail("\"" + words[0] + "\" is not a time in seconds");

    InputAction action;
    action.line = lineNumber;
    action.seconds = *time;
    const std::string& verb = words[1];
    std::vector<double> numbers;
    auto readNumbers = [&](std::size_t count) {
      // Demanding the exact word count first keeps the indexing below in range and refuses extra
      // words: a tap line has exactly four.
      if (words.size() != 2 + count) return false;
      for (std::size_t i = 0; i < count; ++i) {
        auto n = ParseNumber(words[2 + i]);
        if (!n) return false;
        numbers.push_back(*n);
      }
      return true;
    };
    if (verb == "pull" || verb == "press") {
      if (words.size() != 3) return fail(verb + " takes one name");
      action.kind = verb == "pull" ? InputAction::Kind::Pull : InputAction::Kind::Press;
      action.name = words[2];
    } else if (verb == "tap") {
      if (!readNumbers(2)) return fail("tap takes X Y");
      action.kind = InputAction::Kind::Tap;
      action.from = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
    } else if (verb == "swipe") {
      // The fifth number is looked at only once all five have been read.
      if (!readNumbers(5) || numbers[4] < 0) return fail("swipe takes X1 Y1 X2 Y2 DURATION");
      action.kind = InputAction::Kind::Swipe;
      action.from = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
      action.to = {static_cast<float>(numbers[2]), static_cast<float>(numbers[3])};
      action.duration = numbers[4];
    } else {
      return fail("unknown action \"" + verb + "\"");
    }
    result.actions.push_back(std::move(action));
  }
  // Lines may stand in any order in the file; sorting comes last, after errors have been reported
  // by file line.
  std::stable_sort(
      result.actions.begin(), result.actions.end(),
      [](const InputAction& a, const InputAction& b) { return a.seconds < b.seconds; });
  return result;
}

InputScriptParse LoadInputScript(const std::filesystem::path& path) {
  std::string error;
  const auto text = engine::ReadRegularFile(path, kMaxInputScriptBytes, error);
  if (!text) return {{}, error};
  return ParseInputScript(*text, path.string());
}

// Times are rounded to milliseconds: 12.34567 and Pin1 give 12.346 pull Pin1. The parser reads the
// name back intact only if it has no whitespace or hash sign.
std::string FormatPullLine(double seconds, const std::string& pinName) {
  return fmt::format("{:.3f} pull {}", seconds, pinName);
}

}  // namespace zorvik
