#pragma once
// The rows a loaded race day gives the database export: its races, each
// runner with the judgement as the card shows it (pattern, previous jockey,
// Get/Give, class move, marks), the odds the day holds, the result, the
// payouts, and the horses, jockeys and trainers it names. Texts are UTF-8
// with the records' trailing blanks removed; an empty text is stored as NULL.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/model/race_day.h"

namespace quindle::exports {

struct DatabaseRace {
    std::string raceKey;  // 16 digits: year, month-day, venue, meeting, day, race
    std::string venueCode;
    std::string venue;  // "中山"
    int meeting = 0;
    int dayOfMeeting = 0;
    int raceNumber = 0;
    std::string raceName;
    std::string grade;     // グレードコード as stored; empty for none
    int classLevel = 0;    // the level the class move compares (0-9)
    std::string postTime;  // "hh:mm"; empty without one
    int distance = 0;
    std::string track;  // "芝 右回り"
    int entered = 0;
    int starters = 0;
};

struct DatabaseRunner {
    std::string raceKey;
    int horseNumber = 0;
    int bracket = 0;
    std::string pedigree;
    std::string horseName;
    std::string sex;  // "牡", "牝", "ｾﾝ"
    int age = 0;
    std::string jockeyCode;
    std::string jockey;  // 騎手名略称
    std::string trainerCode;
    std::string trainer;
    int carriedWeightTenths = 0;
    // The judgement.
    int pastRuns = 0;
    std::string pattern;  // "テン乗り", "連続騎乗", "乗り戻り"; empty for none
    std::string prevJockeyCode;
    std::string prevJockey;
    bool get = false;
    bool give = false;
    std::string classMove;  // "同格", "昇級", "降級"; empty when unknown
    std::string winMark;    // "◎", "☆"; empty for none
    std::string placeMark;
    // The odds the day holds (the last retrieval or the final odds).
    double winOdds = 0.0;
    int winRank = 0;
    double placeOddsLow = 0.0;
    double placeOddsHigh = 0.0;
    int placeRank = 0;
    // The result.
    int finish = 0;    // 0 without one (scratched, excluded, not yet run)
    std::string time;  // "1:34.5"; empty without one
    int popularity = 0;
    int finalOddsTenths = 0;
};

struct DatabasePayout {
    std::string raceKey;
    std::string betType;      // "単勝", …, "３連単"
    std::string combination;  // "7", "3-7", "1-3-7"
    int popularity = 0;
    std::int64_t payout = 0;  // yen per 100-yen ticket
};

struct DatabasePerson {
    std::string code;
    std::string name;
};

struct DatabaseHorse {
    std::string pedigree;
    std::string name;
    std::string sex;
};

struct DatabaseDayRows {
    std::vector<DatabaseRace> races;
    std::vector<DatabaseRunner> runners;
    std::vector<DatabasePayout> payouts;
    // Each code once, as the day's SE records name it.
    std::vector<DatabaseHorse> horses;
    std::vector<DatabasePerson> jockeys;
    std::vector<DatabasePerson> trainers;
};

// The rows of the races `races` (race indexes) of a loaded day: the runner
// slots of each race as the card shows them (its 登録頭数); a slot without a
// horse number is left out.
DatabaseDayRows DatabaseRowsOf(const model::RaceDay& day, std::span<const int> races);

}  // namespace quindle::exports
