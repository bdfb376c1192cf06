// The guide's marker reader on a small page of two examples: each example reads its own markers
// and passes over the other's, blocks and all.
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/orbit-client/GuideExample.h"
#include "base/Files.h"
#include "base/testing/TestSupport.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
namespace fs = std::filesystem;

// The other example's block holds a line that would be a marker of the card quest's if read as one.
constexpr const char* kPage = R"(# A page
<!-- file: content/Main.lua -->
```lua
print('cards')
```
<!-- harbour file: content/Main.lua content/Again.lua -->
```lua
print('harbour')
<!-- file: content/Stray.lua -->
```
<!-- harbour copy: content/UI/Panel.prefab.json -->
<!-- copy: content/Login/Panel.prefab.json -->
<!-- harbour file: content/Open.lua -->
text, no block
)";

TEST(GuideExampleReaderTest, EachExampleReadsItsOwnMarkersAndPassesOverTheOthers) {
    base::testing::TempDir temp{"orbit-guide-reader"};
    base::WriteAllText(temp / "guide.md", kPage);

    const runner::testing::GuideExample cards = runner::testing::ReadGuideExample(temp / "guide.md");
    EXPECT_THAT(cards.files, ElementsAre(Pair(fs::path("content/Main.lua"), "print('cards')\n")));
    EXPECT_THAT(cards.copies, ElementsAre(fs::path("content/Login/Panel.prefab.json")));
    EXPECT_EQ(cards.problems, "") << "the harbour's marker without a block is the harbour's problem";

    const runner::testing::GuideExample harbour = runner::testing::ReadGuideExample(temp / "guide.md", "harbour");
    const std::string block = "print('harbour')\n<!-- file: content/Stray.lua -->\n";
    EXPECT_THAT(harbour.files,
                ElementsAre(Pair(fs::path("content/Again.lua"), block), Pair(fs::path("content/Main.lua"), block)));
    EXPECT_THAT(harbour.copies, ElementsAre(fs::path("content/UI/Panel.prefab.json")));
    EXPECT_EQ(harbour.problems, "no code block after: <!-- harbour file: content/Open.lua -->\n");
}

}  // namespace
