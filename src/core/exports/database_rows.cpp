#include "core/exports/database_rows.h"

#include <set>
#include <string_view>

#include "core/analysis/bet_stats.h"
#include "core/analysis/race_card.h"
#include "core/analysis/riding_pattern.h"
#include "core/model/payout_display.h"
#include "core/store/codes/small_tables.h"
#include "core/store/codes/venue.h"
#include "core/store/record_layout.h"
#include "core/text/cp932.h"
#include "core/text/fields.h"

namespace quindle::exports {
namespace {

namespace layout = store::layout;
namespace head = layout::head;
namespace ra = layout::ra;
namespace se = layout::se;

constexpr int kVenueTwoCharacters = 2;

// A record's text as the database keeps it: UTF-8, without the blanks
// (half- and full-width) that pad it.
std::string Utf8(std::string_view cp932) {
    const std::string utf8 = text::ToUtf8(text::TrimBlanks(cp932));
    constexpr std::string_view kFullWidthBlank = "　";
    std::string_view trimmed = utf8;
    while (trimmed.starts_with(kFullWidthBlank)) trimmed.remove_prefix(kFullWidthBlank.size());
    while (trimmed.ends_with(kFullWidthBlank)) trimmed.remove_suffix(kFullWidthBlank.size());
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
    return std::string(trimmed);
}

// "hh:mm" of a 発走時刻 "hhmm"; empty when it is not four digits.
std::string PostTimeText(std::string_view hhmm) {
    if (hhmm.size() != 4 || !text::AllDigits(hhmm) || hhmm == "0000") return {};
    return std::string(hhmm.substr(0, 2)) + ":" + std::string(hhmm.substr(2));
}

// "1:34.5" of a 走破タイム "1345"; empty for a blank, zero or 9999 time.
std::string RunTimeText(std::string_view mssT) {
    if (mssT.size() != 4 || !text::AllDigits(mssT) || mssT == "0000" || mssT == "9999") return {};
    return std::string(mssT.substr(0, 1)) + ":" + std::string(mssT.substr(1, 2)) + "." +
           std::string(mssT.substr(3));
}

// A payout key without the padding blanks: " 3- 7" gives "3-7".
std::string CombinationText(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c != ' ') out += c;
    }
    return out;
}

DatabaseRace RaceRow(const model::RaImage& image) {
    DatabaseRace race;
    race.raceKey = std::string(image.Field(head::kRaceKey));
    race.venueCode = std::string(image.Field(head::kVenue));
    race.venue = Utf8(store::VenueName(race.venueCode, kVenueTwoCharacters));
    race.meeting = image.Int32(head::kMeeting);
    race.dayOfMeeting = image.Int32(head::kDayOfMeeting);
    race.raceNumber = image.Int32(head::kRaceNumber);
    race.raceName = Utf8(image.Field(ra::kRaceName));
    race.grade = std::string(text::TrimBlanks(image.Field(ra::kGrade)));
    race.classLevel = analysis::RaceClassLevel(image);
    race.postTime = PostTimeText(image.Field(ra::kPostTime));
    race.distance = image.Int32(ra::kDistance);
    race.track = Utf8(store::TrackName(image.Field(ra::kTrack)));
    race.entered = image.Int32(ra::kEntered);
    race.starters = image.Int32(ra::kStarters);
    return race;
}

DatabaseRunner RunnerRow(const model::RaceDay& day, int race, int slot) {
    const model::SeImage& image = day.RunnerSE(race, slot);
    const model::TOutData& out = day.OutData(race);
    const auto s = static_cast<size_t>(slot);
    DatabaseRunner r;
    r.raceKey = std::string(day.RaceRA(race).Field(head::kRaceKey));
    r.horseNumber = image.Int32(se::kHorseNumber);
    r.bracket = image.Int32(se::kBracket);
    r.pedigree = std::string(text::TrimBlanks(image.Field(se::kPedigree)));
    r.horseName = Utf8(image.Field(se::kHorseName));
    r.sex = Utf8(store::SexName(image.Field(se::kSex)));
    r.age = image.Int32(se::kAge);
    r.jockeyCode = std::string(text::TrimBlanks(image.Field(se::kJockeyCode)));
    r.jockey = Utf8(image.Field(se::kJockeyShort));
    r.trainerCode = std::string(text::TrimBlanks(image.Field(se::kTrainerCode)));
    r.trainer = Utf8(image.Field(se::kTrainerShort));
    r.carriedWeightTenths = image.Int32(se::kCarriedWeight);

    r.pastRuns = out.PastRunCount[s];
    r.pattern = Utf8(analysis::PatternText(out, slot));
    r.prevJockeyCode = std::string(text::TrimBlanks(out.PrevJockeyCode[s].View()));
    r.prevJockey = Utf8(out.PrevJockeyName[s].View());
    r.get = out.GetMark[s] != 0;
    r.give = out.GiveMark[s] != 0;
    if (out.ClassMove[s] != model::kClassUnknown) {
        r.classMove = analysis::ClassMoveGroup(out.ClassMove[s]);
    }
    r.winMark = Utf8(analysis::MarkText(out.WinRecommend[s]));
    r.placeMark = Utf8(analysis::MarkText(out.PlaceRecommend[s]));

    r.winOdds = out.WinOdds[s];
    r.winRank = out.WinPopRank[s];
    r.placeOddsLow = out.PlaceOddsLow[s];
    r.placeOddsHigh = out.PlaceOddsHigh[s];
    r.placeRank = out.PlacePopRank[s];

    r.finish = image.Int32(se::kFinish);
    r.time = RunTimeText(image.Field(se::kTime));
    r.popularity = image.Int32(se::kWinPopularity);
    r.finalOddsTenths = image.Int32(se::kWinOdds);
    return r;
}

void AddPayouts(const model::RaceDay& day, int race, const std::string& raceKey,
                std::vector<DatabasePayout>& payouts) {
    for (const model::PayoutSlotText& slot : model::PayoutSlotTexts(day.Payouts(race))) {
        if (!slot.filled) continue;
        payouts.push_back({raceKey, model::BetTypeName(slot.type), CombinationText(slot.key),
                           static_cast<int>(text::ReadInt(slot.popularity)), slot.amount});
    }
}

}  // namespace

DatabaseDayRows DatabaseRowsOf(const model::RaceDay& day, std::span<const int> races) {
    DatabaseDayRows rows;
    std::set<std::string> horses, jockeys, trainers;
    for (const int race : races) {
        const model::RaImage& image = day.RaceRA(race);
        rows.races.push_back(RaceRow(image));
        const std::string& raceKey = rows.races.back().raceKey;
        const int slots = analysis::EnteredSlots(image);
        for (int slot = 0; slot < slots; ++slot) {
            DatabaseRunner runner = RunnerRow(day, race, slot);
            if (runner.horseNumber == 0 || runner.pedigree.empty()) continue;
            if (horses.insert(runner.pedigree).second) {
                rows.horses.push_back({runner.pedigree, runner.horseName, runner.sex});
            }
            if (!runner.jockeyCode.empty() && jockeys.insert(runner.jockeyCode).second) {
                rows.jockeys.push_back({runner.jockeyCode, runner.jockey});
            }
            if (!runner.trainerCode.empty() && trainers.insert(runner.trainerCode).second) {
                rows.trainers.push_back({runner.trainerCode, runner.trainer});
            }
            rows.runners.push_back(std::move(runner));
        }
        AddPayouts(day, race, raceKey, rows.payouts);
    }
    return rows;
}

}  // namespace quindle::exports
