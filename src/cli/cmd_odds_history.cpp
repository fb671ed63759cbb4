// quindle-cli odds-history: the odds history of a race, every stored
// snapshot of its win and place odds by announcement time. tsv: one line per
// runner per snapshot under the heading "time horse win_odds win_rank
// place_low place_high" (tab-separated, "-" for no odds or rank); json: the
// snapshots with their runners. Damaged lines of the history are warnings
// on stderr (errors with --strict).

#include <iostream>
#include <string>

#include "command.h"
#include "core/analysis/odds_movement.h"
#include "core/store/files/odds_history_file.h"
#include "core/store/record_layout.h"
#include "core/text/fields.h"
#include "day_options.h"
#include "text_table.h"

namespace quindle::cli {
namespace {

namespace head = store::layout::head;

std::string Tenths(int tenths, std::string_view none) {
    if (tenths < 0) return std::string(none);
    return text::Format("%d.%d", tenths / 10, tenths % 10);
}

std::string Rank(int rank, std::string_view none) {
    return rank > 0 ? std::to_string(rank) : std::string(none);
}

std::string TimeText(const std::string& hhmm) {
    return analysis::MinuteText(analysis::MinuteOfDay(hhmm));
}

void PrintTsv(const std::vector<store::OddsSnapshot>& snapshots) {
    std::cout << "time\thorse\twin_odds\twin_rank\tplace_low\tplace_high\n";
    for (const store::OddsSnapshot& snapshot : snapshots) {
        const std::string time = TimeText(snapshot.time);
        for (const store::RunnerOdds& r : snapshot.runners) {
            std::cout << time << '\t' << r.horse << '\t' << Tenths(r.winTenths, "-") << '\t'
                      << Rank(r.winRank, "-") << '\t' << Tenths(r.placeLowTenths, "-") << '\t'
                      << Tenths(r.placeHighTenths, "-") << '\n';
        }
    }
}

void PrintJson(const std::string& raceText, const std::string& raceKey,
               const std::vector<store::OddsSnapshot>& snapshots) {
    std::cout << "{\"race\": " << JsonString(raceText) << ", \"race_key\": " << JsonString(raceKey)
              << ", \"snapshots\": [";
    for (size_t s = 0; s < snapshots.size(); ++s) {
        std::cout << (s ? ",\n  " : "\n  ")
                  << "{\"time\": " << JsonString(TimeText(snapshots[s].time)) << ", \"runners\": [";
        const auto& runners = snapshots[s].runners;
        for (size_t i = 0; i < runners.size(); ++i) {
            const store::RunnerOdds& r = runners[i];
            std::cout << (i ? ", " : "") << "{\"horse\": " << r.horse
                      << ", \"win_odds\": " << Tenths(r.winTenths, "null")
                      << ", \"win_rank\": " << Rank(r.winRank, "null")
                      << ", \"place_low\": " << Tenths(r.placeLowTenths, "null")
                      << ", \"place_high\": " << Tenths(r.placeHighTenths, "null") << "}";
        }
        std::cout << "]}";
    }
    std::cout << (snapshots.empty() ? "]}\n" : "\n]}\n");
}

int RunOddsHistory(const Args& args) {
    auto options = ParseDayOptions(args);
    if (!options) return Fail(options.error());
    bool json = false;
    const ValueOption values[] = {
        {"format",
         [&json](const std::string& value) -> Status {
             if (value != "tsv" && value != "json") {
                 return Error{"--format is tsv or json, not '" + value + "'"};
             }
             json = value == "json";
             return Status::Ok();
         }},
    };
    auto rest = TakeOptions(options->rest, values);
    if (!rest) return Fail(rest.error());
    if (!rest->empty()) return Fail("unknown argument '" + rest->front() + "'");
    auto loaded = OpenDay(*options, /*needRace=*/true);
    if (!loaded) return Fail(loaded.error());

    const model::RaImage& ra = loaded->day->RaceRA(loaded->race);
    const std::string raceKey(ra.Field(head::kRaceKey));
    auto history = store::ReadOddsHistory(loaded->programFolder(), ra.Field(head::kRaceDate));
    if (!history) return Fail(history.error());
    if (Status s = ReportProblems(*loaded, history->problems); !s) return Fail(s.error());
    const std::vector<store::OddsSnapshot> snapshots = history->Race(raceKey);
    if (json) {
        PrintJson(app::RaceListText(loaded->outcome, loaded->race), raceKey, snapshots);
    } else {
        PrintTsv(snapshots);
    }
    return 0;
}

const CommandRegistration kRegistration({
    "odds-history",
    "[--home DIR] --day DATE --race RACE [--format tsv|json] [--strict]",
    "print the stored win/place odds snapshots of a race (オッズ推移), one line per runner per "
    "snapshot",
    RunOddsHistory,
});

}  // namespace
}  // namespace quindle::cli
