#pragma once
// The database export: the race days of the program folder written into a
// SQLite file (core/exports/database_schema.h), incrementally. Each day is
// recorded with a fingerprint of what its rows come from (the day's own
// files and the jockey table that sets the marks); a day whose fingerprint is
// unchanged is not loaded again, and a changed or new day is loaded as the
// card loads it and replaced in one transaction.

#include <filesystem>
#include <string>
#include <vector>

#include "app/session.h"
#include "core/util/progress.h"
#include "core/util/result.h"

namespace quindle::app {

struct DatabaseExportOptions {
    std::filesystem::path out;
    int from = 0;       // yyyymmdd, included
    int to = 99999999;  // yyyymmdd, included
};

struct DatabaseExportReport {
    int written = 0;      // days loaded and written
    int unchanged = 0;    // days whose fingerprint matched
    long long races = 0;  // rows of the days written
    long long runners = 0;
    // Days that could not be loaded (left as they were in the file) and the
    // damaged records the loads worked around; UTF-8.
    std::vector<std::string> problems;
};

// The fingerprint of the day `dateText` ("2025年01月05日"): name, size and
// modification time of each of the day's files under Data/, its popularity
// file under CSV/ and the program folder's jockey table, with the layout
// version of the database. Equal fingerprints mean the day's rows would be
// the same.
std::string DayFingerprint(const std::filesystem::path& programFolder, const std::string& dateText);

// The days of `options`' period in the session's program folder written into
// `options.out`. Progress (one step per day) on `progress`, which may cancel
// between days; the days written so far stay.
Result<DatabaseExportReport> ExportDatabase(Session& session, const DatabaseExportOptions& options,
                                            ProgressSink& progress);

inline constexpr const char* kExportCancelled = "データベースへの書き出しを中止しました。";

}  // namespace quindle::app
