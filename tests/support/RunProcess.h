#pragma once
// Runs the zorvik executable (or any command) the way a player's shell would and keeps what it
// printed, for tests of the command-line contract.

#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
  // The last non-empty line of standard output.
  std::string LastLine() const;
};

// Runs `program` with `args` (no shell: arguments are passed as they are).
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args);

// The zorvik executable of this build.
std::string ZorvikBinary();

}  // namespace testsupport
