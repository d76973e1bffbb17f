#pragma once
// A pool of job tokens shared by a tree of forked processes, like make's job server: a process
// holds a token while it simulates and gives it back while it only waits (a parent takes one
// for each child it forks, which the child gives back), so that however many processes the tree
// forks, no more than the pool's size run at once.

#include <unistd.h>

#include <initializer_list>
#include <string>

namespace zorvik::solve {

class JobTokens {
 public:
  explicit JobTokens(unsigned count);
  ~JobTokens();
  JobTokens(const JobTokens&) = delete;
  JobTokens& operator=(const JobTokens&) = delete;

  // Blocks until a token is free.
  void Acquire();
  void Release();

  // The pool's pipe, which forked processes keep open.
  int ReadFd() const { return fds_[0]; }
  int WriteFd() const { return fds_[1]; }

 private:
  int fds_[2] = {-1, -1};
};

// Closes every file descriptor above standard error except those in `keep`, so that a forked
// process does not hold another's pipe open.
void CloseOtherDescriptors(std::initializer_list<int> keep);

// Writes `line` and a newline in one write, so that lines of several processes sharing a pipe
// never interleave (pipes keep writes of up to 4 KiB whole).
void WriteLine(int fd, const std::string& line);

}  // namespace zorvik::solve
