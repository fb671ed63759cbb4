#include "app/sqlite_file.h"

#if defined(QUINDLE_HAVE_SQLITE)

#include <sqlite3.h>

#include <utility>

namespace quindle::app {

namespace {

Error SqliteError(sqlite3* db, std::string_view what) {
    return Error{std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "SQLite")};
}

}  // namespace

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement_);
        db_ = std::exchange(other.db_, nullptr);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

void SqliteStatement::Bind(std::initializer_list<SqlValue> values) {
    int index = 1;
    for (const SqlValue& value : values) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(statement_, index, *number);
        } else if (const auto* real = std::get_if<double>(&value)) {
            sqlite3_bind_double(statement_, index, *real);
        } else if (const auto* text = std::get_if<std::string_view>(&value)) {
            // Not copied: the text lives until the statement has run (Run
            // and Reset clear the bindings before the caller's texts go).
            sqlite3_bind_text(statement_, index, text->data(), static_cast<int>(text->size()),
                              SQLITE_STATIC);
        } else {
            sqlite3_bind_null(statement_, index);
        }
        ++index;
    }
}

Status SqliteStatement::Run(std::initializer_list<SqlValue> values) {
    Bind(values);
    return Run();
}

Result<bool> SqliteStatement::Step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Error error = SqliteError(db_, sqlite3_sql(statement_));
    sqlite3_reset(statement_);
    return error;
}

Status SqliteStatement::Run() {
    for (;;) {
        auto row = Step();
        if (!row) {
            Reset();
            return Error{row.error()};
        }
        if (!*row) break;
    }
    Reset();
    return Status::Ok();
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::Text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

Result<SqliteFile> SqliteFile::Open(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    const std::u8string name = path.u8string();
    const int rc = sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteFile file(db);  // closes `db` on every way out
    // The caller names the file; SQLite says what went wrong.
    if (rc != SQLITE_OK) return Error{db ? sqlite3_errmsg(db) : "SQLite"};
    sqlite3_busy_timeout(db, 5000);
    if (Status s = file.Execute("PRAGMA foreign_keys = ON"); !s) return Error{s.error()};
    return file;
}

SqliteFile::~SqliteFile() {
    sqlite3_close_v2(db_);
}

SqliteFile::SqliteFile(SqliteFile&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

SqliteFile& SqliteFile::operator=(SqliteFile&& other) noexcept {
    if (this != &other) {
        sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

Status SqliteFile::Execute(std::string_view sql) {
    const std::string text(sql);
    char* message = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        Error error{text.substr(0, text.find('\n')) + ": " + (message ? message : "SQLite")};
        sqlite3_free(message);
        return error;
    }
    return Status::Ok();
}

Result<SqliteStatement> SqliteFile::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK) {
        return SqliteError(db_, sql);
    }
    return SqliteStatement(db_, statement);
}

Result<std::optional<std::string>> SqliteFile::QueryText(std::string_view sql) {
    auto statement = Prepare(sql);
    if (!statement) return Error{statement.error()};
    auto row = statement->Step();
    if (!row) return Error{row.error()};
    if (!*row) return std::optional<std::string>();
    return std::optional<std::string>(statement->Text(0));
}

Result<SqliteTransaction> SqliteTransaction::Begin(SqliteFile& file) {
    if (Status s = file.Execute("BEGIN IMMEDIATE"); !s) return Error{s.error()};
    return SqliteTransaction(file);
}

SqliteTransaction::~SqliteTransaction() {
    if (file_) (void)file_->Execute("ROLLBACK");  // nothing more to do when it fails
}

SqliteTransaction::SqliteTransaction(SqliteTransaction&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)) {}

Status SqliteTransaction::Commit() {
    SqliteFile* file = std::exchange(file_, nullptr);
    if (Status s = file->Execute("COMMIT"); !s) {
        (void)file->Execute("ROLLBACK");  // the commit's error is the one to report
        return s;
    }
    return Status::Ok();
}

}  // namespace quindle::app

#endif  // QUINDLE_HAVE_SQLITE
