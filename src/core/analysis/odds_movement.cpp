#include "core/analysis/odds_movement.h"

#include <algorithm>
#include <map>
#include <string>

#include "core/text/fields.h"

namespace quindle::analysis {
namespace {

constexpr int kMinutesPerHour = 60;
constexpr double kTenth = 10.0;
constexpr double kWhole = 100.0;

}  // namespace

std::vector<RunnerOddsSeries> WinOddsSeries(const std::vector<store::OddsSnapshot>& snapshots) {
    std::map<int, RunnerOddsSeries> byHorse;
    for (const store::OddsSnapshot& snapshot : snapshots) {
        const int minute = MinuteOfDay(snapshot.time);
        for (const store::RunnerOdds& runner : snapshot.runners) {
            RunnerOddsSeries& series = byHorse[runner.horse];
            series.horse = runner.horse;
            if (runner.winTenths <= 0) continue;
            series.points.push_back({minute, runner.winTenths / kTenth, runner.winRank});
        }
    }
    std::vector<RunnerOddsSeries> all;
    for (auto& [horse, series] : byHorse) all.push_back(std::move(series));
    return all;
}

bool SharpDrop(const RunnerOddsSeries& series, int dropPercent, int dropMinutes) {
    if (series.points.size() < 2 || dropPercent <= 0) return false;
    const OddsPoint& last = series.points.back();
    double highest = 0.0;
    for (const OddsPoint& point : series.points) {
        if (point.minute >= last.minute - dropMinutes) highest = std::max(highest, point.win);
    }
    return last.win < highest * (kWhole - dropPercent) / kWhole;
}

int MinuteOfDay(std::string_view hhmm) {
    return static_cast<int>(text::ReadInt(hhmm.substr(0, 2))) * kMinutesPerHour +
           static_cast<int>(text::ReadInt(hhmm.substr(2, 2)));
}

std::string MinuteText(int minute) {
    return text::Format("%02d:%02d", minute / kMinutesPerHour, minute % kMinutesPerHour);
}

}  // namespace quindle::analysis
