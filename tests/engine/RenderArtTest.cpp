// The vector art format: what the parser refuses (and that it says where), what it keeps, how a
// drawing's animated parts are picked, and that every drawing the game ships parses, rasterises
// and covers every sprite its levels and prefabs name.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/render/VectorArt.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

std::string Art(const std::string& body, const std::string& rootAttributes = "") {
  return "<svg viewBox=\"0 0 10 10\"" + rootAttributes + ">\n" + body + "\n</svg>\n";
}

// The colour of one pixel of an RGBA32 surface.
SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
  // Rows are stepped by pitch, in bytes, because a surface may pad them beyond w * 4. RGBA32 keeps
  // the bytes in r, g, b, a order in memory on every platform.
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(RenderArtTest, RefusedArtIsNamedWithFileAndLine) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;  // in the error, after "Art/t.svg:"
  };
  const std::vector<Case> cases = {
      {"UnknownElement", Art("<text x=\"1\">hi</text>"), "2: <text> is not part of the art format"},
      {"UnknownAttribute", Art("<rect widht=\"1\" height=\"1\"/>"), "2: <rect>: attribute widht"},
      {"Style", Art("<rect style=\"fill:red\"/>"), "2: <rect>: style=\"\" is not part"},
      {"Units", Art("<rect width=\"4px\" height=\"1\"/>"), "2: <rect> width: expected a number"},
      {"Colour", Art("<rect fill=\"#12345\"/>"), "2: <rect> fill: expected #rgb"},
      {"PathLetter", Art("<path d=\"M0 0 L1 1 X\"/>"), "2: <path> d: unexpected 'X'"},
      {"PathStart", Art("<path d=\"L1 1\"/>"), "2: <path> d: must start with M"},
      {"PathArguments", Art("<path d=\"M0 0 C1 1 2\"/>"), "'C' needs 6 numbers"},
      {"Transform", Art("<g transform=\"spin(3)\"/>"),
       "2: <g> transform: unknown transform spin()"},
      {"GradientLater",
       Art("<rect fill=\"url(#g)\"/>\n<linearGradient id=\"g\"><stop "
           "offset=\"0\"/></linearGradient>"),
       "2: <rect> fill: no gradient \"g\""},
      {"NoViewBox", "<svg>\n</svg>", "1: <svg> needs a viewBox"},
      {"NotSvg", "<g/>", "1: the outermost element must be <svg>"},
      {"Unclosed", "<svg viewBox=\"0 0 1 1\">\n<g>\n", "2: <g> is not closed"},
      {"WrongClose", Art("<g>\n</rect>"), "3: </rect> does not close <g> of line 2"},
      {"TextInShape", Art("<rect>hello</rect>"), "<rect> holds text"},
      {"Opacity", Art("<rect opacity=\"2\"/>"), "2: <rect> opacity: expected a number from 0 to 1"},
      {"SliceMissing", Art("", " data-mode=\"sliced\""), "1: <svg> data-mode=\"sliced\" needs"},
      {"SliceTooWide", Art("", " data-mode=\"sliced\" data-slice=\"1 5 1 5\""), "leaves no middle"},
      {"SliceWithoutMode", Art("", " data-slice=\"1 1 1 1\""), "data-slice needs data-mode"},
      {"Frame", Art("<rect data-frame=\"x\"/>"), "data-frame: expected a frame number"},
      {"Trailing", Art("") + "<g/>", "4: nothing may follow </svg>"},
      {"Doctype", "<!DOCTYPE svg>\n" + Art(""), "1: declarations such as <!DOCTYPE>"},
  };
  for (const Case& c : cases) {
    const ArtParse parsed = ParseVectorArt(c.text, "Art/t.svg");
    EXPECT_EQ(parsed.art, nullptr) << c.name;
    EXPECT_TRUE(parsed.error.starts_with("Art/t.svg:")) << c.name << ": " << parsed.error;
    // A substring match, so entries whose expected text has no line number, such as "<rect> holds
    // text", check the message but not the line.
    EXPECT_NE(parsed.error.find(c.expected), std::string::npos) << c.name << ": " << parsed.error;
  }
}

TEST(RenderArtTest, KeepsModesAndPicksAnimatedPartsByStateAndFrame) {
  const std::string text = R"svg(<?xml version="1.0"?>
<!-- a comment before the root -->
<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 100" data-mode="sliced"
     data-slice="8 0 30 0" data-center="tile">
  <title>Test &amp; more</title>
  <linearGradient id="g" x1="0" y1="0" x2="1" y2="0.5"><stop offset="0" stop-color="#fff"/></linearGradient>
  <rect id="always" width="40" height="100" fill="url(#g)"/>
  <rect id="held" data-state="keyhold" width="1" height="1"/>
  <rect id="heldTwo" data-state="keyhold" data-frame="2" width="1" height="1"/>
  <rect id="notOpen" data-state="!open opened" width="1" height="1"/>
</svg>)svg";
  const ArtParse parsed = ParseVectorArt(text, "Art/pin.svg");
  ASSERT_NE(parsed.art, nullptr) << parsed.error;
  const VectorArt& art = *parsed.art;
  EXPECT_EQ(art.Mode(), ArtMode::Sliced);
  EXPECT_TRUE(art.TileCenter());
  // The first and third numbers of data-slice are the top and bottom insets, here 8 and 30.
  EXPECT_FLOAT_EQ(art.Slice().top, 8);
  EXPECT_FLOAT_EQ(art.Slice().bottom, 30);
  EXPECT_FLOAT_EQ(art.Width(), 40);
  EXPECT_TRUE(art.Animated());

  struct Case {
    std::string state;
    int frame;
    bool held, heldTwo, notOpen;
  };
  // A part with both a state and a frame needs both to match, so heldTwo shows only for keyhold at
  // frame 2, while held ignores the frame. The "!" covers the whole list after it: "!open opened"
  // hides the part in open and in opened, and shows it in idle and in the empty state.
  const std::vector<Case> cases = {
      {"", 0, false, false, true},        {"keyhold", 0, true, false, true},
      {"keyhold", 2, true, true, true},   {"open", 0, false, false, false},
      {"opened", 1, false, false, false}, {"idle", 2, false, false, true},
  };
  for (const Case& c : cases) {
    const std::string svg = art.Svg(c.state, c.frame);
    const std::string where = c.state + "/" + std::to_string(c.frame);
    EXPECT_NE(svg.find("id=\"always\""), std::string::npos) << where;
    // The closing quote in the search text keeps "held" from also matching "heldTwo".
    EXPECT_EQ(svg.find("id=\"held\"") != std::string::npos, c.held) << where;
    EXPECT_EQ(svg.find("id=\"heldTwo\"") != std::string::npos, c.heldTwo) << where;
    EXPECT_EQ(svg.find("id=\"notOpen\"") != std::string::npos, c.notOpen) << where;
    // The attributes that steer selection and slicing are used up here and must not reach the
    // rasteriser's input; the title is dropped as well.
    EXPECT_EQ(svg.find("data-"), std::string::npos) << where;
    EXPECT_EQ(svg.find("<title"), std::string::npos) << where;
  }
  // Fractions of the bounding box go to the rasteriser as percentages, which it reads right.
  EXPECT_NE(art.Svg().find("x2=\"100%\" y2=\"50%\""), std::string::npos) << art.Svg();
}

TEST(RenderArtTest, RasterisesAtTheAskedDensityWithGradients) {
  const ArtParse parsed =
      ParseVectorArt(Art(R"svg(<linearGradient id="g" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/></linearGradient>
<rect x="0" y="0" width="10" height="5" fill="url(#g)"/>)svg"),
                     "Art/t.svg");
  ASSERT_NE(parsed.art, nullptr) << parsed.error;
  std::string error;
  // The second argument is pixels per viewBox unit, so 10 units at 8 give a surface of 80 by 80.
  SDL_Surface* s = RasteriseArt(*parsed.art, 8, "", 0, &error);
  ASSERT_NE(s, nullptr) << error;
  EXPECT_EQ(s->w, 80);
  EXPECT_EQ(s->h, 80);
  EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
  // The rectangle fills rows 0 to 39. Row 10 is sampled near both ends, where the blend is almost
  // pure red or blue, and row 60 lies below the shape and must stay transparent. The loose limits
  // leave room for how the gradient is rounded.
  const SDL_Color left = PixelAt(s, 2, 10);
  const SDL_Color right = PixelAt(s, 77, 10);
  const SDL_Color below = PixelAt(s, 40, 60);
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.b, 60);
  EXPECT_GT(right.b, 200);
  EXPECT_LT(right.r, 60);
  EXPECT_EQ(below.a, 0);
  // RasteriseArt hands the surface over to the caller, who has to free it.
  SDL_FreeSurface(s);
}

TEST(RenderArtTest, LibraryNamesTheBadFileAndForgetsNothingElse) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir / "Art");
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the library reads it.
  std::ofstream(dir / "Art" / "good.svg") << Art("<circle cx=\"5\" cy=\"5\" r=\"4\"/>");
  std::ofstream(dir / "Art" / "bad.svg")
      << Art("<circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"pink!\"/>");
  // The root is shared by the whole process, so it is saved here and put back below for the tests
  // that run later.
  const auto before = Resources::Root();
  Resources::SetRoot(dir.Path());

  EXPECT_NE(ArtLibrary::Find("good"), nullptr);
  const ArtParse bad = ArtLibrary::Load("bad");
  EXPECT_EQ(bad.art, nullptr);
  EXPECT_TRUE(bad.error.starts_with("Art/bad.svg:2: <circle> fill")) << bad.error;
  const ArtParse missing = ArtLibrary::Load("missing");
  EXPECT_EQ(missing.error, "Art/missing.svg: file not found");
  // Names lists files whether or not they parse, so "bad" is included, in sorted order; the failed
  // lookup of "missing" adds no entry.
  EXPECT_EQ(ArtLibrary::Names(), (std::vector<std::string>{"bad", "good"}));

  Resources::SetRoot(before);
  // Art already found under the temporary root must not be served from memory once the root
  // changes.
  EXPECT_EQ(ArtLibrary::Find("good"), nullptr) << "a new root reads its own files";
}

// Every "sprite" a prefab, level or scene names, as authored.
std::set<std::string> SpritesNamedIn(const std::filesystem::path& assets) {
  std::set<std::string> names;
  const std::string key = "\"sprite\"";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searches the raw text instead of parsing JSON, so the key is found at any nesting depth. For
    // "sprite": "gem" it skips the colon and blanks, stops at the opening quote and takes the text
    // up to the next quote, gem. The quotes in the key keep longer keys such as "spriteName" from
    // matching.
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      const auto open = text.find_first_not_of(" \t\n:", at + key.size());
      // Values that are not strings, such as null, name no sprite and are passed over.
      if (open == std::string::npos || text[open] != '"') continue;
      const auto close = text.find('"', open + 1);
      if (close != std::string::npos) names.insert(text.substr(open + 1, close - open - 1));
    }
  }
  return names;
}

TEST(RenderArtTest, ShippedArtParsesRasterisesAndCoversEverySpriteNamed) {
  const auto before = Resources::Root();
  Resources::SetRoot(testsupport::RealAssetsDir());
  const std::vector<std::string> names = ArtLibrary::Names();
  // Without this, an empty or wrong assets folder would let the loop below pass without checking a
  // single drawing.
  EXPECT_FALSE(names.empty());
  for (const std::string& name : names) {
    const ArtParse parsed = ArtLibrary::Load(name);
    ASSERT_NE(parsed.art, nullptr) << parsed.error;
    std::string error;
    // Dividing by the drawing's own height brings them all to about 64 pixels tall: a viewBox 100
    // high gets 0.64 pixels per unit. The empty state and frame 0 are drawn, so parts tied to
    // another state do not count towards the coverage.
    SDL_Surface* s = RasteriseArt(*parsed.art, 64 / parsed.art->Height(), "", 0, &error);
    ASSERT_NE(s, nullptr) << error;
    int opaque = 0;
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) opaque += PixelAt(s, x, y).a > 128 ? 1 : 0;
    }
    // More than a tenth of the pixels must be over half opaque; for a 64 by 64 surface that means
    // at least 410 of 4096.
    EXPECT_GT(opaque, s->w * s->h / 10) << name << " draws almost nothing";
    SDL_FreeSurface(s);
  }
  // Checked in one direction only: each sprite named in the JSON needs art, but art that no file
  // names is accepted.
  for (const std::string& sprite : SpritesNamedIn(testsupport::RealAssetsDir())) {
    EXPECT_NE(ArtLibrary::Find(sprite), nullptr) << "no art for the sprite \"" << sprite << "\"";
  }
  Resources::SetRoot(before);
}

}  // namespace
}  // namespace engine
