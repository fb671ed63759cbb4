// quindle-cli export-db: the race days of the program folder written into a
// SQLite database (races, runners with their judgement, odds, results,
// payouts, horses, jockeys, trainers; doc/database.md), for the user's own
// queries. A second run writes only the days that are new or changed since.
//   --out FILE   the database file, made when it does not exist
//   --from DATE, --to DATE   the period (both included); without them, every
//                            race day of the folder

#include <cstdio>
#include <iostream>

#include "app/database_export.h"
#include "command.h"
#include "core/util/utf8_path.h"
#include "day_options.h"
#include "scan_report.h"
#include "stderr_progress.h"

namespace quindle::cli {
namespace {

int RunExportDb(const Args& args) {
    std::filesystem::path home;
    std::string out, from, to;
    const ValueOption values[] = {StoreOption("home", home), StoreOption("out", out),
                                  StoreOption("from", from), StoreOption("to", to)};
    auto rest = TakeOptions(args, values);
    if (!rest) return Fail(rest.error());
    if (!rest->empty()) return Fail("unknown argument '" + rest->front() + "'");
    if (out.empty()) return Fail("--out FILE is needed");
    app::DatabaseExportOptions options;
    options.out = PathFromUtf8(out);
    if (!from.empty()) {
        auto date = ParsePeriodDate(from);
        if (!date) return Fail("--from: " + date.error());
        options.from = *date;
    }
    if (!to.empty()) {
        auto date = ParsePeriodDate(to);
        if (!date) return Fail("--to: " + date.error());
        options.to = *date;
    }
    if (options.from > options.to) return Fail("--from is after --to");

    auto session = OpenSession(home);
    if (!session) return Fail(session.error());
    StderrProgress progress;
    auto report = app::ExportDatabase(*session, options, progress);
    if (!report) return Fail(report.error());
    for (const std::string& problem : report->problems) {
        std::fprintf(stderr, "quindle-cli: %s\n", problem.c_str());
    }
    std::cout << "export-db: " << report->written << " 日書き込み, " << report->unchanged
              << " 日変更なし (" << report->races << " レース, " << report->runners
              << " 頭を書き込み)" << std::endl;
    return 0;
}

const CommandRegistration kRegistration({
    "export-db",
    "[--home DIR] --out FILE.sqlite [--from DATE] [--to DATE]",
    "write the race days into a SQLite database (races, runners with their judgement, odds, "
    "results, payouts, masters); a later run writes only new or changed days",
    RunExportDb,
});

}  // namespace
}  // namespace quindle::cli
