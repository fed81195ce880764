// The information sheet's module count follows the machine after every
// action, in a real window.
#include <gtest/gtest.h>

#include <string>

#include "editor_road.h"
#include "menus/puzzle_info_sheet.h"
#include "puzzles/puzzle.h"
#include "puzzles/puzzle_services.h"
#include "saves/tutorial_flags.h"

namespace {

class InfoSheetCount : public EditorRoad {
 protected:
  // The puzzle titled "Modules": Numbers and Adders, with a module count.
  static puzzle_id modulesPuzzle() {
    for (puzzle_id id = 0; id < puzzle_id(puzzleTable().size()); ++id)
      if (getPuzzleTitle(id) == "Modules") return id;
    return 0;
  }

  // The count the open sheet shows, as laid out for drawing; -1 without one.
  int shownCount() {
    std::string shown;
    for (const TextItem& item : screen()->infoSheet.text().items) shown += item.text() + " ";
    const std::string label = "Unique Modules: ";
    const auto at = shown.find(label);
    if (at == std::string::npos) return -1;
    return std::stoi(shown.substr(at + label.size()));
  }
};

TEST_F(InfoSheetCount, TheSheetShowsTheCountAfterEveryAction) {
  tutorialFlags[flagEnteredConfigTutorial] = true;  // module editing is open
  const puzzle_id puzzle = modulesPuzzle();
  ASSERT_NE(puzzle, 0);
  enter(puzzle);
  ASSERT_EQ(stateName(), "neutral");
  ASSERT_TRUE(editor()->infoSheetOpen);
  frames();
  const int atStart = editor()->moduleCount();
  EXPECT_EQ(shownCount(), atStart);

  const Point spot{viewport().screen.w / 2 - 200, viewport().screen.h / 2 + 120};
  moveMouse(spot.x, spot.y);
  key(SDL_SCANCODE_1);
  ASSERT_EQ(stateName(), "module-chooser");
  int placed = 0;
  for (const SDL_Scancode slot : {SDL_SCANCODE_Q, SDL_SCANCODE_Q, SDL_SCANCODE_W}) {
    SCOPED_TRACE("placement " + std::to_string(placed + 1));
    key(slot);
    ASSERT_EQ(stateName(), "module_place");
    const Point at{spot.x + 140 * placed, spot.y};
    moveMouse(at.x, at.y);
    waitMs(150);
    click(at.x, at.y);
    ++placed;
    ASSERT_EQ(logCount("Performed action: Module Place"), placed);
    ASSERT_EQ(stateName(), "module-chooser");
    frames();
    EXPECT_EQ(shownCount(), editor()->moduleCount());
  }
  // Two Numbers of the same value count once, the Adder once more.
  EXPECT_EQ(editor()->moduleCount(), atStart + 2);

  // A new value typed into the second Number's edit panel takes effect at
  // once, the panel still open: the sheet counts it there and then.
  key(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(stateName(), "neutral");
  auto second = moduleOfKind(kNumberKind, 1);
  ASSERT_NE(second, nullptr);
  const GeoRect body = screen()->display.findModule(second.get())->rect();
  const Point number = toScreen(body.x + 6, body.y + body.h - 6);
  moveMouse(number.x, number.y);
  click(number.x, number.y);
  waitMs(400);
  click(number.x, number.y, SDL_BUTTON_RIGHT);
  ASSERT_EQ(stateName(), "module-edit");
  frames();
  EXPECT_EQ(shownCount(), atStart + 2);
  keyDown(SDL_SCANCODE_5, SDLK_5);
  typeText("5");
  keyUp(SDL_SCANCODE_5, SDLK_5);
  frames();
  ASSERT_EQ(stateName(), "module-edit");
  EXPECT_EQ(editor()->moduleCount(), atStart + 3);
  EXPECT_EQ(shownCount(), atStart + 3);
  screenshot("info-sheet-count");
  key(SDL_SCANCODE_RETURN);
  ASSERT_EQ(stateName(), "neutral");
  EXPECT_EQ(shownCount(), atStart + 3);

  ctrlKey(SDL_SCANCODE_Z, SDLK_z);
  frames();
  EXPECT_EQ(editor()->moduleCount(), atStart + 2);
  EXPECT_EQ(shownCount(), atStart + 2);
}

}  // namespace
