/*
 * Writes small JSON files to a temporary directory, loads them into the shared configuration and
 * checks the lookups, the table and the flag. The instance outlives each test, so every check
 * starts from a fresh load.
 */
#include "platform/ProductConfig.h"

#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/testing/TestSupport.h"
#include "engine/core/LogCapture.h"

namespace {

class ProductConfigTest : public ::testing::Test {
protected:
    std::string File(const std::string& name, const std::string& text) {
        auto path = temp.path() / name;
        base::WriteAllText(path, text);
        return path.string();
    }
    base::testing::TempDir temp{"orbit-product"};
    // Captures the log during each test, including the errors that refused files write.
    engine::LogCapture log;
};

TEST_F(ProductConfigTest, LoadedIdsMapExactlyAndAnythingElseMapsToItself) {
    auto& config = ProductConfig::Instance();
    // One file covers an exact match, ids that differ only in case, an empty text and a null.
    ASSERT_TRUE(config.Load(File("a.json", R"({"gem_1": "store.gem.1", "Gem_1": "store.GEM", "empty": "", "none": null, "old": "x"})")));
    EXPECT_TRUE(ProductConfig::hasSeverConfig);
    EXPECT_EQ(config.GetProductId("gem_1"), "store.gem.1");
    EXPECT_EQ(config.GetProductId("Gem_1"), "store.GEM") << "letter case makes another id";
    EXPECT_EQ(config.GetProductId("GEM_1"), "GEM_1");
    EXPECT_EQ(config.GetProductId("empty"), "empty");
    EXPECT_EQ(config.GetProductId("none"), "none");
    EXPECT_EQ(config.GetProductId("unlisted"), "unlisted");

    ASSERT_TRUE(config.Load(File("b.json", R"({"gem_2": "store.gem.2"})")));
    EXPECT_EQ(config.GetProductId("old"), "old") << "a second file drops every mapping of the first";
    EXPECT_EQ(config.GetProductId("gem_2"), "store.gem.2");
    config.Clear();
    EXPECT_EQ(config.GetProductId("gem_2"), "gem_2");
    EXPECT_TRUE(ProductConfig::hasSeverConfig) << "clearing keeps the flag";

    // An empty object is a valid file: the load succeeds with no mappings.
    ASSERT_TRUE(config.Load(File("c.json", "{}")));
    EXPECT_TRUE(config.table().empty());
}

TEST_F(ProductConfigTest, UnreadableFilesLoadNothingAndClearTheFlag) {
    // Covers text that does not parse, documents that are not objects, and values that are neither
    // text nor null.
    for (const char* text : {"not json", "null", "[1, 2]", R"({"gem": 5})", R"({"gem": true})", R"({"gem": {"id": "x"}})"}) {
        SCOPED_TRACE(text);
        auto& config = ProductConfig::Instance();
        // A good load first puts the mapping and the flag in place, so the checks below prove that
        // the failure removed both.
        ASSERT_TRUE(config.Load(File("ok.json", R"({"gem": "store.gem"})")));
        EXPECT_FALSE(config.Load(File("bad.json", text)));
        EXPECT_FALSE(ProductConfig::hasSeverConfig);
        EXPECT_EQ(config.GetProductId("gem"), "gem");
    }
    // A missing file is reported through the result, not by an exception.
    EXPECT_FALSE(ProductConfig::Instance().Load((temp.path() / "missing.json").string()));
    EXPECT_FALSE(ProductConfig::hasSeverConfig);
}

}  // namespace
