// The rich text on the real text generator, PCRE2, bundle loader and event system: layout text and
// links, images placed over their placeholders with sprites from the icon bundle, link boxes
// and clicks.
#include "ui/text/TextPic.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "ui/text/testing/TestSupport.h"

namespace {

using engine::Vector2;

class TextPicTest : public texttest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        text = Place<TextPic>(200, 100);
    }
    void Click(const Vector2& local) {
        const engine::Vector3 world = text->transform()->TransformPoint({local.x, local.y, 0.0f});
        const engine::Vector3 screen = UIManager::UICamera()->WorldToScreenPoint(world);
        uitest::ClickAt({screen.x, screen.y}, [this](int n) { Frames(n); });
    }
    TextPic* text = nullptr;
};

TEST_F(TextPicTest, LinkTagsBecomeTheirInnerTextWithVertexSpans) {
    struct Case {
        const char* authored;
        const char* layout;
        std::vector<std::string> names;
        std::vector<std::pair<int, int>> spans;
    };
    const Case cases[] = {
        {"no tags here", "no tags here", {}, {}},
        {"see <a href=\"x\">here</a> now", "see here now", {"\"x\""}, {{16, 31}}},
        {"<a href=t>a\nb</a>", "a\nb", {"t"}, {{0, 11}}},
        {"<a href=p>1</a><a href=q>22</a>", "122", {"p", "q"}, {{0, 3}, {4, 11}}},
        // A target with white space, an unclosed tag and a bare tag stay text.
        {"<a href=a b>x</a>", "<a href=a b>x</a>", {}, {}},
        {"<a href=x>never closed", "<a href=x>never closed", {}, {}},
        {"<a href=>x</a>", "<a href=>x</a>", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.authored);
        text->SetText(c.authored);
        EXPECT_EQ(text->layoutText(), c.layout);
        ASSERT_EQ(text->links().size(), c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(text->links()[i].name, c.names[i]);
            EXPECT_EQ(text->links()[i].startIndex, c.spans[i].first);
            EXPECT_EQ(text->links()[i].endIndex, c.spans[i].second);
        }
    }
    text->SetText("abcdef");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 42.0f);
    text->SetText("<a href=x>abcdef</a>");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 42.0f) << "measured without the link tags";
}

TEST(TextLinks, HostileMarkupEndsTheScanAndStaysText) {
    // A thousand unclosed link openings: every start scans to the end and fails.
    std::string hostile;
    for (int i = 0; i < 1000; ++i) hostile += "<a href=x>";
    hostile += "tail";
    std::vector<LinkSpan> links;
    EXPECT_EQ(uitext::BuildLayoutText(hostile, links), hostile);
    EXPECT_TRUE(links.empty());
    EXPECT_EQ(uitext::BuildLayoutText("<a href=a>b</a>", links), "b") << "the pattern still works afterwards";
}

TEST(TextLinks, UnclosedOpeningsAfterTheLastLinkCostNoRescan) {
    // 40 KB of openings after a closed link took seconds when every opening scanned to the end.
    std::string openings;
    for (int i = 0; i < 4000; ++i) openings += "<a href=x>";
    std::vector<LinkSpan> links;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(uitext::BuildLayoutText("<a href=a>b</a>" + openings, links), "b" + openings);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].name, "a");
    EXPECT_EQ(uitext::BuildLayoutText("<a href=a>b</a> and <a href=c>d</a>" + openings, links), "b and d" + openings);
    EXPECT_EQ(links.size(), 2u);
    // Openings before a closing tag still match as they always did: the first one's lazy body
    // runs to that tag.
    EXPECT_EQ(uitext::BuildLayoutText(openings + "b</a>", links), openings.substr(10) + "b");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].name, "x");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(uitext::UpToLast(u"<quad name=a size=1 width=1 /> <quad name=", u" />"), u"<quad name=a size=1 width=1 />");
    EXPECT_EQ(uitext::UpToLast(u"<quad name=", u" />"), u"");
}

TEST_F(TextPicTest, ImagesSitOverCollapsedPlaceholdersWithSpritesFromTheBundle) {
    text->SetText("ab<quad name=star size=32 width=1 />cd");
    const auto& mesh = text->mesh();
    ASSERT_EQ(text->quadImages().size(), 1u);
    engine::Image* img = text->quadImages()[0];
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->transform()->parent(), text->transform());
    EXPECT_EQ(img->rectTransform()->sizeDelta(), (Vector2{32, 32}));
    // The placeholder's last vertex (index 11) is at (-86, 22): the line is 32 tall (bottom 18,
    // descent 4), its '<' at 2 × 7.
    EXPECT_EQ(img->rectTransform()->anchoredPosition(), (Vector2{-66, 32}));
    for (int j = 9; j <= 11; ++j) EXPECT_EQ(mesh.vertices()[j].position, mesh.vertices()[8].position) << j;
    EXPECT_TRUE(img->enabled());
    Frames(10);
    ASSERT_NE(img->sprite(), nullptr);
    EXPECT_EQ(img->sprite()->name(), "star");

    // An unchanged name requests nothing; a new one does.
    int requests = 0;
    auto lookup = ResourceHooks::getUIConfig;
    ResourceHooks::getUIConfig = [&](int type, int id) {
        ++requests;
        return lookup(type, id);
    };
    text->SetVerticesDirty();
    EXPECT_EQ(requests, 0);
    text->SetText("ab<quad name=moon size=32 width=1 />cd");
    EXPECT_EQ(requests, 1);
    Frames(10);
    EXPECT_EQ(img->sprite()->name(), "moon");
    ResourceHooks::getUIConfig = lookup;

    // A percentage takes the font size; a name without a configuration entry keeps the sprite.
    text->SetText("<quad name=nobody size=50% width=1 />");
    text->mesh();
    Frames(10);
    EXPECT_EQ(img->rectTransform()->sizeDelta(), (Vector2{14, 14}));
    EXPECT_EQ(img->sprite()->name(), "moon");

    text->SetText("plain");
    EXPECT_FALSE(img->enabled()) << "a text without tags disables every pooled image";
}

TEST_F(TextPicTest, TwoTagsOverThreePooledImagesLeaveTheThirdDisabled) {
    std::vector<engine::Image*> pooled;
    for (const char* name : {"I0", "I1", "I2"}) {
        auto* go = engine::GameObject::Create<engine::RectTransform>(name);
        go->transform()->SetParent(text->transform(), false);
        pooled.push_back(go->AddComponent<engine::Image>());
    }
    text->SetText("<quad name=star size=8 width=1 /> and <quad name=moon size=9 width=2 />");
    text->mesh();
    EXPECT_EQ(text->quadImages(), pooled) << "the pool is filled from the children in order";
    EXPECT_TRUE(pooled[0]->enabled());
    EXPECT_TRUE(pooled[1]->enabled());
    EXPECT_FALSE(pooled[2]->enabled());
    EXPECT_EQ(pooled[1]->rectTransform()->sizeDelta(), (Vector2{9, 9}));
    Frames(10);
    EXPECT_EQ(pooled[0]->sprite()->name(), "star");
    EXPECT_EQ(pooled[1]->sprite()->name(), "moon");
}

TEST_F(TextPicTest, ANameIsLookedUpWithoutItsSurroundingWhiteSpaceOfAnyKind) {
    const struct {
        const char* name;
        const char* sprite;
    } cases[] = {
        {"\xC2\xA0star\xE3\x80\x80", "star"},  // no-break and ideographic spaces
        {"\x0Bmoon\x0C", "moon"},              // vertical tab and form feed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        text->SetText(std::string("<quad name=") + c.name + " size=8 width=1 />");
        Frames(10);
        engine::Image* img = text->quadImages().at(0);
        ASSERT_NE(img->sprite(), nullptr);
        EXPECT_EQ(img->sprite()->name(), c.sprite);
    }
}

TEST_F(TextPicTest, ASpriteArrivingAfterItsImageWasDestroyedIsDropped) {
    text->SetText("<quad name=moon size=8 width=1 />");
    engine::Image* img = text->quadImages().at(0);
    const int destroyedId = img->GetInstanceID();
    engine::Object::DestroyImmediate(img->gameObject());
    Frames(10);  // the load completes with no image to set
    text->SetText("<quad name=star size=8 width=1 />x");
    ASSERT_EQ(text->quadImages().size(), 1u);
    EXPECT_NE(text->quadImages()[0]->GetInstanceID(), destroyedId) << "the destroyed image left the pool";
    Frames(10);
    EXPECT_EQ(text->quadImages()[0]->sprite()->name(), "star");
}

TEST_F(TextPicTest, AWrappedLinkHasABoxPerLineAndClicksReportTheFirstHit) {
    auto* rt = text->rectTransform();
    rt->SetSizeDelta({70, 100});  // ten units of 7 to a line, x from -35, top at 50
    std::vector<std::string> clicks;
    text->onHrefClick().AddListener([&](std::string target) { clicks.push_back(target); });
    text->SetText("xx <a href=go>yyyy zzzzzzzz</a>");
    text->mesh();
    ASSERT_EQ(text->links().size(), 1u);
    const auto& boxes = text->links()[0].boxes;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], engine::Rect(-14, 37.75f, 35, 12.25f));
    EXPECT_EQ(boxes[1], engine::Rect(-35, 23.75f, 56, 12.25f));

    Click(boxes[0].center());
    Click(boxes[1].center());
    Click({-30, 43});  // on "xx", outside the link
    Click({0, 37});    // between the two lines' glyphs
    EXPECT_EQ(clicks, (std::vector<std::string>{"go", "go"}));
}

TEST_F(TextPicTest, TheSampleLogsEachClickWhileEnabled) {
    auto* sample = text->gameObject()->AddComponent<testHref>();
    EXPECT_EQ(sample->textPic(), text);
    text->SetText("<a href=home>home</a>");
    text->mesh();
    Click(text->links()[0].boxes[0].center());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "点击了 home"));
    sample->SetEnabled(false);
    EXPECT_EQ(text->onHrefClick().GetListenerCount(), 0);
}

}  // namespace
