#pragma once
// What goes into the odds history of a race day (store/files/odds_history_file.h):
// the snapshot an O1 record gives, and the snapshots of the races whose odds
// a retrieval has just imported.

#include <filesystem>
#include <optional>
#include <vector>

#include "core/model/race_day.h"
#include "core/model/record_image.h"
#include "core/store/files/odds_history_file.h"
#include "core/util/result.h"

namespace quindle::load {

// The snapshot of the win and place odds of `o1` for the race `ra`: its
// announcement time, or for the final odds (no announcement time) the race's
// post time. Nothing when `o1` holds no odds of that race, or odds announced
// on another day (the eve's odds say nothing of the race day's movement).
std::optional<store::OddsSnapshot> SnapshotOfOdds(const model::O1Image& o1,
                                                  const model::RaImage& ra);

// Stores the snapshots of the held odds (RaceO1) of the races `races` of
// `day` in the program folder's odds history, in one write per race day.
Status RecordOddsHistory(const std::filesystem::path& programFolder, const model::RaceDay& day,
                         const std::vector<int>& races);

}  // namespace quindle::load
