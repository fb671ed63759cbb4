#include "app/database_export.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "app/database_writer.h"
#include "app/sqlite_file.h"
#include "core/util/temp_folder.h"
#include "core/util/utf8_path.h"

namespace quindle::app {
namespace {

namespace fs = std::filesystem;
using exports::DatabaseDayRows;
using quindle::testing::TempFolder;
using quindle::testing::WriteBytes;

#if defined(QUINDLE_HAVE_SQLITE)

// A day of one race with the given runners (horse numbers), each with its own
// horse, and one jockey and trainer shared by all.
DatabaseDayRows DayOf(const std::string& ymd, std::initializer_list<int> horses) {
    DatabaseDayRows rows;
    const std::string key = ymd + "06010111";
    exports::DatabaseRace race;
    race.raceKey = key;
    race.venueCode = "06";
    race.raceNumber = 11;
    rows.races.push_back(race);
    rows.jockeys.push_back({"01155", "騎手"});
    rows.trainers.push_back({"01001", "調教師"});
    for (int number : horses) {
        const std::string pedigree = "20210000" + std::to_string(10 + number);
        rows.horses.push_back({pedigree, "馬" + std::to_string(number), "牡"});
        exports::DatabaseRunner runner;
        runner.raceKey = key;
        runner.horseNumber = number;
        runner.pedigree = pedigree;
        runner.jockeyCode = "01155";
        runner.trainerCode = "01001";
        runner.pattern = "テン乗り";
        runner.winMark = "◎";
        runner.finish = number;
        rows.runners.push_back(runner);
    }
    rows.payouts.push_back({key, "単勝", "1", 1, 250});
    return rows;
}

std::string Count(SqliteFile& file, const std::string& sql) {
    auto value = file.QueryText(sql);
    EXPECT_TRUE(value) << value.error();
    return value && *value ? **value : "";
}

// A day written again replaces all of its rows; a write that fails half-way
// (a runner listed twice breaks the key) leaves the day as it was, its
// fingerprint included, and the other days untouched.
TEST(DatabaseWriterTest, ADayIsReplacedWholeOrNotAtAll) {
    TempFolder temp;
    const fs::path path = temp.path() / "q.sqlite";
    {
        auto writer = DatabaseWriter::Open(path);
        ASSERT_TRUE(writer) << writer.error();
        ASSERT_TRUE(writer->WriteDay("2025-01-05", "a", DayOf("20250105", {1, 2, 3})));
        ASSERT_TRUE(writer->WriteDay("2025-01-06", "b", DayOf("20250106", {1, 2})));
        ASSERT_TRUE(writer->WriteDay("2025-01-05", "c", DayOf("20250105", {4})));

        Status broken = writer->WriteDay("2025-01-06", "d", DayOf("20250106", {5, 5}));
        EXPECT_FALSE(broken);
        EXPECT_NE(broken.error().find("UNIQUE"), std::string::npos) << broken.error();

        auto prints = writer->Fingerprints();
        ASSERT_TRUE(prints) << prints.error();
        EXPECT_EQ(*prints,
                  (std::map<std::string, std::string>{{"2025-01-05", "c"}, {"2025-01-06", "b"}}));
        ASSERT_TRUE(writer->Close());
    }
    auto file = SqliteFile::Open(path);
    ASSERT_TRUE(file) << file.error();
    const std::pair<std::string, std::string> counts[] = {
        {"SELECT group_concat(horse_number) FROM runners WHERE race_key LIKE '20250105%'", "4"},
        {"SELECT group_concat(horse_number) FROM runners WHERE race_key LIKE '20250106%'", "1,2"},
        {"SELECT count(*) FROM results", "3"},
        {"SELECT count(*) FROM odds", "3"},
        {"SELECT count(*) FROM payouts", "2"},
        {"SELECT count(*) FROM races", "2"},
        // The masters outlive the days that named them.
        {"SELECT count(*) FROM horses", "4"},
        {"SELECT pattern || win_mark FROM runners WHERE horse_number = 4", "テン乗り◎"},
        {"PRAGMA integrity_check", "ok"},
        {"PRAGMA journal_mode", "delete"},
    };
    for (const auto& [sql, expected] : counts) EXPECT_EQ(Count(*file, sql), expected) << sql;
    EXPECT_TRUE(Count(*file, "PRAGMA foreign_key_check").empty());
}

// A file of another program or of another layout is refused untouched; a
// file this program made opens again with its days.
TEST(DatabaseWriterTest, RefusesFilesItDidNotMake) {
    TempFolder temp;
    const fs::path other = temp.path() / "other.sqlite";
    const fs::path newer = temp.path() / "newer.sqlite";
    const fs::path ours = temp.path() / "ours.sqlite";
    {
        auto file = SqliteFile::Open(other);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->Execute("CREATE TABLE notes(text TEXT)"));
        auto later = SqliteFile::Open(newer);
        ASSERT_TRUE(later);
        ASSERT_TRUE(later->Execute("PRAGMA user_version = 99"));
        auto writer = DatabaseWriter::Open(ours);
        ASSERT_TRUE(writer);
        ASSERT_TRUE(writer->WriteDay("2025-01-05", "a", DayOf("20250105", {1})));
        ASSERT_TRUE(writer->Close());
    }
    EXPECT_FALSE(DatabaseWriter::Open(other));
    EXPECT_FALSE(DatabaseWriter::Open(newer));
    auto file = SqliteFile::Open(other);
    ASSERT_TRUE(file);
    EXPECT_EQ(Count(*file, "SELECT count(*) FROM sqlite_schema"), "1");

    auto again = DatabaseWriter::Open(ours);
    ASSERT_TRUE(again) << again.error();
    auto prints = again->Fingerprints();
    ASSERT_TRUE(prints);
    EXPECT_EQ(prints->size(), 1u);
}

#endif  // QUINDLE_HAVE_SQLITE

// The fingerprint follows the day's own files (each venue's included), its
// popularity file and the jockey table, and nothing of other days.
TEST(DayFingerprintTest, FollowsTheDaysFilesAndTheJockeyTable) {
    TempFolder temp;
    const fs::path home = temp.path();
    fs::create_directories(home / "Data");
    fs::create_directories(home / "CSV");
    const std::string day = "2025年01月05日";
    WriteBytes(PathBelow(home / "Data", day + ".jvRA"), "ra");
    WriteBytes(PathBelow(home / "Data", day + "06.jvSEr"), "se");
    WriteBytes(PathBelow(home / "Data", "2025年01月06日.jvRA"), "other day");

    std::string print = DayFingerprint(home, day);
    const auto changed = [&](const char* what) {
        const std::string now = DayFingerprint(home, day);
        EXPECT_NE(now, print) << what;
        print = now;
    };
    EXPECT_EQ(DayFingerprint(home, day), print);

    WriteBytes(PathBelow(home / "Data", day + "06.jvSEr"), "se longer");
    changed("a venue's SE file grew");
    fs::last_write_time(
        PathBelow(home / "Data", day + ".jvRA"),
        fs::last_write_time(PathBelow(home / "Data", day + ".jvRA")) - std::chrono::hours(1));
    changed("the RA file was written again");
    WriteBytes(PathBelow(home / "Data", day + "05.jvSEr"), "se");
    changed("a venue was added");
    WriteBytes(home / "CSV" / "GYN20250105.CSV", "popularity");
    changed("the popularity file appeared");
    WriteBytes(home / "jockdata.kcsv", "table");
    changed("a jockey table appeared");

    WriteBytes(PathBelow(home / "Data", "2025年01月06日.jvRA"), "the other day, longer");
    EXPECT_EQ(DayFingerprint(home, day), print);
}

}  // namespace
}  // namespace quindle::app
