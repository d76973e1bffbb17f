/*
 * Reads a whole regular file into a string, up to a byte limit. The path is opened first and the
 * open descriptor is then inspected, so the type and size checks concern the very file that is
 * read. Each failure sets both a fault code and a readable message, and returns nothing; no
 * partial text gets out.
 */
#include "engine/FileRead.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string ErrorText(int error) {
  return std::generic_category().message(error);
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Closes the descriptor on every way out.
struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error, FileReadFault& fault) {
  const std::string name = path.string();
  const auto fail = [&](FileReadFault why, std::string reason) -> std::optional<std::string> {
    fault = why;
    error = "cannot read " + name + ": " + std::move(reason);
    return std::nullopt;
  };
  fault = FileReadFault::None;
  error.clear();

  // O_NONBLOCK so that opening a FIFO with no writer returns at once; fstat then tells what it is.
  FileDescriptor file;
  do {
    // A signal can interrupt open before it finishes, which is no real failure, so EINTR tries
    // again.
    file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (file.fd < 0 && errno == EINTR);
  if (file.fd < 0) {
    // Copied at once, because building the message may itself change errno.
    const int openError = errno;
    if (openError == ENOENT) return fail(FileReadFault::NotFound, "no such file");
    return fail(FileReadFault::Unreadable, ErrorText(openError));
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return fail(FileReadFault::Unreadable, ErrorText(errno));
  if (!S_ISREG(info.st_mode)) {
    return fail(FileReadFault::NotRegular, std::string("it is ") + KindOf(info.st_mode));
  }
  // A file of exactly maxBytes is accepted. The negative test comes first, since the cast would
  // turn a negative size into a huge one.
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    return fail(FileReadFault::TooLarge, "it is " + std::to_string(info.st_size) +
                                             " bytes, more than the " + std::to_string(maxBytes) +
                                             " allowed");
  }

  std::string text;
  // Only a hint to avoid regrowth; the loop reads to the end of the file, whatever size was
  // reported.
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    // May return fewer bytes than asked for, so only 0 means the end. With a limit of 10 and 8
    // bytes held, a further 4 fail the check below.
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(FileReadFault::Unreadable, ErrorText(errno));
    }
    if (n == 0) break;
    // The file may grow while it is read; the bound holds for what is read, not just the size.
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      return fail(FileReadFault::TooLarge,
                  "it grew beyond the " + std::to_string(maxBytes) + " bytes allowed");
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error) {
  FileReadFault ignored;
  return ReadRegularFile(path, maxBytes, error, ignored);
}

}  // namespace engine
