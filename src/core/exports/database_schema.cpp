#include "core/exports/database_schema.h"

#include <string>

namespace quindle::exports {
namespace {

// The end of the tables that hold one row per runner: the runner's key,
// through which the row goes when its runner does.
constexpr std::string_view kRunnerRowKey = R"sql(    PRIMARY KEY (race_key, horse_number),
    FOREIGN KEY (race_key, horse_number) REFERENCES runners(race_key, horse_number)
        ON DELETE CASCADE
) WITHOUT ROWID;
)sql";

}  // namespace

std::string_view DatabaseSchemaSql() {
    // Race keys are the 16 digits of JV-Data (year, month-day, venue,
    // meeting, day, race), so they sort by date and join with the records.
    // The runner's result and odds are tables of their own, one row per
    // runner, so a query about results reads no judgement and the other way
    // round. Tables with a key keep their rows in it (WITHOUT ROWID): one
    // tree to write per row instead of a table and its key's index.
    static const std::string schema = R"sql(
CREATE TABLE IF NOT EXISTS export_days (
    day         TEXT PRIMARY KEY,  -- yyyy-mm-dd
    fingerprint TEXT NOT NULL,     -- of the day's files and the jockey table
    races       INTEGER NOT NULL,
    runners     INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS horses (
    pedigree TEXT PRIMARY KEY,
    name     TEXT NOT NULL,
    sex      TEXT
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS jockeys (
    code TEXT PRIMARY KEY,
    name TEXT NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS trainers (
    code TEXT PRIMARY KEY,
    name TEXT NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS races (
    race_key       TEXT PRIMARY KEY,
    day            TEXT NOT NULL REFERENCES export_days(day) ON DELETE CASCADE,
    venue_code     TEXT NOT NULL,
    venue          TEXT,
    meeting        INTEGER,
    day_of_meeting INTEGER,
    race_number    INTEGER NOT NULL,
    race_name      TEXT,
    grade          TEXT,
    class_level    INTEGER,
    post_time      TEXT,
    distance       INTEGER,
    track          TEXT,
    entered        INTEGER,
    starters       INTEGER
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS races_day ON races(day);
CREATE TABLE IF NOT EXISTS runners (
    race_key         TEXT NOT NULL REFERENCES races(race_key) ON DELETE CASCADE,
    horse_number     INTEGER NOT NULL,
    bracket          INTEGER,
    pedigree         TEXT NOT NULL REFERENCES horses(pedigree),
    horse_name       TEXT,
    sex              TEXT,
    age              INTEGER,
    jockey_code      TEXT REFERENCES jockeys(code),
    jockey           TEXT,
    trainer_code     TEXT REFERENCES trainers(code),
    trainer          TEXT,
    carried_weight   REAL,
    past_runs        INTEGER NOT NULL,
    pattern          TEXT,
    prev_jockey_code TEXT,
    prev_jockey      TEXT,
    get              INTEGER NOT NULL,
    give             INTEGER NOT NULL,
    class_move       TEXT,
    win_mark         TEXT,
    place_mark       TEXT,
    PRIMARY KEY (race_key, horse_number)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS runners_pedigree ON runners(pedigree);
CREATE INDEX IF NOT EXISTS runners_jockey ON runners(jockey_code);
CREATE INDEX IF NOT EXISTS runners_trainer ON runners(trainer_code);
CREATE TABLE IF NOT EXISTS odds (
    race_key     TEXT NOT NULL,
    horse_number INTEGER NOT NULL,
    win_odds     REAL,
    win_rank     INTEGER,
    place_low    REAL,
    place_high   REAL,
    place_rank   INTEGER,
)sql" + std::string(kRunnerRowKey) + R"sql(
CREATE TABLE IF NOT EXISTS results (
    race_key     TEXT NOT NULL,
    horse_number INTEGER NOT NULL,
    finish       INTEGER,
    time         TEXT,
    popularity   INTEGER,
    win_odds     REAL,
)sql" + std::string(kRunnerRowKey) + R"sql(
CREATE TABLE IF NOT EXISTS payouts (
    race_key    TEXT NOT NULL REFERENCES races(race_key) ON DELETE CASCADE,
    bet_type    TEXT NOT NULL,
    combination TEXT NOT NULL,
    popularity  INTEGER,
    payout      INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS payouts_race ON payouts(race_key, bet_type);
)sql";
    return schema;
}

}  // namespace quindle::exports
