#pragma once
// A thin owner of a SQLite database file and its prepared statements: open,
// run plain SQL, prepare a statement once and bind, step and reset it many
// times, and transactions that roll back unless committed. Errors come back
// with SQLite's own message. Texts are UTF-8 both ways.
//
// A build made without SQLite (the Windows cross build: Debian has no SQLite
// for mingw) keeps the types; opening a file then fails with kNoSqliteMessage.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/util/result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quindle::app {

inline constexpr const char* kNoSqliteMessage = "この版は SQLite なしで作られています。";

// A value for a statement's parameter: NULL, a number or a UTF-8 text (not
// copied: it must live until the statement has run and been reset).
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string_view>;

// NULL for what a record leaves empty or 0, so a query's IS NULL means "the
// day does not tell".
inline SqlValue TextOrNull(std::string_view text) {
    if (text.empty()) return nullptr;
    return text;
}
inline SqlValue IntOrNull(std::int64_t value) {
    if (value == 0) return nullptr;
    return value;
}
// Odds, weights: NULL unless above 0.
inline SqlValue PositiveOrNull(double value) {
    if (value > 0.0) return value;
    return nullptr;
}

class SqliteStatement {
  public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binds `values` to the parameters ?1, ?2, … in order, steps to the end
    // and makes the statement ready for new values.
    Status Run(std::initializer_list<SqlValue> values);
    // Binds `values` as Run does, for Step.
    void Bind(std::initializer_list<SqlValue> values);

    // One step: true with a row to read, false when the statement is done.
    Result<bool> Step();
    // Steps to the end and makes the statement ready for new values.
    Status Run();
    // Back to the start, the bindings cleared.
    void Reset();

    // Columns of the current row, numbered from 0.
    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

  private:
    friend class SqliteFile;
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

class SqliteFile {
  public:
    // Opens `path`, making the file when it does not exist; foreign keys are
    // enforced on the connection.
    static Result<SqliteFile> Open(const std::filesystem::path& path);
    ~SqliteFile();
    SqliteFile(SqliteFile&& other) noexcept;
    SqliteFile& operator=(SqliteFile&& other) noexcept;
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Runs `sql`, one or more statements without results.
    Status Execute(std::string_view sql);
    Result<SqliteStatement> Prepare(std::string_view sql);
    // The single value of a query (first column of its first row); nothing
    // when it has no row.
    Result<std::optional<std::string>> QueryText(std::string_view sql);

  private:
    explicit SqliteFile(sqlite3* db) : db_(db) {}

    sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE at construction; rolled back when destroyed uncommitted,
// so an early return or an error leaves the file as it was.
class SqliteTransaction {
  public:
    static Result<SqliteTransaction> Begin(SqliteFile& file);
    ~SqliteTransaction();
    SqliteTransaction(SqliteTransaction&& other) noexcept;
    SqliteTransaction& operator=(SqliteTransaction&&) = delete;
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    Status Commit();

  private:
    explicit SqliteTransaction(SqliteFile& file) : file_(&file) {}

    SqliteFile* file_ = nullptr;  // nullptr once committed or moved from
};

}  // namespace quindle::app
