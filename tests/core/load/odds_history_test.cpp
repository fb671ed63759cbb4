#include "core/load/odds_history.h"

#include <gtest/gtest.h>

#include "core/analysis/odds_movement.h"
#include "core/fixtures/race_day_fixture.h"
#include "core/store/record_layout.h"

namespace quindle::load {
namespace {

using testing::kToday;
using testing::kVenue;
namespace o1 = store::layout::o1;

class OddsHistoryTest : public testing::RaceDayTest {
  protected:
    void SetUp() override {
        SetRace(0, testing::RaRec(kToday, kVenue, 1).Put(store::layout::ra::kPostTime, "1540"));
    }
    // Race 0's O1: horse 1 at 3.5 (rank 1), horse 2 withdrawn.
    void HoldOdds(std::string_view announced) {
        const auto rec =
            testing::O1Rec(kToday, kVenue, 1, {{"0035", "0012", "0015"}, {"----", "----", "----"}},
                           announced)
                .PutNumber(o1::kWinPopularity(0), 1)
                .Put(o1::kWinPopularity(1), "--");
        ASSERT_TRUE(day().RaceO1(0).Assign(rec.Line()));
    }
};

TEST_F(OddsHistoryTest, ASnapshotTakesTheAnnouncementTimeOrForFinalOddsThePostTime) {
    const store::RunnerOdds first{1, 35, 1, 12, 15};
    const store::RunnerOdds withdrawn{2, store::kNoOddsTenths, 0, store::kNoOddsTenths,
                                      store::kNoOddsTenths};
    const struct {
        std::string_view announced;
        std::string_view time;  // "" no snapshot
    } kCases[] = {
        {"01051432", "1432"},
        {"00000000", "1540"},  // final odds
        {"        ", "1540"},
        {"01041700", ""},  // the eve's odds
    };
    for (const auto& c : kCases) {
        HoldOdds(c.announced);
        const auto snapshot = SnapshotOfOdds(day().RaceO1(0), day().RaceRA(0));
        ASSERT_EQ(snapshot.has_value(), !c.time.empty()) << c.announced;
        if (!snapshot) continue;
        EXPECT_EQ(snapshot->raceKey, "2025010506010101");
        EXPECT_EQ(snapshot->time, c.time);
        EXPECT_EQ(snapshot->runners, (std::vector<store::RunnerOdds>{first, withdrawn}));
    }
    day().RaceO1(0).Blank();
    EXPECT_FALSE(SnapshotOfOdds(day().RaceO1(0), day().RaceRA(0))) << "no odds held";
    HoldOdds("01051432");
    EXPECT_FALSE(SnapshotOfOdds(day().RaceO1(0), day().RaceRA(1))) << "another race's odds";
}

TEST_F(OddsHistoryTest, RecordingKeepsEachHeldAnnouncementOnce) {
    for (std::string_view announced : {"01050930", "01051002", "01051002", "01041700"}) {
        HoldOdds(announced);
        ASSERT_TRUE(RecordOddsHistory(folder(), day(), {0, 1}));
    }
    auto history = store::ReadOddsHistory(folder(), kToday);
    ASSERT_TRUE(history);
    std::vector<std::string> times;
    for (const auto& s : history->Race("2025010506010101")) times.push_back(s.time);
    EXPECT_EQ(times, (std::vector<std::string>{"0930", "1002"}));
    EXPECT_EQ(history->snapshots.size(), 2u) << "race 1 holds no odds";
}

TEST(OddsMovement, ASharpDropIsAFallBeyondTheShareWithinTheLastMinutes) {
    auto series = [](std::vector<std::pair<int, double>> points) {
        analysis::RunnerOddsSeries s{1, {}};
        for (auto [minute, win] : points) s.points.push_back({minute, win, 1});
        return s;
    };
    const struct {
        analysis::RunnerOddsSeries series;
        bool drop;  // more than 30% within 30 minutes
    } kCases[] = {
        {series({{600, 10.0}, {620, 6.9}}), true},
        {series({{600, 10.0}, {620, 7.0}}), false},  // exactly 30%
        {series({{600, 10.0}, {631, 5.0}}), false},  // the high is too long ago
        {series({{600, 10.0}, {630, 5.0}}), true},
        {series({{600, 4.0}, {610, 10.0}, {620, 6.0}}), true},   // from the high, not the first
        {series({{600, 10.0}, {610, 5.0}, {620, 9.0}}), false},  // it came back
        {series({{600, 10.0}}), false},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(analysis::SharpDrop(c.series, 30, 30), c.drop)
            << c.series.points.front().win << " .. " << c.series.points.back().win;
    }
    EXPECT_FALSE(analysis::SharpDrop(series({{600, 10.0}, {620, 1.0}}), 0, 30)) << "0% is off";
}

TEST(OddsMovement, SeriesLeaveOutSnapshotsWithoutOddsForTheRunner) {
    const std::vector<store::OddsSnapshot> snapshots = {
        {"2025010506010101", "0930", {{2, 50, 2, 20, 30}, {1, 35, 1, 12, 15}}},
        {"2025010506010101", "1005", {{1, 30, 1, 11, 14}, {2, -1, 0, -1, -1}}},
    };
    const auto series = analysis::WinOddsSeries(snapshots);
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].horse, 1);
    ASSERT_EQ(series[0].points.size(), 2u);
    EXPECT_EQ(series[0].points[1].minute, 10 * 60 + 5);
    EXPECT_DOUBLE_EQ(series[0].points[1].win, 3.0);
    EXPECT_EQ(series[1].horse, 2);
    EXPECT_EQ(series[1].points.size(), 1u);
    EXPECT_EQ(analysis::MinuteText(series[0].points[1].minute), "10:05");
}

}  // namespace
}  // namespace quindle::load
