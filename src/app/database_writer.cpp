#include "app/database_writer.h"

#include <string>
#include <string_view>

#include "core/exports/database_schema.h"

namespace quindle::app {
namespace {

namespace sql = exports::database_sql;

// The tables of the file; a file without any is new.
constexpr std::string_view kCountTables =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'";

Status CheckOrMakeSchema(SqliteFile& file) {
    auto version = file.QueryText("PRAGMA user_version");
    if (!version) return Error{version.error()};
    const int found = version->has_value() ? std::stoi(**version) : 0;
    if (found == exports::kDatabaseSchemaVersion) return Status::Ok();
    if (found != 0) {
        return Error{"このデータベースは別の版の形式です (user_version " + std::to_string(found) +
                     ")。別のファイルを指定してください。"};
    }
    auto tables = file.QueryText(kCountTables);
    if (!tables) return Error{tables.error()};
    if (tables->value_or("0") != "0") {
        return Error{"このファイルは Quindle の書き出したデータベースではありません。"};
    }
    auto transaction = SqliteTransaction::Begin(file);
    if (!transaction) return Error{transaction.error()};
    if (Status s = file.Execute(exports::DatabaseSchemaSql()); !s) return s;
    const std::string setVersion =
        "PRAGMA user_version = " + std::to_string(exports::kDatabaseSchemaVersion);
    if (Status s = file.Execute(setVersion); !s) return s;
    return transaction->Commit();
}

}  // namespace

struct DatabaseWriter::Statements {
    SqliteStatement insertDay, deleteDay, horse, jockey, trainer, race, runner, odds, result,
        payout;
};

DatabaseWriter::DatabaseWriter(SqliteFile file, std::unique_ptr<Statements> statements)
    : file_(std::move(file)), statements_(std::move(statements)) {}
DatabaseWriter::~DatabaseWriter() = default;
DatabaseWriter::DatabaseWriter(DatabaseWriter&&) noexcept = default;
DatabaseWriter& DatabaseWriter::operator=(DatabaseWriter&&) noexcept = default;

Result<DatabaseWriter> DatabaseWriter::Open(const std::filesystem::path& path) {
    auto file = SqliteFile::Open(path);
    if (!file) return Error{file.error()};
    // The layout is checked first, so a file that is not ours stays as it
    // was. With the write-ahead log a commit is durable against a killed process
    // as soon as it returns, and against a power cut once the log is synced
    // at a checkpoint: a day may then be missing, never torn, and the next
    // run writes it again. Syncing at every commit (FULL) would cost a disk
    // flush per day for no gain in what the file can hold.
    if (Status s = CheckOrMakeSchema(*file); !s) return Error{s.error()};
    // The indexes by horse, jockey and trainer take rows in no order; a
    // larger page cache (64 MB) keeps their pages in memory between days.
    if (Status s = file->Execute(
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA cache_size = -65536");
        !s) {
        return Error{s.error()};
    }
    auto statements = std::make_unique<Statements>();
    const std::pair<SqliteStatement*, std::string_view> texts[] = {
        {&statements->insertDay, sql::kInsertDay},   {&statements->deleteDay, sql::kDeleteDay},
        {&statements->horse, sql::kUpsertHorse},     {&statements->jockey, sql::kUpsertJockey},
        {&statements->trainer, sql::kUpsertTrainer}, {&statements->race, sql::kInsertRace},
        {&statements->runner, sql::kInsertRunner},   {&statements->odds, sql::kInsertOdds},
        {&statements->result, sql::kInsertResult},   {&statements->payout, sql::kInsertPayout},
    };
    for (const auto& [statement, text] : texts) {
        auto prepared = file->Prepare(text);
        if (!prepared) return Error{prepared.error()};
        *statement = std::move(*prepared);
    }
    return DatabaseWriter(std::move(*file), std::move(statements));
}

Result<std::map<std::string, std::string>> DatabaseWriter::Fingerprints() {
    auto select = file_.Prepare(sql::kSelectDays);
    if (!select) return Error{select.error()};
    std::map<std::string, std::string> days;
    for (;;) {
        auto row = select->Step();
        if (!row) return Error{row.error()};
        if (!*row) break;
        days[select->Text(0)] = select->Text(1);
    }
    return days;
}

Status DatabaseWriter::WriteDay(const std::string& day, const std::string& fingerprint,
                                const exports::DatabaseDayRows& rows) {
    auto transaction = SqliteTransaction::Begin(file_);
    if (!transaction) return Error{transaction.error()};
    Statements& s = *statements_;
    if (Status st = s.deleteDay.Run({day}); !st) return st;
    const auto count = [](const auto& list) { return static_cast<std::int64_t>(list.size()); };
    if (Status st = s.insertDay.Run({day, fingerprint, count(rows.races), count(rows.runners)});
        !st) {
        return st;
    }
    for (const exports::DatabaseHorse& h : rows.horses) {
        if (Status st = s.horse.Run({h.pedigree, h.name, TextOrNull(h.sex)}); !st) return st;
    }
    for (const exports::DatabasePerson& p : rows.jockeys) {
        if (Status st = s.jockey.Run({p.code, p.name}); !st) return st;
    }
    for (const exports::DatabasePerson& p : rows.trainers) {
        if (Status st = s.trainer.Run({p.code, p.name}); !st) return st;
    }
    for (const exports::DatabaseRace& r : rows.races) {
        const Status st =
            s.race.Run({r.raceKey, day, r.venueCode, TextOrNull(r.venue), std::int64_t{r.meeting},
                        std::int64_t{r.dayOfMeeting}, std::int64_t{r.raceNumber},
                        TextOrNull(r.raceName), TextOrNull(r.grade), std::int64_t{r.classLevel},
                        TextOrNull(r.postTime), IntOrNull(r.distance), TextOrNull(r.track),
                        std::int64_t{r.entered}, std::int64_t{r.starters}});
        if (!st) return st;
    }
    for (const exports::DatabaseRunner& r : rows.runners) {
        if (Status st = WriteRunner(r); !st) return st;
    }
    for (const exports::DatabasePayout& p : rows.payouts) {
        const Status st =
            s.payout.Run({p.raceKey, p.betType, p.combination, IntOrNull(p.popularity), p.payout});
        if (!st) return st;
    }
    return transaction->Commit();
}

Status DatabaseWriter::WriteRunner(const exports::DatabaseRunner& r) {
    Statements& s = *statements_;
    const std::int64_t number = r.horseNumber;
    Status st = s.runner.Run({r.raceKey,
                              number,
                              IntOrNull(r.bracket),
                              r.pedigree,
                              TextOrNull(r.horseName),
                              TextOrNull(r.sex),
                              IntOrNull(r.age),
                              TextOrNull(r.jockeyCode),
                              TextOrNull(r.jockey),
                              TextOrNull(r.trainerCode),
                              TextOrNull(r.trainer),
                              PositiveOrNull(r.carriedWeightTenths / 10.0),
                              std::int64_t{r.pastRuns},
                              TextOrNull(r.pattern),
                              TextOrNull(r.prevJockeyCode),
                              TextOrNull(r.prevJockey),
                              std::int64_t{r.get},
                              std::int64_t{r.give},
                              TextOrNull(r.classMove),
                              TextOrNull(r.winMark),
                              TextOrNull(r.placeMark)});
    if (!st) return st;
    st = s.odds.Run({r.raceKey, number, PositiveOrNull(r.winOdds), IntOrNull(r.winRank),
                     PositiveOrNull(r.placeOddsLow), PositiveOrNull(r.placeOddsHigh),
                     IntOrNull(r.placeRank)});
    if (!st) return st;
    return s.result.Run({r.raceKey, number, IntOrNull(r.finish), TextOrNull(r.time),
                         IntOrNull(r.popularity), PositiveOrNull(r.finalOddsTenths / 10.0)});
}

Status DatabaseWriter::Close() {
    statements_.reset();  // a statement left open would keep the log
    return file_.Execute("PRAGMA journal_mode = DELETE");
}

}  // namespace quindle::app
