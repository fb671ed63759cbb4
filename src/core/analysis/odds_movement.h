#pragma once
// The movement of a race's win odds over its snapshots (the odds history of
// store/files/odds_history_file.h): each runner's series, and the runners
// whose odds fell sharply of late, the ones money is coming in for.

#include <string>
#include <string_view>
#include <vector>

#include "core/store/files/odds_history_file.h"

namespace quindle::analysis {

struct OddsPoint {
    int minute = 0;    // of the day, from the snapshot's "hhmm"
    double win = 0.0;  // win odds
    int winRank = 0;   // 0: none
};

// One runner's win odds over the snapshots that give it odds, by time.
struct RunnerOddsSeries {
    int horse = 0;
    std::vector<OddsPoint> points;
};

// The series of every runner any of `snapshots` (one race's, by time) lists,
// by horse number. A snapshot without odds for a runner (withdrawn) adds no
// point to its series.
std::vector<RunnerOddsSeries> WinOddsSeries(const std::vector<store::OddsSnapshot>& snapshots);

// The win odds of `series` fell by more than `dropPercent` percent within its
// last `dropMinutes` minutes: its last odds are below (100 - dropPercent)% of
// the highest odds of the points no more than `dropMinutes` before the last.
bool SharpDrop(const RunnerOddsSeries& series, int dropPercent, int dropMinutes);

// The minute of the day of "hhmm", and "hh:mm" of a minute of the day.
int MinuteOfDay(std::string_view hhmm);
std::string MinuteText(int minute);

}  // namespace quindle::analysis
