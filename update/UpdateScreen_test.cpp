// The update screen on its built-in template: state layouts and text routing, the progress bar,
// buttons, and the loading-picture rotation.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "data/StringConst.h"
#include "update/testing/TestSupport.h"

namespace {

using S = UIResUpdateStateEnum;

class UpdateScreenTest : public updatetest::ScreenTest {
protected:
    // A null pointer counts as hidden, so an expected false alone does not prove that the widget
    // exists; the wiring test below checks the pointers themselves.
    static bool Shown(engine::Component* c) { return c != nullptr && c->gameObject()->activeSelf(); }
    static bool Shown(engine::GameObject* go) { return go != nullptr && go->activeSelf(); }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t->text(); }
    // An id without a text gives "?", so the comparison fails visibly instead of throwing.
    static std::string Launcher(int id) { return StringConst::GetText(id).value_or("?"); }
    // The visibility of description, speed, file name and bar.
    static std::array<bool, 4> Layout(UI_ResUpdate_Panel_Update* p) {
        return {Shown(p->Text_LoadingDescribe.get()), Shown(p->Text_LoadingSpeed.get()),
                Shown(p->Text_LoadingFileName.get()), Shown(p->m_ObjProcessBar.get())};
    }
};

TEST_F(UpdateScreenTest, EveryFieldOfTheTemplateIsWiredAndCreationHidesTheContent) {
    UI_ResUpdate_Panel_Update* p = Open();
    ASSERT_NE(p, nullptr);
    for (bool wired : {!p->m_RootObjs.empty() && p->m_RootObjs[0], bool(p->m_BlackBG), bool(p->Text_LoadingDescribe),
                       bool(p->Text_LoadingSpeed), bool(p->Slider_ProcessBar), bool(p->m_ObjProcessBar),
                       bool(p->m_ObjProcessBarBase), bool(p->m_ObjResetCache), bool(p->m_ObjNodeLoadingRoot),
                       bool(p->Text_LoadingFileName), bool(p->Button_ResetCache), bool(p->Text_ResetCache),
                       bool(p->Node_LoadingImg), bool(p->Image_Loading), bool(p->Button_LoadingImg)})
        EXPECT_TRUE(wired);
    // These two stop the test on a wrong size, because the checks below index both entries.
    ASSERT_EQ(p->Button_Jump.size(), 2u);
    ASSERT_EQ(p->Text_Jump.size(), 2u);
    EXPECT_EQ(TextOf(p->Text_ResetCache), Launcher(109));
    EXPECT_FALSE(Shown(p->Node_LoadingImg.get()));
    EXPECT_FALSE(Shown(p->m_RootObjs[0].get())) << "the start sequence shows the content";
    EXPECT_FALSE(Shown(p->m_BlackBG.get()));
    EXPECT_FALSE(Shown(p->Button_Jump[0].get()));
    EXPECT_FALSE(Shown(p->Button_Jump[1].get()));
    EXPECT_EQ(p->m_CurState, S::None);
}

TEST_F(UpdateScreenTest, StatesLayTheWidgetsOutAndRouteTheTexts) {
    struct Row {
        S state;
        std::array<bool, 4> layout;  // description, speed, file name, bar
        // What each widget holds after SetText("d", "x") on a fresh panel. The state decides where
        // the second text goes: to the speed, to the file name, or nowhere.
        std::string describe, speed, file;
    };
    // Visibility and routing are separate: None hides all four widgets and still stores "d" and
    // "x". ResUpdating sends "x" to the speed, ConnectServer drops it, and ForceUpdate takes
    // neither text. The value 42 expects the same result as None.
    const Row rows[] = {
        {S::None, {false, false, false, false}, "d", "", "x"},
        {S::ConnectServer, {true, false, false, true}, "d", "", ""},
        {S::FirstRunUnzip, {true, false, true, true}, "d", "", "x"},
        {S::VerifyFiles, {true, false, true, true}, "d", "", "x"},
        {S::ResTryUpdate, {true, false, false, true}, "d", "", "x"},
        {S::ResUpdating, {true, true, false, true}, "d", "x", ""},
        {S::ForceUpdate, {false, false, false, false}, "", "", ""},
        {S::CloseServer, {false, false, false, false}, "d", "", "x"},
        {S::LoadResource, {true, false, false, false}, "d", "", "x"},
        {static_cast<S>(42), {false, false, false, false}, "d", "", "x"},
    };
    for (const Row& r : rows) {
        // Each row needs its own panel: the empty strings expected above hold only if no earlier
        // row has left a text behind.
        UI_ResUpdate_Panel_Update* p = Open();
        p->ChangeState(r.state);
        EXPECT_EQ(p->m_CurState, r.state);
        EXPECT_EQ(Layout(p), r.layout) << static_cast<int>(r.state);
        p->SetText("d", "x");
        EXPECT_EQ(TextOf(p->Text_LoadingDescribe), r.describe) << static_cast<int>(r.state);
        EXPECT_EQ(TextOf(p->Text_LoadingSpeed), r.speed) << static_cast<int>(r.state);
        EXPECT_EQ(TextOf(p->Text_LoadingFileName), r.file) << static_cast<int>(r.state);
        EXPECT_EQ(Layout(p), r.layout) << "texts never change visibility";
        p->CloseUI();
        Frames(1);
    }
}

TEST_F(UpdateScreenTest, ReviewModeShowsTheContentWithTheConnectingTextRoutedByThePreviousState) {
    UI_ResUpdate_Panel_Update* p = Open();
    p->ChangeState(S::ConnectServer);
    // A marker that shows whether the file name gets written. ConnectServer drops the second text,
    // so the marker survives only if ReviewMode sets its text while the previous state's routing
    // still applies; routing as in None would replace it.
    p->Text_LoadingFileName->SetText("kept");
    p->ChangeState(S::ReviewMode);
    EXPECT_TRUE(Shown(p->m_RootObjs[0].get()));
    EXPECT_EQ(TextOf(p->Text_LoadingDescribe), Launcher(104));
    EXPECT_EQ(TextOf(p->Text_LoadingFileName), "kept") << "routed as in ConnectServer";
    EXPECT_FALSE(Shown(p->m_ObjResetCache.get()));
    EXPECT_FALSE(Shown(p->m_ObjProcessBarBase.get()));
    EXPECT_EQ(Layout(p), (std::array<bool, 4>{true, false, false, false}));

    // ForceUpdate takes neither text in the state table, yet the description must still read the
    // connecting text after passing through it.
    p->ChangeState(S::ForceUpdate);
    p->ChangeState(S::ReviewMode);
    EXPECT_EQ(TextOf(p->Text_LoadingDescribe), Launcher(104));
}

TEST_F(UpdateScreenTest, TheBarFollowsTheDownloadOnlyWhileUpdating) {
    float fraction = 0.25f;
    // Captured by reference, so assigning 0.75 to the local further down changes what the panel
    // reads on its next frame without installing a new seam.
    UI_ResUpdate_Panel_Update::Seams().loadedProcess = [&] { return fraction; };
    UI_ResUpdate_Panel_Update* p = Open();
    p->ChangeState(S::ConnectServer);
    // Outside ResUpdating a value set by hand stays: two frames pass and the bar keeps 0.6,
    // although the seam already offers 0.25.
    p->SetProcessBar(0.6f);
    Frames(2);
    EXPECT_FLOAT_EQ(p->Slider_ProcessBar->value(), 0.6f);
    p->ChangeState(S::ResUpdating);
    // While updating, the seam wins: the 0.9 set here is replaced by 0.25 within one frame.
    p->SetProcessBar(0.9f);
    Frames(1);
    EXPECT_FLOAT_EQ(p->Slider_ProcessBar->value(), 0.25f);
    fraction = 0.75f;
    Frames(1);
    EXPECT_FLOAT_EQ(p->Slider_ProcessBar->value(), 0.75f);
    p->SetProcessBarShow(false);
    EXPECT_FALSE(Shown(p->m_ObjProcessBar.get()));
}

TEST_F(UpdateScreenTest, ButtonsAreMatchedByTheirObjectsAndLinksOpenOnlyWebAddresses) {
    UI_ResUpdate_Panel_Update* p = Open();
    // The clear-cache button asks, in any state.
    p->ChangeState(S::ResUpdating);
    p->Button_ResetCache->onClick().Invoke();
    // Must stop the test when no box was opened, since back() on an empty list is undefined.
    ASSERT_EQ(ui().boxes.size(), 1u);
    EXPECT_EQ(ui().boxes.back().content, Launcher(110));

    // Link buttons: hidden until shown with a non-zero type.
    p->SetShowJumpButton(true);
    EXPECT_FALSE(Shown(p->Button_Jump[0].get())) << "type 0 keeps them hidden";
    // The arguments are the link type, the two button addresses and the switching interval. The
    // type is not zero, so both buttons appear, including the second, whose address is refused
    // only when it is clicked.
    p->SetLoadingImageState(1, "http://fans.example/page", "javascript:alert(1)", 4);
    p->SetShowJumpButton(true);
    EXPECT_TRUE(Shown(p->Button_Jump[0].get()));
    EXPECT_TRUE(Shown(p->Button_Jump[1].get()));
    // The list of opened addresses is static, so it is emptied before the exact comparison below.
    // It is not emptied again, which is why the last size check still expects 1.
    engine::Application::ClearOpenedURLs();
    p->Button_Jump[0]->onClick().Invoke();
    p->Button_Jump[1]->onClick().Invoke();
    EXPECT_EQ(engine::Application::openedURLs(), (std::vector<std::string>{"http://fans.example/page"}));
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "[ResUpdate]link refused, not a web address: javascript:alert(1)"));
    for (const char* url : {"file:///etc/passwd", "intent://x", "HTTPS://ok.example/", "https://", ""})
        EXPECT_EQ(UI_ResUpdate_Panel_Update::IsWebAddress(url), std::string(url) == "HTTPS://ok.example/") << url;

    // An empty address opens nothing; with other than two addresses no link opens.
    p->m_JumpUrls[0] = "";
    p->Button_Jump[0]->onClick().Invoke();
    p->m_JumpUrls = {"https://a.example/"};
    p->Button_Jump[0]->onClick().Invoke();
    EXPECT_EQ(engine::Application::openedURLs().size(), 1u);
    EXPECT_EQ(ui().boxes.size(), 1u) << "a link is not the clear-cache button";
}

// The tests add their pictures with Picture before Open, because the panel has its sprites, first
// index and order ready as soon as it is open.
class LoadingImagesTest : public UpdateScreenTest {
protected:
    // Which picture (by name) the image shows.
    static std::string ShownName(UI_ResUpdate_Panel_Update* p) {
        engine::Sprite* s = p->Image_Loading->sprite();
        return s != nullptr ? s->name() : "";
    }
};

TEST_F(LoadingImagesTest, NumbersFromTheNamesGiveTheFirstPictureAndTheRotation) {
    // Load order is path order: a, b, c, d numbered 0, 3, 1, 2; the others are never shown.
    for (const char* name : {"a_0", "b_3", "c_1", "d_2", "e_x1", "f_1_2", "g"}) Picture(name);
    UI_ResUpdate_Panel_Update* p = Open();
    ASSERT_TRUE(p->m_LoadingImgSprites.has_value());
    // All seven are loaded, including the three without a usable number; those are left out of the
    // rotation, not out of this list.
    ASSERT_EQ(p->m_LoadingImgSprites->size(), 7u);
    EXPECT_EQ(p->m_FirstLoadingImgIndex, 0);
    p->ShowFirstLoadingImage();
    EXPECT_EQ(ShownName(p), "a_0");
    p->ShowNextLoadingImage();
    EXPECT_EQ(ShownName(p), "a_0") << "stopped: no switch";
    p->StartPlayLoadingImage(false);
    std::vector<std::string> seen;
    // Four taps over three rotating pictures, so the last one proves the wrap back to the start.
    for (int i = 0; i < 4; ++i) {
        p->Button_LoadingImg->onClick().Invoke();
        seen.push_back(ShownName(p));
    }
    // The rotation runs 1, 3, 2 and then 1 again. Number 0 is only the first picture and does not
    // come back, and the order is not ascending, so a plain sort by number would fail here.
    EXPECT_EQ(seen, (std::vector<std::string>{"c_1", "b_3", "d_2", "c_1"}));

    // The number follows the single underscore, or is the whole name when there is none: "7" gives
    // 7 and "x_-2" gives -2. A second underscore, a trailing letter or nothing after the
    // underscore gives no number, which the optional keeps apart from a real 0.
    for (auto [name, number] : std::vector<std::pair<std::string, std::optional<int>>>{
             {"a_0", 0}, {"7", 7}, {"x_-2", -2}, {"x_+3", 3}, {"x_1_2", {}}, {"x_1a", {}}, {"x_", {}}, {"g", {}}})
        EXPECT_EQ(UI_ResUpdate_Panel_Update::LoadingImageNumber(name), number) << name;

    // Destruction unloads them: nothing remains to show.
    p->CloseUI();
    Frames(1);
    EXPECT_EQ(ResourceUpdateModule::GetInst().UpdatePanel, nullptr);
}

TEST_F(LoadingImagesTest, TimeSwitchesOncePerIntervalAndPauseStopsTapsToo) {
    for (const char* name : {"a_1", "b_1", "c_2"}) Picture(name);
    UI_ResUpdate_Panel_Update* p = Open();
    // The entries are positions in load order, not the numbers in the names: 1, 0, 2 means b_1,
    // a_1, c_2.
    ASSERT_EQ(p->m_LoadingImgOrder, (std::vector<std::int32_t>{1, 0, 2})) << "the later 1 goes first";
    // No name carries the number 0, so there is no first picture, and ShowFirstLoadingImage leaves
    // the image empty.
    EXPECT_EQ(p->m_FirstLoadingImgIndex, -1);
    p->ShowFirstLoadingImage();
    EXPECT_EQ(ShownName(p), "") << "no first picture";
    p->SetLoadingImageState(0, "", "", 1);
    EXPECT_EQ(p->m_JumpUrls, UI_ResUpdate_Panel_Update::DefaultJumpUrls()) << "empty links keep the defaults";
    p->StartPlayLoadingImage(false);
    // With an interval of 1, the switch must come after frame 59 and no later than frame 62.
    Frames(59);
    EXPECT_EQ(ShownName(p), "") << "a full interval after the start";
    Frames(3);
    EXPECT_EQ(ShownName(p), "b_1");
    // Room for one more switch only; a second one would already show c_2.
    Frames(62);
    EXPECT_EQ(ShownName(p), "a_1");

    p->PausePlayLoadingImage();
    p->Button_LoadingImg->onClick().Invoke();
    // Longer than three intervals, so a timer still running would have moved the picture on.
    Frames(200);
    EXPECT_EQ(ShownName(p), "a_1") << "paused: neither taps nor time";
    // With true the time spent paused counts, so the switch comes on the very next frame; the
    // start with false above waited a full interval. The rotation goes on from a_1 to c_2 and does
    // not begin again.
    p->StartPlayLoadingImage(true);  // the pause was longer than the interval
    Frames(1);
    EXPECT_EQ(ShownName(p), "c_2");

    // Interval 0: taps only.
    p->SetLoadingImageState(1, "", "", 0);
    Frames(200);
    EXPECT_EQ(ShownName(p), "c_2");
    // c_2 is the last entry of the order, so the tap wraps round to b_1.
    p->Button_LoadingImg->onClick().Invoke();
    EXPECT_EQ(ShownName(p), "b_1");
}

TEST_F(LoadingImagesTest, AnEmptyFolderShowsNothing) {
    UI_ResUpdate_Panel_Update* p = Open();
    // Playing has to be on, or the tap would be ignored as stopped and never meet the empty order.
    p->StartPlayLoadingImage(false);
    p->Button_LoadingImg->onClick().Invoke();
    p->ShowFirstLoadingImage();
    EXPECT_EQ(ShownName(p), "");
    EXPECT_TRUE(p->m_LoadingImgOrder.empty());
}

}  // namespace
