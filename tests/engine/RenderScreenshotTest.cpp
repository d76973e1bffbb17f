// zorvik --headless --screenshot, run as a separate process: an 8-bit RGBA PNG at the screen
// size showing level 1 as its objects stand (pins, water, lava, gold, walls where they are), and
// a run that ends the same with or without the picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

using testsupport::RunProcess;
using testsupport::ZorvikBinary;

struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitDepth = 0;
  int colorType = 0;  // 6: RGBA
};

PngHeader ReadHeader(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 26> b{};
  in.read(reinterpret_cast<char*>(b.data()), b.size());
  auto be32 = [&](int at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
  };
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(signature, signature + 8, b.begin())) return {};
  return {be32(16), be32(20), b[24], b[25]};
}

struct Rgb {
  int r, g, b;
};

// A picture of the default phone screen: the level camera shows 9.95 units above and below the
// origin in 1920 pixels.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded) surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  bool Loaded() const { return surface_ != nullptr; }

  Rgb At(float worldX, float worldY) const {
    constexpr float kPixelsPerUnit = 1920.0f / 19.9f;
    const int x = static_cast<int>(540 + worldX * kPixelsPerUnit);
    const int y = static_cast<int>(960 - worldY * kPixelsPerUnit);
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // How many sample points in the box around (x, y) pass `test`.
  int CountAround(float x, float y, float half, const std::function<bool(Rgb)>& test) const {
    int n = 0;
    for (float dx = -half; dx <= half; dx += 0.02f) {
      for (float dy = -half; dy <= half; dy += 0.02f) n += test(At(x + dx, y + dy)) ? 1 : 0;
    }
    return n;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

bool Red(Rgb c) {
  return c.r > 180 && c.g < 100 && c.b < 100;
}
bool Steel(Rgb c) {
  return c.r > 150 && std::abs(c.r - c.b) < 40 && std::abs(c.g - c.b) < 40;
}
bool Water(Rgb c) {
  return c.r < 140 && c.b > 170 && c.b > c.r + 90;
}
bool Lava(Rgb c) {
  return c.r > 200 && c.b < 110 && c.g < 220;
}
bool Gold(Rgb c) {
  return c.r > 200 && c.g > 140 && c.b < 140;
}
bool Brick(Rgb c) {
  return c.r > c.b + 40 && c.g > c.b && c.r < 230;
}
bool Sky(Rgb c) {
  return c.b > c.r && c.b > 180;
}

class RenderScreenshotTest : public ::testing::Test {
 protected:
  testsupport::ProcessResult Run(std::vector<std::string> extra) {
    std::vector<std::string> args = {
        "--headless", "--level", "0", "--frames", "30", "--data", data_.Path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunProcess(ZorvikBinary(), args);
  }
  testsupport::TempDir data_;
  testsupport::TempDir out_;
};

TEST_F(RenderScreenshotTest, LevelOnePictureShowsItsPiecesWhereTheyAre) {
  const auto png = out_ / "level1.png";
  const auto r = Run({"--screenshot", png.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const PngHeader header = ReadHeader(png);
  EXPECT_EQ(header.width, 1080u);
  EXPECT_EQ(header.height, 1920u);
  EXPECT_EQ(header.bitDepth, 8);
  EXPECT_EQ(header.colorType, 6);

  const Picture picture(png);
  ASSERT_TRUE(picture.Loaded());
  // Pin1 lies across (-4.1 .. 1.1, 0), pulled left: its ring is at the left end.
  EXPECT_GT(picture.CountAround(-1.0f, 0.0f, 0.06f, Steel), 20);
  EXPECT_GT(picture.CountAround(-3.92f, 0.0f, 0.16f, Red), 10);
  EXPECT_EQ(picture.CountAround(-1.0f, 0.0f, 0.06f, Red), 0);
  // The water settles on Pin1 inside the tank, the lava in the basin, the gold on Pin2.
  EXPECT_GT(picture.CountAround(-0.9f, 0.55f, 0.2f, Water), 200);
  EXPECT_GT(picture.CountAround(-1.0f, -7.5f, 0.2f, Lava), 200);
  EXPECT_GT(picture.CountAround(3.38f, 0.38f, 0.1f, Gold), 40);
  // The tank's walls, and open sky above everything.
  EXPECT_GT(picture.CountAround(-2.6f, 3.0f, 0.1f, Brick), 40);
  EXPECT_GT(picture.CountAround(0, 8, 0.3f, Sky), 900);
  EXPECT_EQ(picture.CountAround(0, 8, 0.3f, Water), 0);
}

TEST_F(RenderScreenshotTest, PictureTakesTheScreenSize) {
  const auto png = out_ / "small.png";
  const auto r = Run({"--screen", "540x960", "--screenshot", png.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const PngHeader header = ReadHeader(png);
  EXPECT_EQ(header.width, 540u);
  EXPECT_EQ(header.height, 960u);
  EXPECT_EQ(header.colorType, 6);
}

TEST_F(RenderScreenshotTest, DrawingTheLastFrameChangesNothingInTheRun) {
  const auto plain = Run({"--dump-scene"});
  const auto pictured = Run({"--dump-scene", "--screenshot", (out_ / "x.png").string()});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  ASSERT_EQ(pictured.exitCode, 0) << pictured.err;
  EXPECT_EQ(plain.LastLine(), pictured.LastLine());
}

TEST_F(RenderScreenshotTest, AnUnwritablePictureIsAOneLineErrorWithExitOne) {
  // A folder that is not there, and a full disk.
  for (const std::string& path :
       {(out_ / "missing" / "x.png").string(), std::string("/dev/full")}) {
    SCOPED_TRACE(path);
    const auto r = Run({"--screenshot", path});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("zorvik: --screenshot: "), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
