#pragma once
// Finding the RA record of the race a past run was run in.
//
// A run at a central venue (code 1 to 10) is looked up in the day RA file of
// its date, taking the first record of the same venue and race number; a run
// elsewhere in the SEIR file of its date and venue, taking the first record of
// the same race number.
//
// One day load places up to 36 × 18 × 20 past runs, and they fall on a few
// hundred dates and venues: the same files come up again and again. The finder
// therefore reads each file once, keeps its bytes for the rest of the load and
// indexes its records by date, venue and race number; the record it returns is
// the one a scan of the file for every run would find.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/model/record_image.h"
#include "core/store/files/checked_records.h"
#include "core/store/files/file_names.h"
#include "core/store/files/local_files.h"

namespace quindle::load {

class PastRaceFinder {
  public:
    explicit PastRaceFinder(store::LocalFiles& files) : files_(files) {}
    PastRaceFinder(const PastRaceFinder&) = delete;
    PastRaceFinder& operator=(const PastRaceFinder&) = delete;

    // The RA record (CR LF included) of the race of `pastSe`, or nullptr
    // when the file does not exist or holds no such race. A damaged record
    // (or a file that cannot be read) is never returned; its message is kept
    // in Problems(). The record stays where it is while the finder lives.
    const std::string_view* Find(const model::SeImage& pastSe);
    // The same for an SE record as a file holds it.
    const std::string_view* Find(std::string_view pastSeRecord);

    // Reads the files the runs of `pastRuns` are looked up in, those not read
    // yet, several at once on all cores. The index and the problems end as
    // after Find of each run in turn, so Find meets the files read.
    // The runs are SE records as a file holds them (or an image's View()).
    void ReadAhead(const std::vector<std::string_view>& pastRuns);

    // Messages of the damaged records met: a file that cannot be read and a
    // line cut or of the wrong length as the file is read, a record damaged
    // inside when a run looks up its race (a day's file holds some 36 races,
    // of which a day's runners ran in few, so only those are checked).
    const std::vector<std::string>& Problems() const { return problems_; }
    // Number of files read so far (for tests of the cache).
    size_t FilesRead() const { return filesRead_; }

  private:
    // A file read: its bytes, which the index points into, and what its
    // records must be.
    struct PastFile {
        std::filesystem::path path;
        store::RecordFileSpec spec{store::layout::RecordType::RA};
        std::string bytes;
    };
    // A line of a file that may hold a race, not checked yet.
    struct Candidate {
        const PastFile* file = nullptr;
        std::size_t line = 0;
        std::string_view record;  // CR LF included
    };
    // A race of the index: its lines in file order until it is first looked
    // up, then the first sound one.
    struct Race {
        Candidate first;
        std::vector<Candidate> more;  // a race twice in a file: rare
        bool checked = false;
        bool found = false;
        std::string_view record;
    };
    // A file to read and what its reading found.
    struct FileRead {
        bool centralVenue = false;
        std::string ymd;
        store::FileLocation location;
        PastFile* file = nullptr;  // an element of pastFiles_
        bool exists = false;
        std::vector<std::pair<std::string, Candidate>> lines;  // by index key, in file order
        std::vector<std::string> problems;
    };

    // The file of `ymd` (central venues) or of `ymd` and `venue`, to be read;
    // nothing when it was asked for before or names no file.
    std::optional<FileRead> Plan(bool centralVenue, std::string_view ymd, std::string_view venue);
    // Reads the planned file and splits it into lines: touches nothing but
    // `file`.
    static void Scan(FileRead& file);
    // A file not found as its name is written: found in any letter case
    // and read, if it is there.
    void Resolve(FileRead& file);
    // Adds what `file` holds to the index and the problems.
    void Merge(FileRead& file);
    // Checks the lines of `race` in file order until one is sound; the
    // damaged ones go to `problems`. Touches nothing but `race`.
    static void Check(Race& race, std::vector<std::string>& problems);

    store::LocalFiles& files_;
    // The files asked for ('C' or 'O', the date and, outside the central
    // venues, the venue), read or missing.
    std::unordered_set<std::string> asked_;
    std::deque<PastFile> pastFiles_;
    // The races by 'C' or 'O', date, venue and race number.
    std::unordered_map<std::string, Race> races_;
    std::vector<std::string> problems_;
    size_t filesRead_ = 0;
};

}  // namespace quindle::load
