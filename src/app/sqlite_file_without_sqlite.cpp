#include "app/sqlite_file.h"

// A build made without SQLite (the Windows cross build) keeps the database
// types so the export compiles; opening a file fails at once with the reason,
// so nothing else is ever reached.
#if !defined(QUINDLE_HAVE_SQLITE)

namespace quindle::app {

SqliteStatement::~SqliteStatement() = default;
SqliteStatement::SqliteStatement(SqliteStatement&&) noexcept = default;
SqliteStatement& SqliteStatement::operator=(SqliteStatement&&) noexcept = default;
void SqliteStatement::Bind(std::initializer_list<SqlValue>) {}
Status SqliteStatement::Run(std::initializer_list<SqlValue>) {
    return Error{kNoSqliteMessage};
}
Result<bool> SqliteStatement::Step() {
    return Error{kNoSqliteMessage};
}
Status SqliteStatement::Run() {
    return Error{kNoSqliteMessage};
}
void SqliteStatement::Reset() {}
std::int64_t SqliteStatement::Int(int) const {
    return 0;
}
std::string SqliteStatement::Text(int) const {
    return {};
}
bool SqliteStatement::IsNull(int) const {
    return true;
}

Result<SqliteFile> SqliteFile::Open(const std::filesystem::path&) {
    return Error{kNoSqliteMessage};
}
SqliteFile::~SqliteFile() = default;
SqliteFile::SqliteFile(SqliteFile&&) noexcept = default;
SqliteFile& SqliteFile::operator=(SqliteFile&&) noexcept = default;
Status SqliteFile::Execute(std::string_view) {
    return Error{kNoSqliteMessage};
}
Result<SqliteStatement> SqliteFile::Prepare(std::string_view) {
    return Error{kNoSqliteMessage};
}
Result<std::optional<std::string>> SqliteFile::QueryText(std::string_view) {
    return Error{kNoSqliteMessage};
}

Result<SqliteTransaction> SqliteTransaction::Begin(SqliteFile&) {
    return Error{kNoSqliteMessage};
}
SqliteTransaction::~SqliteTransaction() = default;
SqliteTransaction::SqliteTransaction(SqliteTransaction&&) noexcept = default;
Status SqliteTransaction::Commit() {
    return Error{kNoSqliteMessage};
}

}  // namespace quindle::app

#endif  // !QUINDLE_HAVE_SQLITE
