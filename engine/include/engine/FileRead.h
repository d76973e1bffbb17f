#pragma once
// Reading a whole file that comes from outside the program (a save, an asset, an input file)
// without trusting what the path names: a FIFO, a device, a socket, a folder or a symlink to one
// of them is refused instead of blocking or reading forever, and so is a file above a size.
//
// Used by the settings store, the asset loaders and the input-file reader.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads a whole regular file of at most maxBytes; refuses FIFOs, devices, sockets, directories,
// symlinks to them, and larger files; never blocks on open (O_NONBLOCK then fstat).
// On failure returns nothing and sets `error` to a readable reason naming the path.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);

// Why a read failed, for callers that treat a missing file apart from a bad one.
enum class FileReadFault { None, NotFound, NotRegular, TooLarge, Unreadable };

// As above, also saying why it failed (None on success).
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error, FileReadFault& fault);

}  // namespace engine
