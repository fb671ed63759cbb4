#pragma once
// The odds history of a race day: every win/place odds announcement the
// program has seen, kept in OddsHistory/<yyyymmdd>.qoh under the program
// folder, one snapshot per line, so that the movement of a race's odds can be
// shown after the day files were overwritten by the next retrieval.
//
// The file only grows: a batch of snapshots is appended in one write and made
// durable before the writer returns. Each line carries its own length and
// CRC-32, "QOH1 <payload length, 8 hex> <crc32, 8 hex> <payload>", so that a
// reader tells a line a crash cut short (the last line: no line end, or not
// whole) from one damaged later (one with sound lines after it). The payload is ASCII:
// "<race key> <hhmm> <horse>:<win>:<rank>:<place low>:<place high> ...", odds
// in tenths, -1 for a runner without odds, rank 0 for none.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.h"

namespace quindle::store {

// Odds of a runner without any (withdrawn, scratched), in tenths.
inline constexpr int kNoOddsTenths = -1;

struct RunnerOdds {
    int horse = 0;  // 1..28
    int winTenths = kNoOddsTenths;
    int winRank = 0;  // 0: none
    int placeLowTenths = kNoOddsTenths;
    int placeHighTenths = kNoOddsTenths;

    bool operator==(const RunnerOdds&) const = default;
};

struct OddsSnapshot {
    std::string raceKey;  // 16 digits (開催年月日 to レース番号)
    std::string time;     // "hhmm" of the announcement on the race day
    std::vector<RunnerOdds> runners;

    bool operator==(const OddsSnapshot&) const = default;
};

// OddsHistory/<yyyymmdd>.qoh under `programFolder`.
std::filesystem::path OddsHistoryPath(const std::filesystem::path& programFolder,
                                      std::string_view yyyymmdd);

// The stored line of `snapshot`, without its line end.
std::string OddsHistoryLine(const OddsSnapshot& snapshot);

// The snapshot of a stored line, or why the line is not one (UTF-8).
Result<OddsSnapshot> ParseOddsHistoryLine(std::string_view line);

// Appends the snapshots of day `yyyymmdd` whose race and time the file does
// not hold yet, in one write made durable before the return. A last line cut
// short by a writer that died (torn or damaged) is cut off first, so the new lines start on a
// line of their own. The folder is created when missing.
Status AppendOddsSnapshots(const std::filesystem::path& programFolder, std::string_view yyyymmdd,
                           const std::vector<OddsSnapshot>& snapshots);

struct OddsHistory {
    // In the order they were stored; of two with one race and time, the first.
    std::vector<OddsSnapshot> snapshots;
    // "<file>: <n>行目: <reason>" of each damaged line with sound lines after
    // it (UTF-8); the line is left out.
    std::vector<std::string> problems;
    // The last line is torn or damaged (a write cut short); it is left out.
    bool tornTail = false;

    // The snapshots of race `raceKey`, by time.
    std::vector<OddsSnapshot> Race(std::string_view raceKey) const;
};

// The odds history of day `yyyymmdd`; empty when there is no file. An error
// only when the file is there but cannot be read.
Result<OddsHistory> ReadOddsHistory(const std::filesystem::path& programFolder,
                                    std::string_view yyyymmdd);

}  // namespace quindle::store
