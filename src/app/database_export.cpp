#include "app/database_export.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include "app/database_writer.h"
#include "app/day_load_pipeline.h"
#include "core/exports/database_rows.h"
#include "core/exports/database_schema.h"
#include "core/load/day_files.h"
#include "core/util/folders.h"
#include "core/util/utf8_path.h"

namespace quindle::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJockeyTableName = "jockdata.kcsv";

// FNV-1a: stable across builds and platforms, unlike std::hash.
class Fnv1a {
  public:
    void Add(std::string_view bytes) {
        for (const unsigned char c : bytes) {
            hash_ ^= c;
            hash_ *= kPrime;
        }
        // A separator no UTF-8 text holds, so "ab"+"c" differs from "a"+"bc".
        hash_ ^= 0xff;
        hash_ *= kPrime;
    }
    void Add(std::uint64_t value) { Add(std::to_string(value)); }
    std::string Hex() const {
        std::string text(16, '0');
        for (int i = 15, shift = 0; i >= 0; --i, shift += 4) {
            text[static_cast<size_t>(i)] = "0123456789abcdef"[(hash_ >> shift) & 0xf];
        }
        return text;
    }

  private:
    static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// Adds the name, size and modification time of `path` (nothing of a file
// that is not there: its appearing changes the print).
void AddFile(Fnv1a& print, const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return;
    const auto time = fs::last_write_time(path, ec);
    if (ec) return;
    const auto u8 = path.filename().u8string();
    print.Add(std::string_view(reinterpret_cast<const char*>(u8.data()), u8.size()));
    print.Add(static_cast<std::uint64_t>(size));
    print.Add(static_cast<std::uint64_t>(time.time_since_epoch().count()));
}

std::string UpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The entries of a folder by their UTF-8 names (`upper`: in upper-case
// ASCII, for names found in any letter case), sorted; empty without one.
std::map<std::string, fs::path> FolderEntries(const std::optional<fs::path>& folder, bool upper) {
    std::map<std::string, fs::path> entries;
    if (!folder) return entries;
    std::error_code ec;
    for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto u8 = it->path().filename().u8string();
        std::string name(reinterpret_cast<const char*>(u8.data()), u8.size());
        entries.emplace(upper ? UpperAscii(std::move(name)) : std::move(name), it->path());
    }
    return entries;
}

// The fingerprints of the days of one program folder, its Data and CSV
// folders listed once for all of them.
class DayFingerprints {
  public:
    explicit DayFingerprints(const fs::path& programFolder)
        : data_(FolderEntries(FindFolder(programFolder, kDataFolder), false)),
          csv_(FolderEntries(FindFolder(programFolder, kCsvFolder), true)),
          table_(FindFile(programFolder, kJockeyTableName)) {}

    std::string Of(const std::string& dateText) const {
        Fnv1a print;
        print.Add(static_cast<std::uint64_t>(exports::kDatabaseSchemaVersion));
        for (auto it = data_.lower_bound(dateText);
             it != data_.end() && it->first.starts_with(dateText); ++it) {
            AddFile(print, it->second);
        }
        if (const auto ymd = load::YmdOfDateText(dateText)) {
            if (auto it = csv_.find("GYN" + *ymd + ".CSV"); it != csv_.end()) {
                AddFile(print, it->second);
            }
        }
        if (table_) AddFile(print, *table_);
        return print.Hex();
    }

  private:
    std::map<std::string, fs::path> data_;
    std::map<std::string, fs::path> csv_;  // by upper-case name
    std::optional<fs::path> table_;
};

// "yyyy-mm-dd" of "yyyymmdd".
std::string IsoDay(const std::string& ymd) {
    return ymd.substr(0, 4) + "-" + ymd.substr(4, 2) + "-" + ymd.substr(6, 2);
}

struct ExportDay {
    std::string dateText;  // "2025年01月05日"
    std::string iso;       // "2025-01-05"
};

// The race days of the period, oldest first.
std::vector<ExportDay> DaysOf(const Session& session, const DatabaseExportOptions& options) {
    std::vector<ExportDay> days;
    for (const std::string& dateText : session.RaceDays()) {
        const auto ymd = load::YmdOfDateText(dateText);
        if (!ymd) continue;
        const int date = std::stoi(*ymd);
        if (date < options.from || date > options.to) continue;
        days.push_back({dateText, IsoDay(*ymd)});
    }
    std::reverse(days.begin(), days.end());
    return days;
}

struct PendingDay {
    ExportDay day;
    std::string fingerprint;
};

}  // namespace

std::string DayFingerprint(const fs::path& programFolder, const std::string& dateText) {
    return DayFingerprints(programFolder).Of(dateText);
}

Result<DatabaseExportReport> ExportDatabase(Session& session, const DatabaseExportOptions& options,
                                            ProgressSink& progress) {
    auto writer = DatabaseWriter::Open(options.out);
    if (!writer) return Error{options.out.string() + ": " + writer.error()};
    auto stored = writer->Fingerprints();
    if (!stored) return Error{stored.error()};

    DatabaseExportReport report;
    std::vector<PendingDay> pending;
    const DayFingerprints fingerprints(session.ProgramFolder());
    for (ExportDay& d : DaysOf(session, options)) {
        std::string fingerprint = fingerprints.Of(d.dateText);
        if (auto it = stored->find(d.iso); it != stored->end() && it->second == fingerprint) {
            ++report.unchanged;
        } else {
            pending.push_back({std::move(d), std::move(fingerprint)});
        }
    }

    progress.SetCaption("データベースに書き出しています。");
    progress.SetRange(static_cast<int>(pending.size()));
    std::vector<std::string> dateTexts;
    for (const PendingDay& p : pending) dateTexts.push_back(p.day.dateText);
    DayLoadPipeline loads(session, std::move(dateTexts));
    for (size_t i = 0; i < pending.size(); ++i) {
        progress.SetPosition(static_cast<int>(i));
        progress.Pump();
        if (progress.CancelRequested()) return Error{kExportCancelled};
        const PendingDay& p = pending[i];
        LoadedDayRows loaded = loads.Take(i);
        if (!loaded.outcome) {
            report.problems.push_back(p.day.dateText + ": " + loaded.outcome.error());
            continue;
        }
        session.LogLoadProblems(p.day.dateText, *loaded.outcome);
        for (const std::string& problem : loaded.outcome->problems) {
            report.problems.push_back(p.day.dateText + ": " + problem);
        }
        if (Status s = writer->WriteDay(p.day.iso, p.fingerprint, loaded.rows); !s) {
            return Error{p.day.dateText + ": " + s.error()};
        }
        ++report.written;
        report.races += static_cast<long long>(loaded.rows.races.size());
        report.runners += static_cast<long long>(loaded.rows.runners.size());
    }
    progress.SetPosition(static_cast<int>(pending.size()));
    if (Status s = writer->Close(); !s) return Error{s.error()};
    return report;
}

}  // namespace quindle::app
