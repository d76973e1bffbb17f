/*
 * Turns events into JSON lines, holds them in memory and appends them to the file in batches. Both
 * Append calls build a line and pass it to Append(), which flushes once enough lines wait. Flush()
 * repairs the file once per Open, rotates it if needed, then writes and syncs, and clears the
 * buffer only after all of that worked.
 */
#include "services/EventLog.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include <spdlog/spdlog.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"

namespace zorvik {
namespace {

std::string Line(std::string_view event, std::string_view param, nlohmann::ordered_json value) {
  // Keys in the order of the file format: time, event, param, value.
  nlohmann::ordered_json line;
  line["time"] = engine::FormatLocalTime(engine::Clock::Now());
  line["event"] = event;
  line["param"] = param;
  line["value"] = std::move(value);
  // Invalid UTF-8 in a text (a typed feedback) is replaced, never thrown.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

EventLog& EventLog::Instance() {
  static EventLog log;
  return log;
}

void EventLog::Open(const std::filesystem::path& dataDir) {
  // Must come before _path changes, since Flush() writes to the current path. Lines it could not
  // write are dropped by the clear below.
  if (IsOpen()) Flush();
  _path = dataDir.empty() ? std::filesystem::path() : dataDir / kFileName;
  _repaired = false;
  _failing = false;
  _buffer.clear();
}

void EventLog::Close() {
  Flush();
  _path.clear();
  _buffer.clear();
}

void EventLog::AppendText(std::string_view event, std::string_view param, std::string_view value) {
  Append(Line(event, param, std::string(value)));
}

void EventLog::AppendNumber(std::string_view event, std::string_view param, double value) {
  // Whole amounts are written as integers: 50, not 50.0.
  if (std::nearbyint(value) == value && std::abs(value) < 1e15) {
    Append(Line(event, param, static_cast<long long>(value)));
  } else {
    Append(Line(event, param, value));
  }
}

void EventLog::Append(std::string line) {
  if (!IsOpen()) return;
  // When full, the oldest line makes room for the new one.
  if (_buffer.size() >= kMaxBufferedLines) _buffer.erase(_buffer.begin());
  _buffer.push_back(std::move(line));
  // After a failed write the automatic flush pauses, otherwise every further event would try the
  // disk again. An explicit Flush() still tries, and its success ends the pause.
  if (_buffer.size() >= kFlushLines && !_failing) Flush();
}

bool EventLog::Flush() {
  if (!IsOpen() || _buffer.empty()) return true;
  std::string error;
  std::error_code ec;
  std::filesystem::create_directories(_path.parent_path(), ec);
  if (!_repaired && Repair(error)) _repaired = true;
  std::string text;
  for (const auto& line : _buffer) text += line + "\n";
  bool written = false;
  // A failed repair leaves its text in error, so nothing is appended behind a broken last line.
  if (error.empty() && RotateIfFull(text.size(), error)) {
    if (std::FILE* file = std::fopen(_path.c_str(), "ab")) {
      written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
      if (!written) error = std::strerror(errno);
      std::fclose(file);
    } else {
      error = std::strerror(errno);
    }
  }
  if (!written) {
    // Logged once until a write succeeds again, so a full disk does not flood the log.
    if (!_failing) spdlog::error("{}: events could not be written: {}", _path.string(), error);
    _failing = true;
    return false;
  }
  _failing = false;
  _buffer.clear();
  return true;
}

bool EventLog::Repair(std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(_path, ec)) return true;
  std::ifstream in(_path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (content.empty() || content.back() == '\n') return true;
  const std::size_t lastBreak = content.rfind('\n');
  // With the last newline at index 99 the unfinished line starts at 100, and cutting the file to
  // 100 bytes keeps that newline. Without any newline the whole content is the unfinished line.
  const std::size_t start = lastBreak == std::string::npos ? 0 : lastBreak + 1;
  const std::string last = content.substr(start);
  const auto parsed = nlohmann::json::parse(last, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_object()) {
    // A whole line that only lost its newline.
    std::ofstream out(_path, std::ios::binary | std::ios::app);
    out << '\n';
    if (!out) error = "cannot be written";
    return error.empty();
  }
  std::filesystem::resize_file(_path, start, ec);
  if (ec) {
    error = "its cut-off last line cannot be removed: " + ec.message();
    return false;
  }
  spdlog::warn("{}: removed a cut-off last line ({} bytes)", _path.string(), last.size());
  return true;
}

bool EventLog::RotateIfFull(std::uintmax_t incoming, std::string& error) {
  std::error_code ec;
  const std::uintmax_t size =
      std::filesystem::exists(_path, ec) ? std::filesystem::file_size(_path, ec) : 0;
  // With a limit of 1000, a file of 950 bytes and 60 incoming rotates, while 50 incoming still
  // fits. An empty file is never rotated, even for a batch above the limit.
  if (ec || size == 0 || size + incoming <= _rotateBytes) return true;
  std::filesystem::path older = _path;
  older += ".1";
  std::filesystem::rename(_path, older, ec);
  if (ec) {
    error = "cannot be rotated into " + older.filename().string() + ": " + ec.message();
    return false;
  }
  spdlog::info("{}: rotated into {}", _path.string(), older.filename().string());
  return true;
}

}  // namespace zorvik
