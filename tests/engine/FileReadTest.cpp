/*
 * Checks that ReadRegularFile returns the contents of regular files up to a size limit and refuses
 * other paths with a fault code and a message. Both tests build their files in a temporary folder
 * and compare the result, the fault and the error text, which the function reports through
 * separate outputs.
 */
#include "engine/FileRead.h"

#include <fstream>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so it is closed at the end of the statement and the file has its full
// size before a test reads it.
void WriteBytes(const fs::path& path, std::size_t count) {
  std::ofstream(path, std::ios::binary) << std::string(count, 'x');
}

// A path that names something other than a small regular file is refused at once, with the
// path and the reason in the message, and nothing is read from it.
TEST(FileReadTest, RefusesWhatIsNotASmallRegularFile) {
  testsupport::TempDir dir("zorvik-fileread");
  constexpr std::size_t kMax = 64;
  // Nothing writes to this FIFO, so a plain blocking open for reading would hang the test instead
  // of failing it.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink(dir / "fifo", dir / "to-fifo");
  fs::create_symlink("/dev/zero", dir / "to-zero");
  fs::create_directory(dir / "folder");
  // One byte over the limit, 65 against 64, is the smallest size that must be refused.
  WriteBytes(dir / "large", kMax + 1);

  struct Case {
    fs::path path;
    FileReadFault fault;
    std::string reason;
  };
  const Case cases[] = {
      {dir / "fifo", FileReadFault::NotRegular, "a FIFO"},
      {dir / "to-fifo", FileReadFault::NotRegular, "a FIFO"},
      {"/dev/zero", FileReadFault::NotRegular, "a character device"},
      {dir / "to-zero", FileReadFault::NotRegular, "a character device"},
      {dir / "folder", FileReadFault::NotRegular, "a folder"},
      {dir / "large", FileReadFault::TooLarge, "65 bytes"},
      {dir / "missing", FileReadFault::NotFound, "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string error;
    // Starting from None, which no case expects, shows that the call itself set the fault.
    FileReadFault fault = FileReadFault::None;
    EXPECT_FALSE(ReadRegularFile(c.path, kMax, error, fault).has_value());
    EXPECT_EQ(fault, c.fault);
    EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(FileReadTest, ReadsRegularFilesUpToTheLimitAlsoThroughASymlink) {
  testsupport::TempDir dir("zorvik-fileread");
  WriteBytes(dir / "full", 64);
  WriteBytes(dir / "empty", 0);
  fs::create_symlink(dir / "full", dir / "link");
  for (const auto& [name, size] : {std::pair{"full", 64}, {"empty", 0}, {"link", 64}}) {
    // Both outputs start with leftovers of a failure, so the checks below prove that a successful
    // read clears them.
    std::string error = "stale";
    FileReadFault fault = FileReadFault::Unreadable;
    const auto text = ReadRegularFile(dir / name, 64, error, fault);
    ASSERT_TRUE(text.has_value()) << name << ": " << error;
    EXPECT_EQ(text->size(), static_cast<std::size_t>(size)) << name;
    EXPECT_EQ(fault, FileReadFault::None);
    EXPECT_TRUE(error.empty());
  }
}

}  // namespace
}  // namespace engine
