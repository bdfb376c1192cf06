// The typewriter line on a rich-text label: typing times, skipping to the whole line, the finish
// callback, and characters outside the 16-bit range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "ui/text/TextPic.h"
#include "world/dialogue/DramaWordPlay.h"
#include "world/dialogue/testing/TestSupport.h"

namespace {

// Puts the label and the typewriter on one object, because the typewriter looks for its label
// among its own object's components. The Lua global finished counts the callbacks, so a test can
// tell one call from two.
class DramaWordPlayTest : public dialoguetest::DialogueFixture {
protected:
    void SetUp() override {
        DialogueFixture::SetUp();
        auto* go = engine::GameObject::Create<engine::RectTransform>("Line");
        label = go->AddComponent<TextPic>();
        play = go->AddComponent<DramaWordPlay>();
        lua->DoString("finished = 0 function OnFinished() finished = finished + 1 end");
    }
    std::string Scripts() const override { return ""; }
    // Wraps the Lua function from the top of the stack and then pops it, leaving the stack as it
    // was. Tests that don't call this run with no callback set.
    void WithCallback() {
        lua_State* L = lua->state()->L();
        lua_getglobal(L, "OnFinished");
        play->onPlayFinishedLua = lua::LuaFunction(L, -1);
        lua_pop(L, 1);
    }
    // Seconds (to the frame) at which the label first showed each length, up to `seconds`.
    std::vector<float> TypingTimes(float seconds) {
        std::vector<float> times;
        // Lengths are in bytes, so the times match characters only for ASCII text. Text already on
        // the label is not counted, and several bytes added in one frame all get that frame's
        // time.
        std::size_t shown = label->text().size();
        const float dt = 1.0f / 60.0f;
        for (int f = 1; f * dt <= seconds; ++f) {
            Frames(1, dt);
            while (label->text().size() > shown) {
                ++shown;
                times.push_back(static_cast<float>(f) * dt);
            }
        }
        return times;
    }
    int Finished() { return std::stoi(Eval("finished")); }

    TextPic* label = nullptr;
    DramaWordPlay* play = nullptr;
};

TEST_F(DramaWordPlayTest, TypingTimesBySpeed) {
    struct Case {
        int speed;
        std::size_t typed;   // characters typed within two seconds
        float first, tenth;  // seconds; 0 when not reached
    };
    // At speed 10 the tenth letter comes at 0.1 + 9 * 0.1 = 1.0 s. At -1 the nine later letters
    // take one frame each, and at 0 nothing may appear.
    for (const Case& c : {Case{10, 10, 0.1f, 1.0f}, Case{0, 0, 0.0f, 0.0f}, Case{-1, 10, 0.1f, 0.1f + 9.0f / 60.0f}}) {
        label->SetText("");
        play->PlayDrama("abcdefghij", c.speed);
        auto times = TypingTimes(2.0f);
        ASSERT_EQ(times.size(), c.typed) << c.speed;
        if (c.typed == 0) continue;
        // Steps fall on whole frames, so the check allows one and a half frames either way.
        EXPECT_NEAR(times.front(), c.first, 1.5f / 60.0f) << c.speed;
        EXPECT_NEAR(times.back(), c.tenth, 1.5f / 60.0f) << c.speed;
        EXPECT_EQ(label->text(), "abcdefghij");
    }
}

TEST_F(DramaWordPlayTest, TheLineIsAppendedAndAnEmptyLineChangesNothing) {
    label->SetText("Lin: ");
    play->PlayDrama("<b>hi</b>", -1);
    // Nine frames cover the starting delay and three steps, enough for the opening tag.
    Frames(9);
    EXPECT_EQ(label->text(), "Lin: <b>") << "markup is typed like any text";
    // Empty text returns before content, speed or the timer is touched, so the six letters still
    // to come are typed at the old speed.
    play->PlayDrama("", 5);
    Frames(20);
    EXPECT_EQ(label->text(), "Lin: <b>hi</b>") << "the running typing goes on";
}

TEST_F(DramaWordPlayTest, ShowAllTextAndTheFinishCallback) {
    WithCallback();
    play->PlayDrama("abcdef", 10);
    Frames(12);
    play->ShowAllText();
    // isShowAll is already set, so this second call starts no further finish routine and the count
    // below stays at 1.
    play->ShowAllText();
    EXPECT_EQ(play->content, "abcdef");
    Frames(60);
    EXPECT_EQ(label->text(), "abcdef") << "shown once, typing stopped";
    EXPECT_EQ(Finished(), 1);
    EXPECT_FALSE(play->isShowAll);

    // Typed to the end, then skipped before the callback: two finish routines, two callbacks.
    label->SetText("");
    play->PlayDrama("ab", -1);
    Frames(8);
    play->ShowAllText();
    Frames(60);
    // One callback from the first line plus two from this one.
    EXPECT_EQ(Finished(), 3);

    // Without a callback the first skip is the last one that acts.
    play->onPlayFinishedLua.Release();
    // At speed 0 the timer types nothing, so only ShowAllText can fill the label.
    play->PlayDrama("xyz", 0);
    play->ShowAllText();
    Frames(60);
    EXPECT_TRUE(play->isShowAll);
    label->SetText("");
    // The flag is cleared only after a callback, so it is still set here and the emptied label
    // stays empty.
    play->ShowAllText();
    EXPECT_EQ(label->text(), "");
}

TEST_F(DramaWordPlayTest, ACharacterOutsideTheSixteenBitRangeTakesTwoStepsAndAppearsWhole) {
    EXPECT_EQ(DramaWordPlay::SplitWords("a\xF0\x9F\x98\x80" "b"),
              (std::vector<std::string>{"a", "", "\xF0\x9F\x98\x80", "b"}));
    play->PlayDrama("a\xF0\x9F\x98\x80" "b", -1);
    std::vector<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        if (seen.empty() || seen.back() != label->text()) seen.push_back(label->text());
    }
    // Only changes of the text are recorded. The empty first entry of the pair leaves the label as
    // it was, so four steps show up as the starting text and three changes.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80" "b"}));
}

}  // namespace
