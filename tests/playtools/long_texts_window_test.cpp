// Community puzzles whose texts are far longer than the screens showing them,
// in a real window: the information sheet keeps its description on the
// paper, the victory dialog its story in the story's box, and every text
// drawn stays within what the renderer takes.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menus/puzzle_info_sheet.h"
#include "menus/puzzle_victory_state.h"
#include "saves/records.h"
#include "shell/fonts.h"
#include "shell/text_item.h"
#include "shell/texture.h"
#include "tools_window.h"
#include "support/long_text.h"

namespace {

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
    writeCommunityPuzzle("story", "NAME: Story\nMODULES: Number, Adder, Writer\n", testsExpecting({2}),
                         doublingMachine);
    writeWholeFile("community/story/victory.mdesc",
                   "PUZZDESC\n0.01\nLaszlo\n" + repeatedTo(6000, "A fine machine, and it ~adds~ up. ") + "\n");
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

TEST_F(LongTextsWindow, AVictoryTextLongerThanItsBoxIsClippedToIt) {
  const puzzle_id puzzle = puzzleNamed("Story");
  ASSERT_NE(puzzle, 0);
  puzzleRecords[puzzle] = PuzzleRecord{3, 3};  // the table shows, below the story
  auto solved = std::make_shared<Editor>(puzzle);
  solved->loadWorkingSave();
  start(new PuzzleVictoryState(firstViewport(window, renderer), solved, MachineStats{3, 3}, ticksNow()));
  waitMs(450);  // faded in
  auto* victory = currentAs<PuzzleVictoryState>();
  ASSERT_NE(victory, nullptr);
  const GeoRect dialog = victory->panel().dialog;
  const GeoRect box = victoryStoryArea(puzzle, dialog);
  ASSERT_GT(box.h, 0);
  screenshot("long-victory-text");
  // Below the box, left of the table and above the buttons, the dialog shows
  // no story ink (a dark teal the cream around it never has).
  namespace fs = std::filesystem;
  SDL_Surface* shot =
      IMG_Load((fs::path(BRASSWICK_GAME_DIR).parent_path() / "screenshots/editor/long-victory-text.png").c_str());
  ASSERT_NE(shot, nullptr);
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(shot);
  int ink = 0, looked = 0;
  for (int y = box.y + box.h + 2; y < dialog.y + dialog.h - 70; ++y) {
    for (int x = box.x; x < dialog.x + 420; ++x) {
      const Uint8* p = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch + x * 4;
      ++looked;
      ink += p[0] < 90 && p[1] < 120 && p[2] < 130;
    }
  }
  SDL_FreeSurface(pixels);
  EXPECT_GT(looked, 1000);
  EXPECT_EQ(ink, 0);
  for (const auto& [key, texture] : textTextureCache) EXPECT_LE(key.text.size(), maxRenderedTextBytes);
}

}  // namespace
