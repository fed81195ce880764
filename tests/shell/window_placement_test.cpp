// Where a window goes on a display: reduced and moved to lie inside the
// usable area with its frame, and the minimum it holds there.
#include <gtest/gtest.h>

#include "shell/window_placement.h"

namespace {

// Empty extents: with no frame the window may fill the usable area exactly, as the frameless
// 1024x768 case shows.
constexpr FrameExtents noFrame{};
// The four values act as left, right, top and bottom, as the expected rects show: on a 1024x768
// area x becomes 1 and y 20, the width 1024-1-1=1022 and the height 768-20-5=743.
constexpr FrameExtents titleBar{1, 1, 20, 5};  // a window manager's frame: thin sides, a title bar

TEST(WindowPlacementRules, AWindowIsReducedAndMovedInsideTheUsableArea) {
  struct Case {
    const char* what;
    LayoutRect window, usable;
    FrameExtents frame;
    LayoutRect expected;
  };
  // Past the edges: x = 1280-1-1024 = 255 and y = 1024-5-768 = 251, with the size kept because it
  // fits. With a panel the top is 30+20=50. On the second display x is 1280+1. An all-zero area
  // leaves the window untouched, and a frame wider than the area still leaves a 1x1 window at the
  // frame's corner.
  const Case cases[] = {
      {"inside already: unchanged", {100, 120, 1100, 800}, {0, 0, 1280, 1024}, titleBar, {100, 120, 1100, 800}},
      {"the saved 1280x1024 on a 1024x768 display", {-126, -88, 1280, 1024}, {0, 0, 1024, 768}, titleBar,
       {1, 20, 1022, 743}},
      {"the same without a frame", {-128, -128, 1280, 1024}, {0, 0, 1024, 768}, noFrame, {0, 0, 1024, 768}},
      {"the title bar above the screen: moved down only", {50, 5, 1024, 768}, {0, 0, 1280, 1024}, titleBar,
       {50, 20, 1024, 768}},
      {"past the right and bottom edges: moved back", {400, 500, 1024, 768}, {0, 0, 1280, 1024}, titleBar,
       {255, 251, 1024, 768}},
      {"a panel takes the top of the screen", {0, 0, 1024, 768}, {0, 30, 1280, 994}, titleBar, {1, 50, 1024, 768}},
      {"a second display to the right", {1000, 100, 1280, 1024}, {1280, 0, 1024, 768}, titleBar,
       {1281, 20, 1022, 743}},
      {"no usable area known: unchanged", {-126, -88, 1280, 1024}, {0, 0, 0, 0}, titleBar, {-126, -88, 1280, 1024}},
      {"a frame wider than the area: never below one pixel", {0, 0, 1024, 768}, {0, 0, 10, 10}, {8, 8, 8, 8},
       {8, 8, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(fitWindowInside(c.window, c.usable, c.frame), c.expected) << c.what;
}

TEST(WindowPlacementRules, TheMinimumIsLoweredOnlyWhereTheUsableAreaIsSmaller) {
  struct Case {
    LayoutRect usable;
    FrameExtents frame;
    WindowSize expected;
  };
  // The minimum is the layouts' 1024x768, cut down on each axis to the usable area less the frame.
  // On 1280x760 the width stays 1024 because 1280-2=1278 exceeds it, while the height becomes
  // 760-20-5=735.
  const Case cases[] = {
      {{0, 0, 1280, 1024}, titleBar, {1024, 768}},
      {{0, 0, 1024, 768}, titleBar, {1022, 743}},
      {{0, 0, 1024, 768}, noFrame, {1024, 768}},
      {{0, 0, 1280, 760}, titleBar, {1024, 735}},
      {{0, 0, 0, 0}, titleBar, {1024, 768}},  // unknown: the layouts' minimum
  };
  for (const Case& c : cases)
    EXPECT_EQ(minimumWindowSize(c.usable, c.frame), c.expected) << c.usable.w << "x" << c.usable.h;
}

TEST(WindowPlacementRules, ANewWindowLargerThanTheUsableAreaIsReducedAndCentred) {
  struct Case {
    int w, h;
    LayoutRect usable;
    NewWindow expected;
  };
  // The flag is set only when the window had to be reduced. The rect is then held to the usable
  // area on the reduced axes and centred on the others, e.g. height 700 in 768 gives y=30+0 on a
  // panel-free area, (768-700)/2=34. Without a reduction only the size is filled in.
  const Case cases[] = {
      {1100, 800, {0, 0, 1280, 1024}, {{0, 0, 1100, 800}, false}},       // the window manager places it
      {1024, 768, {0, 0, 1024, 768}, {{0, 0, 1024, 768}, false}},        // fits exactly
      {1280, 1024, {0, 0, 1024, 768}, {{0, 0, 1024, 768}, true}},
      {1280, 700, {0, 0, 1024, 768}, {{0, 34, 1024, 700}, true}},
      {1280, 1024, {0, 30, 1280, 994}, {{0, 30, 1280, 994}, true}},
      {1280, 1024, {1280, 0, 1024, 768}, {{1280, 0, 1024, 768}, true}},
      {1280, 1024, {0, 0, 0, 0}, {{0, 0, 1280, 1024}, false}},           // nothing known
  };
  for (const Case& c : cases) EXPECT_EQ(placeNewWindow(c.w, c.h, c.usable), c.expected) << c.w << "x" << c.h;
}

TEST(WindowPlacementRules, AStoredFullscreenSizeIsUsedOnlyWhenTheDisplayHasThatMode) {
  const std::vector<WindowSize> xvfb{{1280, 1024}};
  const std::vector<WindowSize> monitor{{1920, 1080}, {1280, 1024}, {1024, 768}, {800, 600}};
  struct Case {
    WindowSize stored;
    const std::vector<WindowSize>& modes;
    bool usable;
  };
  // Declared before cases, like xvfb and monitor, because each entry holds a reference to its
  // list.
  const std::vector<WindowSize> unknown;
  // A stored size is usable only if the display offers it and it is at least 1024x768. The monitor
  // does not offer 1600x900, and 800x600 is below the minimum. With no list the size is accepted
  // unless it is zero.
  const Case cases[] = {
      {{1280, 1024}, xvfb, true},     {{1024, 768}, xvfb, false},  // a mode it can't switch to
      {{1024, 768}, monitor, true},   {{1600, 900}, monitor, false}, {{800, 600}, monitor, false},  // below the minimum
      {{1600, 900}, unknown, true},  // modes unknown: trusted
      {{0, 0}, unknown, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fullscreenSizeUsable(c.stored, c.modes), c.usable) << c.stored.width << "x" << c.stored.height;
}

}  // namespace
