/*
 * Keeps each free token as one byte in a pipe, so that Acquire is a read that blocks while the
 * pipe is empty, Release is a write, and forked processes share the count through the descriptors
 * they inherit.
 */
#include "JobTokens.h"

#include <algorithm>
#include <cerrno>

namespace zorvik::solve {

JobTokens::JobTokens(unsigned count) {
  if (pipe(fds_) != 0) return;
  const char token = '+';
  // A count of 0 still puts in one token; with none, the first Acquire would block.
  for (unsigned i = 0; i < std::max(1u, count); ++i) {
    if (write(fds_[1], &token, 1) != 1) break;
  }
}

JobTokens::~JobTokens() {
  for (int fd : fds_) {
    if (fd >= 0) close(fd);
  }
}

void JobTokens::Acquire() {
  char token = 0;
  while (read(fds_[0], &token, 1) < 0 && errno == EINTR) {
  }
}

void JobTokens::Release() {
  const char token = '+';
  while (write(fds_[1], &token, 1) < 0 && errno == EINTR) {
  }
}

void CloseOtherDescriptors(std::initializer_list<int> keep) {
  const long limit = std::min(sysconf(_SC_OPEN_MAX), 4096L);
  for (int fd = 3; fd < limit; ++fd) {
    if (std::find(keep.begin(), keep.end(), fd) == keep.end()) close(fd);
  }
}

void WriteLine(int fd, const std::string& line) {
  const std::string text = line + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A short write is carried on from `done`; any error but EINTR drops the rest of the line.
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace zorvik::solve
