// zorvik_synth DESCRIPTION.synth.json OUT.wav
// Renders one clip description to a WAV file (see Synth.h for the description). Exit code 0 on
// success, 2 with a one-line message naming the file for a description that cannot be used or
// a clip that breaks the level rules (CheckLevels in Synth.h), 1
// when the output cannot be written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "Synth.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: zorvik_synth DESCRIPTION.synth.json OUT.wav\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::filesystem::path in = argv[1];
  const std::filesystem::path out = argv[2];

  std::ifstream file(in, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "%s: cannot be read\n", in.string().c_str());
    return 2;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto description = nlohmann::json::parse(text, nullptr, false, true);
  if (description.is_discarded()) {
    std::fprintf(stderr, "%s: not valid JSON\n", in.string().c_str());
    return 2;
  }
  synth::Clip clip;
  std::string error;
  if (!synth::Parse(description, clip, error)) {
    std::fprintf(stderr, "%s: %s\n", in.string().c_str(), error.c_str());
    return 2;
  }
  const auto samples = synth::Render(clip);
  // Refused here, so that no build ships a clip that clips the mix or sits off zero.
  if (const std::string fault = synth::CheckLevels(samples); !fault.empty()) {
    std::fprintf(stderr, "%s: %s\n", in.string().c_str(), fault.c_str());
    return 2;
  }
  const auto bytes = synth::EncodeWav(samples, clip.sampleRate);

  // Written beside the target and renamed, so an interrupted build never leaves half a clip.
  std::error_code ec;
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  const std::filesystem::path temp = out.string() + ".part";
  {
    std::ofstream wav(temp, std::ios::binary | std::ios::trunc);
    wav.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!wav) {
      std::fprintf(stderr, "%s: cannot be written\n", temp.string().c_str());
      return 1;
    }
  }
  std::filesystem::rename(temp, out, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot be written: %s\n", out.string().c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}
