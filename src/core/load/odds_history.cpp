#include "core/load/odds_history.h"

#include <map>
#include <string>

#include "core/model/odds_time.h"
#include "core/store/record_layout.h"
#include "core/text/fields.h"

namespace quindle::load {
namespace {

namespace head = store::layout::head;
namespace ra = store::layout::ra;
namespace o1 = store::layout::o1;

// An odds field in tenths: a number, or none ("----", "****", blanks).
int Tenths(std::string_view field) {
    const std::string_view trimmed = text::TrimBlanks(field);
    if (trimmed.empty() || trimmed.find_first_not_of("0123456789") != std::string_view::npos) {
        return store::kNoOddsTenths;
    }
    return static_cast<int>(text::ReadInt(trimmed));
}

}  // namespace

std::optional<store::OddsSnapshot> SnapshotOfOdds(const model::O1Image& odds,
                                                  const model::RaImage& race) {
    if (odds.Int(head::kRaceNumber) == 0 ||
        odds.Field(head::kRaceKey) != race.Field(head::kRaceKey))
        return std::nullopt;
    store::OddsSnapshot snapshot;
    snapshot.raceKey = std::string(race.Field(head::kRaceKey));
    if (model::FinalOdds(odds)) {
        snapshot.time = std::string(race.Field(ra::kPostTime));
    } else {
        if (odds.Field(o1::kAnnouncedMonthDay) != race.Field(head::kMonthDay)) return std::nullopt;
        snapshot.time = std::string(odds.Field(o1::kAnnouncedHour)) +
                        std::string(odds.Field(o1::kAnnouncedMinute));
    }
    if (snapshot.time.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    for (int i = 0; i < o1::kWinEntries; ++i) {
        const int horse = static_cast<int>(text::ReadInt(odds.Field(o1::kWinHorse(i))));
        if (horse < 1) continue;  // no runner in this entry
        store::RunnerOdds runner;
        runner.horse = horse;
        runner.winTenths = Tenths(odds.Field(o1::kWinOdds(i)));
        runner.winRank = static_cast<int>(text::ReadInt(odds.Field(o1::kWinPopularity(i))));
        runner.placeLowTenths = Tenths(odds.Field(o1::kPlaceOddsLow(i)));
        runner.placeHighTenths = Tenths(odds.Field(o1::kPlaceOddsHigh(i)));
        snapshot.runners.push_back(runner);
    }
    if (snapshot.runners.empty()) return std::nullopt;
    return snapshot;
}

Status RecordOddsHistory(const std::filesystem::path& programFolder, const model::RaceDay& day,
                         const std::vector<int>& races) {
    std::map<std::string, std::vector<store::OddsSnapshot>> byDay;
    for (int race : races) {
        const model::RaImage& ra = day.RaceRA(race);
        if (auto snapshot = SnapshotOfOdds(day.RaceO1(race), ra)) {
            byDay[std::string(ra.Field(head::kRaceDate))].push_back(std::move(*snapshot));
        }
    }
    for (const auto& [yyyymmdd, snapshots] : byDay) {
        if (Status s = store::AppendOddsSnapshots(programFolder, yyyymmdd, snapshots); !s) return s;
    }
    return Status::Ok();
}

}  // namespace quindle::load
