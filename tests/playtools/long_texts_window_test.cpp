// Community puzzles whose texts are far longer than the screens showing them,
// in a real window: the information sheet keeps its description on the
// paper, and every text drawn stays within what the renderer takes.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "menus/puzzle_info_sheet.h"
#include "shell/fonts.h"
#include "shell/text_item.h"
#include "shell/texture.h"
#include "tools_window.h"

namespace {

std::string repeatedTo(std::size_t bytes, const std::string& unit) {
  std::string text;
  text.reserve(bytes + unit.size());
  while (text.size() < bytes) text += unit;
  return text;
}

struct LongDescription {
  const char* folder;
  std::string body;  // the text lines of description.mdesc
};

// Several sheets' worth of text each; the last is past what a description
// file keeps at all.
const std::vector<LongDescription>& longDescriptions() {
  static const std::vector<LongDescription> all = {
      {"words", repeatedTo(6000, "Build ~a machine~ that `adds` the numbers it is given. ") + "\n"},
      {"oneword", repeatedTo(6000, "Unbroken") + "\n"},
      {"breaks", repeatedTo(3000, "\n") + "The end.\n"},
      {"megabytes", repeatedTo(std::size_t(16) << 20, "Many words in a line; ") + "\n"},
  };
  return all;
}

class LongTextsWindow : public EditorRoad {
 protected:
  void prepareFolder() override {
    EditorRoad::prepareFolder();
    for (const LongDescription& d : longDescriptions()) {
      writeCommunityPuzzle(d.folder, std::string("NAME: ") + d.folder + "\nMODULES: Number, Adder, Writer\n",
                           testsExpecting({2}), doublingMachine);
      writeWholeFile(std::string("community/") + d.folder + "/description.mdesc", "PUZZDESC\n0.01\nLaszlo\n" + d.body);
    }
  }
  static int paperHeight() {
    SDL_Surface* paper = IMG_Load("art/paper_tall_blotched.png");
    const int h = paper ? paper->h : 0;
    SDL_FreeSurface(paper);
    return h;
  }
};

TEST_F(LongTextsWindow, ADescriptionLongerThanTheSheetStaysOnIt) {
  const int paper = paperHeight();
  ASSERT_GT(paper, 0);
  const GlyphSize glyph = fontDimensions(ColoredText::layoutFont);
  for (const LongDescription& d : longDescriptions()) {
    enter(puzzleNamed(d.folder));
    ASSERT_EQ(stateName(), "neutral") << d.folder;
    frames(2);
    PuzzleInfoSheet& sheet = screen()->infoSheet;
    ASSERT_TRUE(sheet.open());
    const SDL_Rect area = sheet.sheetRect(renderer);
    EXPECT_LE(area.h, paper) << d.folder;
    std::string shown;
    for (const TextItem& item : sheet.text().items) {
      // The text's top-left corner lies 54 pixels down, inside the arrow's column.
      EXPECT_LE(item.x + utf8CharacterCount(item.textValue) * glyph.width, ColoredText::layoutWidth) << d.folder;
      EXPECT_LE(54 + item.y + glyph.height, area.h) << d.folder;
      shown += item.textValue + " ";
    }
    EXPECT_NE(shown.find("..."), std::string::npos) << d.folder;                 // the description was cut
    EXPECT_NE(shown.find("Unique Modules: 3"), std::string::npos) << d.folder;  // and what follows it shows
    for (const auto& [key, texture] : textTextureCache) EXPECT_LE(key.text.size(), maxRenderedTextBytes);
    screenshot(std::string("long-description-") + d.folder);
  }
}

}  // namespace
