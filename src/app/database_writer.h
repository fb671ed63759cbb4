#pragma once
// Writing race days into the export database: the schema made or checked at
// open, each day written in one transaction (its old rows deleted, the new
// ones inserted, its fingerprint recorded), so a process killed at any moment
// leaves every day either whole or as it was before. The statements are
// prepared once and reused for every row.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/sqlite_file.h"
#include "core/exports/database_rows.h"
#include "core/util/result.h"

namespace quindle::app {

class DatabaseWriter {
  public:
    // Opens or makes the database file. A file made by another program, or
    // by another layout of this one, is refused untouched.
    static Result<DatabaseWriter> Open(const std::filesystem::path& path);
    ~DatabaseWriter();
    DatabaseWriter(DatabaseWriter&&) noexcept;
    DatabaseWriter& operator=(DatabaseWriter&&) noexcept;

    // The days in the file ("yyyy-mm-dd") and their fingerprints.
    Result<std::map<std::string, std::string>> Fingerprints();

    // Replaces the day `day` ("yyyy-mm-dd") by `rows`, recorded with
    // `fingerprint`; on an error the file keeps the day as it was.
    Status WriteDay(const std::string& day, const std::string& fingerprint,
                    const exports::DatabaseDayRows& rows);

    // Folds the write-ahead log back into the file, so the export is one
    // self-contained file again.
    Status Close();

  private:
    struct Statements;
    DatabaseWriter(SqliteFile file, std::unique_ptr<Statements> statements);
    Status WriteRunner(const exports::DatabaseRunner& runner);

    SqliteFile file_;
    std::unique_ptr<Statements> statements_;
};

}  // namespace quindle::app
