/*
 * Drives MapWalkTool with real dolls and simulated frames, checking where a doll stands, how it
 * faces and when its finish callback runs. A doll is loaded and registered under an id, MovePlayer
 * gets a flat list of coordinates, and Run lets time pass so that the walk advances. The expected
 * positions follow from a speed of 8 units a second. The fixture supplies the game manager that a
 * walk needs, and the last test takes it away to see the walk refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Format.h"
#include "engine/core/LogCapture.h"
#include "host/GameManager.h"
#include "world/scenes/MapWalkTool.h"
#include "world/testing/TestSupport.h"

namespace {

using engine::Vector3;

using worldtest::ExpectNear;

class MapWalkTest : public worldtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Added before any walk: without this manager MovePlayer only logs an error and starts
        // nothing.
        AppFacade::Instance().AddManager<AppFramework::GameManager>(ManagerName::Game);
        tool = std::make_unique<MapWalkTool>();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, so the tool goes while the manager and the
        // world still exist.
        tool.reset();
        AppFacade::Instance().RemoveManager(ManagerName::Game);
        WorldFixture::TearDown();
    }
    // A loaded doll at the origin facing +z, registered under the id.
    DollControl* Doll(int id) {
        DollControl* doll = DollControl::CreateDollAsync("Hero", 100, base::Format("D{0}", id), nullptr, {}, {},
                                                         DollTypeEnum::Player, false, false, false, nullptr);
        // Gives the model time to load, so the tests can use ActorCtrl as soon as they get the
        // doll.
        Run(0.2f);
        tool->RegisterDoll(id, doll);
        return doll;
    }
    // The callback holds n by reference, so the counter must outlive every call the tool makes to
    // it.
    MapWalkTool::FinishFunc Count(int& n) {
        return [&n] { ++n; };
    }
    std::unique_ptr<MapWalkTool> tool;
};

TEST_F(MapWalkTest, PathsOfZeroToFiveValuesWalkToTheirWholePoints) {
    // Three values make one point. Prefixes of 3, 4 and 5 values therefore all walk to (3, 0, 4),
    // and the nines, which never complete a second point, are ignored.
    const std::vector<float> values = {3, 0, 4, 9, 9};
    for (std::size_t n = 0; n <= values.size(); ++n) {
        SCOPED_TRACE(n);
        DollControl* doll = Doll(static_cast<int>(n));
        int done = 0;
        tool->MovePlayer(static_cast<int>(n), std::vector<float>(values.begin(), values.begin() + n), Count(done));
        if (n < 3) {
            // No legs: walk, stop and finish inside the call, without moving.
            EXPECT_EQ(done, 1);
            EXPECT_TRUE(doll->IsCustomCtrlModel);
            EXPECT_FALSE(tool->IsWalking(static_cast<int>(n)));
            EXPECT_TRUE(doll->ActorCtrl()->IsPlayingAnim(AnimType::NONE));
            ExpectNear(doll->transform()->position(), {0, 0, 0});
            continue;
        }
        EXPECT_TRUE(tool->IsWalking(static_cast<int>(n)));
        EXPECT_TRUE(doll->ActorCtrl()->IsPlayingAnim(AnimType::WALK));
        EXPECT_FALSE(doll->IsCustomCtrlModel) << "the model follows the doll while it walks";
        Run(0.3f);
        // The leg is 5 units long, so 0.3 s at 8 units a second covers 2.4 units, a fraction of
        // 0.48. It ends at 0.625 s, within the next run.
        ExpectNear(doll->transform()->position(), Vector3(3, 0, 4) * (0.3f * 8.0f / 5.0f), "on the way", 0.2f);
        Run(0.5f);
        ExpectNear(doll->transform()->position(), {3, 0, 4}, "there");
        ExpectNear(doll->transform()->forward(), Vector3(3, 0, 4).normalized(), "turned to the leg");
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(tool->IsWalking(static_cast<int>(n)));
        EXPECT_TRUE(doll->IsCustomCtrlModel);
    }
}

TEST_F(MapWalkTest, ShortLegsKeepTheFacingAndSlopesTurnAlongThem) {
    DollControl* doll = Doll(1);
    int done = 0;
    // 1 unit takes 0.125 s, below the turn time: the doll slides, facing +z; then a climb.
    tool->MovePlayer(1, {1, 0, 0, 1, 3, 4, 1, 3, 4}, Count(done));
    Run(0.1f);
    ExpectNear(doll->transform()->forward(), {0, 0, 1}, "no turn on the short leg");
    // The climb from (1, 0, 0) to (1, 3, 4) is 5 units and takes 0.625 s, so the walk is over at
    // about 0.75 s of the 1 s run in total.
    Run(0.9f);
    ExpectNear(doll->transform()->position(), {1, 3, 4}, "the zero leg still ends the walk");
    ExpectNear(doll->transform()->forward(), Vector3(0, 3, 4).normalized(), "facing up the slope");
    EXPECT_EQ(done, 1);
}

TEST_F(MapWalkTest, ReplacingAWalkStopsItAndItsTweensAndOtherDollsWalkOn) {
    DollControl* a = Doll(1);
    DollControl* b = Doll(2);
    int firstDone = 0, secondDone = 0, otherDone = 0;
    tool->MovePlayer(1, {16, 0, 0}, Count(firstDone));
    tool->MovePlayer(2, {0, 0, 8}, Count(otherDone));
    // The first leg needs 2 s, so it is replaced while the doll is only about 2 units along it.
    Run(0.25f);
    tool->MovePlayer(1, {-4, 0, 0}, Count(secondDone));
    // Longer than the 1.75 s the old leg had left, so a tween that survived would have dragged the
    // doll to x = 16 by now.
    Run(2.5f);
    ExpectNear(a->transform()->position(), {-4, 0, 0}, "the old leg's tween does not pull it back");
    ExpectNear(b->transform()->position(), {0, 0, 8});
    EXPECT_EQ(firstDone, 0) << "the replaced walk never finishes";
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(otherDone, 1);
}

TEST_F(MapWalkTest, UnknownDollsFinishAtOnceAndNoGameManagerStartsNothing) {
    engine::LogCapture log;
    int done = 0;
    tool->MovePlayer(7, {1, 0, 0}, Count(done));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "找不到DollControl ：7"));
    tool->MovePlayer(7, {1, 0, 0}, nullptr);
    EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), 3u) << "once more when it replaces, once in the walk";

    DollControl* doll = Doll(3);
    tool->UnregisterDoll(3);
    EXPECT_EQ(tool->GetDoll(3), nullptr);
    // Removed only after the doll has loaded, so the missing manager is the one thing that can
    // stop the walk.
    AppFacade::Instance().RemoveManager(ManagerName::Game);
    tool->RegisterDoll(3, doll);
    tool->MovePlayer(3, {1, 0, 0}, Count(done));
    // Still 1 from the unknown doll: a refused walk does not call its finish function.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tool->IsWalking(3));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no game manager"));
    // Put back because TearDown removes it again.
    AppFacade::Instance().AddManager<AppFramework::GameManager>(ManagerName::Game);
}

}  // namespace
