#pragma once
// The schema of the database export, in one place: the tables, their keys
// and indexes, and the statements that fill them (doc/database.md describes
// each column). Every row of a day hangs from its export_days row through
// foreign keys with ON DELETE CASCADE, so deleting that row removes the day
// whole; the masters (horses, jockeys, trainers) are shared by the days and
// only ever updated.

#include <string_view>

namespace quindle::exports {

// PRAGMA user_version of a file this program made; another value is a file
// of another layout, which the export refuses to touch.
inline constexpr int kDatabaseSchemaVersion = 1;

// CREATE TABLE / CREATE INDEX statements, each IF NOT EXISTS.
std::string_view DatabaseSchemaSql();

// Statements with numbered parameters, in the column order of the tables.
namespace database_sql {
// ?1 day, ?2 fingerprint, ?3 races, ?4 runners
inline constexpr std::string_view kInsertDay =
    "INSERT INTO export_days(day, fingerprint, races, runners) VALUES (?1, ?2, ?3, ?4)";
inline constexpr std::string_view kDeleteDay = "DELETE FROM export_days WHERE day = ?1";
inline constexpr std::string_view kSelectDays = "SELECT day, fingerprint FROM export_days";
inline constexpr std::string_view kUpsertHorse =
    "INSERT INTO horses(pedigree, name, sex) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(pedigree) DO UPDATE SET name = excluded.name, sex = excluded.sex";
inline constexpr std::string_view kUpsertJockey =
    "INSERT INTO jockeys(code, name) VALUES (?1, ?2) "
    "ON CONFLICT(code) DO UPDATE SET name = excluded.name";
inline constexpr std::string_view kUpsertTrainer =
    "INSERT INTO trainers(code, name) VALUES (?1, ?2) "
    "ON CONFLICT(code) DO UPDATE SET name = excluded.name";
inline constexpr std::string_view kInsertRace =
    "INSERT INTO races(race_key, day, venue_code, venue, meeting, day_of_meeting, race_number, "
    "race_name, grade, class_level, post_time, distance, track, entered, starters) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)";
inline constexpr std::string_view kInsertRunner =
    "INSERT INTO runners(race_key, horse_number, bracket, pedigree, horse_name, sex, age, "
    "jockey_code, jockey, trainer_code, trainer, carried_weight, past_runs, pattern, "
    "prev_jockey_code, prev_jockey, get, give, class_move, win_mark, place_mark) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, "
    "?19, ?20, ?21)";
inline constexpr std::string_view kInsertOdds =
    "INSERT INTO odds(race_key, horse_number, win_odds, win_rank, place_low, place_high, "
    "place_rank) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
inline constexpr std::string_view kInsertResult =
    "INSERT INTO results(race_key, horse_number, finish, time, popularity, win_odds) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
inline constexpr std::string_view kInsertPayout =
    "INSERT INTO payouts(race_key, bet_type, combination, popularity, payout) "
    "VALUES (?1, ?2, ?3, ?4, ?5)";
}  // namespace database_sql

}  // namespace quindle::exports
