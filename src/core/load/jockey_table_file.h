#pragma once
// Reading the jockey recommendation table file of the program folder.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/jockey_recommend_table.h"
#include "core/util/result.h"

namespace quindle::load {

// Loads "jockdata.kcsv" of `programFolder` (found in any letter case). A
// missing file gives an empty table; a file that exists but cannot be read is
// an error. The lines no lookup can use go to `problems` (UTF-8, "<file>:
// <n>行目: <why>").
Result<analysis::JockeyRecommendTable> LoadJockeyRecommendTable(
    const std::filesystem::path& programFolder, std::vector<std::string>& problems);

// The name the table before an installed one keeps beside it.
inline constexpr std::string_view kJockeyTableBackupSuffix = ".bak";

// Makes `bytes` the table of `programFolder`: the table there (in whatever
// letter case it is named) is copied to "<name>.bak" first, then the new one
// is written beside it under a temporary name and renamed over it, so that a
// reader finds the old table or the new one, never a part of one. Returns the
// path the table was installed as.
Result<std::filesystem::path> InstallJockeyTable(const std::filesystem::path& programFolder,
                                                 std::string_view bytes);

// The table of `bytes`, the contents of `file` (named in the messages that go
// to `problems`).
analysis::JockeyRecommendTable JockeyTableFromBytes(std::string_view bytes,
                                                    const std::filesystem::path& file,
                                                    std::vector<std::string>& problems);

}  // namespace quindle::load
