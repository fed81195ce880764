// Text that a player's files bring to the screen (module names, a community
// puzzle's title and time-limit text, descriptions and victory texts) is
// bounded where it is read, however long its lines and whatever their bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8_text.h"
#include "machine_fixture.h"
#include "profile_fixture.h"
#include "puzzles/community_puzzles.h"
#include "saves/description_file.h"
#include "saves/machine_file.h"
#include "support/long_text.h"

namespace {

using TextBounds = ProfileTest;

struct Filler {
  const char* label;
  std::string text;  // one line, megabytes long
};

// Lines a hand edit or another program could leave (no line breaks in them).
std::vector<Filler> fillers() {
  constexpr std::size_t size = std::size_t(1) << 20;
  return {
      {"one word without blanks", repeatedTo(size, "A")},
      {"words", repeatedTo(size, "word ")},
      {"multi-byte characters", repeatedTo(size, "\xE6\xBC\xA2")},
      {"invalid UTF-8", repeatedTo(size, "\xFF\xC3" "A\xE2\x82\xED\xA0\x80")},
      {"NULs", repeatedTo(size, std::string("A\0", 2))},
      {"a character of stray continuation bytes", "A" + repeatedTo(size, "\x80")},
  };
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

std::string moduleSection(const std::string& name) {
  return "-MODULE 0 START-\n2 (Adder)\n0,0\nNAME: " + name + "\n-MODULE 0 END-\n";
}

TEST_F(TextBounds, ModuleNamesAreCutAsTypedNamesAre) {
  for (const Filler& f : fillers()) {
    writeWholeFile("m.mgrlv", "0451\n0.08\n" + moduleSection(f.text));
    ModuleList modules;
    int clock = 1;
    ASSERT_EQ(readMachineFile(modules, clock, "m.mgrlv", plainContext()), "") << f.label;
    ASSERT_EQ(modules.size(), 1u) << f.label;
    EXPECT_LE(modules[0]->name.size(), std::size_t(maxModuleNameLength)) << f.label;
    EXPECT_TRUE(startsWith(f.text, modules[0]->name)) << f.label;
    // A version that kept no names quotes the name it refuses, cut as well.
    writeWholeFile("m.mgrlv", "0451\n0.03\n" + moduleSection(f.text));
    EXPECT_EQ(readMachineFile(modules, clock, "m.mgrlv", plainContext()),
              "Old version has unexpected module name '" + cutUtf8(f.text, maxModuleNameLength) + "'!")
        << f.label;
  }
}

TEST_F(TextBounds, CommunityTitlesAndTimeLimitTextsAreCut) {
  for (const Filler& f : fillers()) {
    writeWholeFile("meta.mmeta", "METADATA\n0.01\nNAME: " + f.text + "\nTICKS: " + f.text + "\n");
    const CustomPuzzleMetadata meta = loadCustomPuzzleMetadata("meta.mmeta");
    EXPECT_EQ(meta.name, cutUtf8(cutUtf8Characters(f.text, maxCommunityTitleCharacters), maxCommunityTitleBytes))
        << f.label;
    EXPECT_LE(meta.name.size(), maxCommunityTitleBytes) << f.label;
    EXPECT_EQ(meta.timeLimitText, cutUtf8(f.text, maxTimeLimitTextBytes)) << f.label;
  }
}

std::size_t textBytes(const PuzzleDescriptionText& text) {
  std::size_t bytes = 0;
  for (const DescriptionLine& run : text.lines) bytes += run.text.size();
  return bytes;
}

TEST_F(TextBounds, DescriptionsKeepTheirFirstPagesAndEndAsALineDoes) {
  auto parse = [](const std::string& body, PuzzleDescriptionText& text) {
    writeWholeFile("d.mdesc", "PUZZDESC\n0.01\nLaszlo\n" + body);
    return parseDescriptionFile("d.mdesc", text);
  };
  for (const Filler& f : fillers()) {
    PuzzleDescriptionText plain;
    ASSERT_EQ(parse(f.text + "\nThe end.\n", plain), "") << f.label;
    ASSERT_EQ(plain.lines.size(), 1u) << f.label;
    EXPECT_EQ(plain.lines[0].text, cutUtf8(f.text, maxDescriptionTextBytes - 1) + "\n") << f.label;
    EXPECT_EQ(plain.lines[0].colour, 0u);
    // Cut inside a highlighted span, the text still ends as a line does.
    PuzzleDescriptionText span;
    ASSERT_EQ(parse("Watch ~" + f.text + "~ go.\n", span), "") << f.label;
    EXPECT_LE(textBytes(span), maxDescriptionTextBytes) << f.label;
    ASSERT_EQ(span.lines.size(), 3u) << f.label;
    EXPECT_EQ(span.lines[1].colour, descriptionTildeColour) << f.label;
    EXPECT_EQ(span.lines[2].text, "\n") << f.label;
    EXPECT_EQ(span.lines[2].colour, 0u) << f.label;
    // Errors quote the start of the line only.
    PuzzleDescriptionText broken;
    EXPECT_EQ(parse("~" + f.text + "\n", broken),
              "invalid desc line '" + quotedStart("~" + f.text) + "' (unterminated ~)")
        << f.label;
    writeWholeFile("d.mdesc", "PUZZDESC\n0.01\n" + f.text + "\n");
    EXPECT_LT(parseDescriptionFile("d.mdesc", broken).size(), 300u) << f.label;
  }
  // Many short lines: those within the bound, the one crossing it cut.
  PuzzleDescriptionText lines;
  ASSERT_EQ(parse(repeatedTo(std::size_t(1) << 20, "Short line.\n"), lines), "");
  EXPECT_LE(textBytes(lines), maxDescriptionTextBytes);
  EXPECT_EQ(lines.lines.size(), maxDescriptionTextBytes / 12 + 1);
  EXPECT_EQ(lines.lines.back().colour, 0u);
  EXPECT_TRUE(lines.lines.back().text.ends_with("\n"));
  // Text up to the bound loads whole.
  const std::string whole(maxDescriptionTextBytes - 1, 'x');
  PuzzleDescriptionText full;
  ASSERT_EQ(parse(whole + "\n", full), "");
  ASSERT_EQ(full.lines.size(), 1u);
  EXPECT_EQ(full.lines[0].text, whole + "\n");
}

}  // namespace
