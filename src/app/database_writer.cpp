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
    s.deleteDay.Bind(1, day);
    if (Status st = s.deleteDay.Run(); !st) return st;
    s.insertDay.Bind(1, day);
    s.insertDay.Bind(2, fingerprint);
    s.insertDay.Bind(3, static_cast<std::int64_t>(rows.races.size()));
    s.insertDay.Bind(4, static_cast<std::int64_t>(rows.runners.size()));
    if (Status st = s.insertDay.Run(); !st) return st;

    for (const exports::DatabaseHorse& h : rows.horses) {
        s.horse.Bind(1, h.pedigree);
        s.horse.Bind(2, h.name);
        s.horse.BindTextOrNull(3, h.sex);
        if (Status st = s.horse.Run(); !st) return st;
    }
    const std::pair<SqliteStatement*, const std::vector<exports::DatabasePerson>*> people[] = {
        {&s.jockey, &rows.jockeys}, {&s.trainer, &rows.trainers}};
    for (const auto& [statement, list] : people) {
        for (const exports::DatabasePerson& p : *list) {
            statement->Bind(1, p.code);
            statement->Bind(2, p.name);
            if (Status st = statement->Run(); !st) return st;
        }
    }
    for (const exports::DatabaseRace& r : rows.races) {
        SqliteStatement& q = s.race;
        q.Bind(1, r.raceKey);
        q.Bind(2, day);
        q.Bind(3, r.venueCode);
        q.BindTextOrNull(4, r.venue);
        q.Bind(5, std::int64_t{r.meeting});
        q.Bind(6, std::int64_t{r.dayOfMeeting});
        q.Bind(7, std::int64_t{r.raceNumber});
        q.BindTextOrNull(8, r.raceName);
        q.BindTextOrNull(9, r.grade);
        q.Bind(10, std::int64_t{r.classLevel});
        q.BindTextOrNull(11, r.postTime);
        q.BindIntOrNull(12, r.distance);
        q.BindTextOrNull(13, r.track);
        q.Bind(14, std::int64_t{r.entered});
        q.Bind(15, std::int64_t{r.starters});
        if (Status st = q.Run(); !st) return st;
    }
    for (const exports::DatabaseRunner& r : rows.runners) {
        if (Status st = WriteRunner(r); !st) return st;
    }
    for (const exports::DatabasePayout& p : rows.payouts) {
        SqliteStatement& q = s.payout;
        q.Bind(1, p.raceKey);
        q.Bind(2, p.betType);
        q.Bind(3, p.combination);
        q.BindIntOrNull(4, p.popularity);
        q.Bind(5, p.payout);
        if (Status st = q.Run(); !st) return st;
    }
    return transaction->Commit();
}

Status DatabaseWriter::WriteRunner(const exports::DatabaseRunner& r) {
    Statements& s = *statements_;
    SqliteStatement& q = s.runner;
    q.Bind(1, r.raceKey);
    q.Bind(2, std::int64_t{r.horseNumber});
    q.BindIntOrNull(3, r.bracket);
    q.Bind(4, r.pedigree);
    q.BindTextOrNull(5, r.horseName);
    q.BindTextOrNull(6, r.sex);
    q.BindIntOrNull(7, r.age);
    q.BindTextOrNull(8, r.jockeyCode);
    q.BindTextOrNull(9, r.jockey);
    q.BindTextOrNull(10, r.trainerCode);
    q.BindTextOrNull(11, r.trainer);
    if (r.carriedWeightTenths > 0) {
        q.Bind(12, r.carriedWeightTenths / 10.0);
    } else {
        q.BindNull(12);
    }
    q.Bind(13, std::int64_t{r.pastRuns});
    q.BindTextOrNull(14, r.pattern);
    q.BindTextOrNull(15, r.prevJockeyCode);
    q.BindTextOrNull(16, r.prevJockey);
    q.Bind(17, std::int64_t{r.get});
    q.Bind(18, std::int64_t{r.give});
    q.BindTextOrNull(19, r.classMove);
    q.BindTextOrNull(20, r.winMark);
    q.BindTextOrNull(21, r.placeMark);
    if (Status st = q.Run(); !st) return st;

    SqliteStatement& o = s.odds;
    o.Bind(1, r.raceKey);
    o.Bind(2, std::int64_t{r.horseNumber});
    const std::pair<int, double> odds[] = {
        {3, r.winOdds}, {5, r.placeOddsLow}, {6, r.placeOddsHigh}};
    for (const auto& [index, value] : odds) {
        if (value > 0.0) {
            o.Bind(index, value);
        } else {
            o.BindNull(index);
        }
    }
    o.BindIntOrNull(4, r.winRank);
    o.BindIntOrNull(7, r.placeRank);
    if (Status st = o.Run(); !st) return st;

    SqliteStatement& t = s.result;
    t.Bind(1, r.raceKey);
    t.Bind(2, std::int64_t{r.horseNumber});
    t.BindIntOrNull(3, r.finish);
    t.BindTextOrNull(4, r.time);
    t.BindIntOrNull(5, r.popularity);
    if (r.finalOddsTenths > 0) {
        t.Bind(6, r.finalOddsTenths / 10.0);
    } else {
        t.BindNull(6);
    }
    return t.Run();
}

Status DatabaseWriter::Close() {
    statements_.reset();  // a statement left open would keep the log
    return file_.Execute("PRAGMA journal_mode = DELETE");
}

}  // namespace quindle::app
