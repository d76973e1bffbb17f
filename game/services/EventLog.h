#pragma once
// The events file of the local analytics: DATA/events.jsonl, one JSON object a line,
//   {"time": "2026-12-23T09:14:05", "event": "...", "param": "...", "value": "..." or a number}
// Lines are buffered and written by Flush(), which TrackingManager calls at every scene change,
// pause and quit (and the buffer itself once it holds kFlushLines lines). The attribution and
// social stand-ins and the store opener append their calls here too.
//
// The first write of a process repairs what a crash left: an unfinished last line is removed
// (kept, with its newline, if it is a whole object) before anything is appended; every earlier
// line survives. A file that would pass kRotateBytes is first renamed to events.jsonl.1 (the one
// older file kept). Write failures are logged with the file and the fault, the lines are kept for
// the next flush (at most kMaxBufferedLines), and the game goes on.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

class EventLog {
 public:
  static constexpr std::uintmax_t kRotateBytes = 10ull * 1024 * 1024;
  static constexpr std::size_t kFlushLines = 256;
  static constexpr std::size_t kMaxBufferedLines = 8192;
  static constexpr std::string_view kFileName = "events.jsonl";

  // The process-wide log; without Open it keeps nothing.
  static EventLog& Instance();

  // Writes to DATA/events.jsonl from now on (what was buffered for another folder is flushed
  // there first). An empty folder: nothing is written.
  void Open(const std::filesystem::path& dataDir);
  // Flushes and stops writing.
  void Close();
  bool IsOpen() const { return !_path.empty(); }
  const std::filesystem::path& FilePath() const { return _path; }

  void AppendText(std::string_view event, std::string_view param, std::string_view value);
  void AppendNumber(std::string_view event, std::string_view param, double value);
  // Writes the buffered lines; false (logged) if the file could not be written.
  bool Flush();
  std::size_t Buffered() const { return _buffer.size(); }

  // For tests: the size at which the file is rotated.
  void SetRotateBytes(std::uintmax_t bytes) { _rotateBytes = bytes; }

 private:
  void Append(std::string line);
  // Removes an unfinished last line; false if the file could not be read or cut.
  bool Repair(std::string& error);
  bool RotateIfFull(std::uintmax_t incoming, std::string& error);

  std::filesystem::path _path;
  std::vector<std::string> _buffer;
  bool _repaired = false;
  bool _failing = false;
  std::uintmax_t _rotateBytes = kRotateBytes;
};

}  // namespace zorvik
