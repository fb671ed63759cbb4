#include "core/load/past_races.h"

#include "core/store/files/checked_records.h"
#include "core/store/files/file_names.h"
#include "core/store/race_key.h"
#include "core/text/fields.h"
#include "core/util/parallel.h"
#include "core/util/utf8_path.h"

namespace quindle::load {
using model::SeImage;

namespace {

namespace layout = store::layout;
namespace head = layout::head;

// A past-race file holds one race day: a thread takes a few at a time.
constexpr size_t kReadThreads = 4;
constexpr size_t kFilesPerTake = 4;
constexpr size_t kRacesPerTake = 32;

// The index key of a race: 'C' (the central venues' file) or 'O', then the
// date, the venue and the race number as the records hold them. Fifteen bytes
// at most, so the text needs no allocation.
std::string RaceIndexKey(bool centralVenue, std::string_view ymd, std::string_view venue,
                         std::string_view raceNumber) {
    std::string key(1, centralVenue ? 'C' : 'O');
    key += ymd;
    key += venue;
    key += raceNumber;
    return key;
}

// The index key of the race a past run (an SE record) was run in.
std::string RaceKeyOfRun(std::string_view run) {
    const std::string_view venue = text::FieldAt(run, head::kVenue);
    return RaceIndexKey(store::IsCentralVenue(venue), text::FieldAt(run, head::kRaceDate), venue,
                        text::FieldAt(run, head::kRaceNumber));
}

}  // namespace

std::optional<PastRaceFinder::FileRead> PastRaceFinder::Plan(bool centralVenue,
                                                             std::string_view ymd,
                                                             std::string_view venue) {
    std::string fileKey(1, centralVenue ? 'C' : 'O');
    fileKey += ymd;
    if (!centralVenue) fileKey += venue;
    if (!asked_.insert(std::move(fileKey)).second) return std::nullopt;
    auto location = centralVenue ? store::DayFileLocation(store::FileKind::RaDay, ymd)
                                 : store::OtherVenueLocation(ymd, venue);
    // A date or venue that cannot be part of a file name names no file.
    if (!location) return std::nullopt;
    // The file as its name is written: when it is there (nearly always), its
    // read is the only system call; otherwise Resolve looks for it in any
    // letter case.
    auto folder = files_.FolderOf(location->folders, /*createFolders=*/false);
    if (!folder) return std::nullopt;
    FileRead read;
    read.centralVenue = centralVenue;
    read.ymd = ymd;
    // The index points into the file's bytes: they stay where they are read.
    PastFile& file = pastFiles_.emplace_back();
    file.path = PathBelow(*folder, location->fileName);
    read.location = std::move(*location);
    // Every record must be of the file's date (and, outside the central
    // venues, of its venue): a damaged one is left out, so the run it would
    // have placed keeps only its race key.
    file.spec.implied.push_back(store::DayOf(ymd));
    if (!centralVenue) file.spec.implied.push_back({head::kVenue, std::string(venue), "場コード"});
    read.file = &file;
    return read;
}

void PastRaceFinder::Scan(FileRead& read) {
    const PastFile& file = *read.file;
    const auto lineLength = static_cast<std::size_t>(layout::LineLength(layout::RecordType::RA));
    const store::RecordFileScan scan = store::ForEachRecordLine(
        file.path, read.file->bytes, file.spec, [&](const store::RecordLine& l) -> std::string {
            if (l.blank) return {};
            // A line of the wrong length is out of step with the fields:
            // named at once, as a line cut short is.
            if (l.Line().size() != lineLength) {
                return store::RecordLineProblem(l.Line(), l.line, file.spec);
            }
            read.lines.emplace_back(
                RaceIndexKey(read.centralVenue, read.ymd, text::FieldAt(l.record, head::kVenue),
                             text::FieldAt(l.record, head::kRaceNumber)),
                Candidate{&file, l.line, l.record});
            return {};
        });
    read.exists = scan.exists;
    read.problems = scan.Messages();
}

void PastRaceFinder::Resolve(FileRead& read) {
    if (read.exists) return;
    auto path = files_.PathOf(read.location, /*createFolders=*/false);
    if (!path || *path == read.file->path) return;
    read.file->path = std::move(*path);
    Scan(read);
}

void PastRaceFinder::Merge(FileRead& read) {
    for (auto& [key, line] : read.lines) {
        auto [at, added] = races_.try_emplace(std::move(key));
        if (added) {
            at->second.first = line;
        } else if (!at->second.checked) {
            at->second.more.push_back(line);
        }
    }
    if (read.exists) ++filesRead_;
    for (auto& problem : read.problems) problems_.push_back(std::move(problem));
}

void PastRaceFinder::Check(Race& race, std::vector<std::string>& problems) {
    race.checked = true;
    auto sound = [&](const Candidate& c) {
        std::string bad = store::RecordLineProblem(c.record.substr(0, c.record.size() - 2), c.line,
                                                   c.file->spec);
        if (bad.empty()) {
            race.found = true;
            race.record = c.record;
            return true;
        }
        problems.push_back(store::RecordProblem{c.file->path, c.line, std::move(bad), {}}.Message());
        return false;
    };
    if (!sound(race.first)) {
        for (const Candidate& c : race.more) {
            if (sound(c)) break;
        }
    }
    race.more = {};
}

void PastRaceFinder::ReadAhead(const std::vector<std::string_view>& pastRuns) {
    std::vector<FileRead> files;
    for (const std::string_view run : pastRuns) {
        const std::string_view venue = text::FieldAt(run, head::kVenue);
        auto file =
            Plan(store::IsCentralVenue(venue), text::FieldAt(run, head::kRaceDate), venue);
        if (file) files.push_back(std::move(*file));
    }
    ParallelFor(files.size(), [&](size_t i) { Scan(files[i]); }, kReadThreads, kFilesPerTake);
    for (FileRead& file : files) {
        Resolve(file);
        Merge(file);
    }

    // The races the runs will look up, each checked once, in the order of
    // their first lookup, so their problems come in the order Find would
    // meet them.
    std::vector<Race*> races;
    for (const std::string_view run : pastRuns) {
        auto found = races_.find(RaceKeyOfRun(run));
        if (found == races_.end() || found->second.checked) continue;
        found->second.checked = true;  // taken; Check marks it again
        races.push_back(&found->second);
    }
    std::vector<std::vector<std::string>> problems(races.size());
    ParallelFor(races.size(), [&](size_t i) { Check(*races[i], problems[i]); }, kReadThreads,
                kRacesPerTake);
    for (auto& raceProblems : problems) {
        for (auto& problem : raceProblems) problems_.push_back(std::move(problem));
    }
}

const std::string_view* PastRaceFinder::Find(const SeImage& pastSe) {
    return Find(pastSe.View());
}

const std::string_view* PastRaceFinder::Find(std::string_view pastSe) {
    const std::string key = RaceKeyOfRun(pastSe);
    auto found = races_.find(key);
    // A race in the index has its file read; otherwise the file may not be.
    if (found == races_.end()) {
        const std::string_view venue = text::FieldAt(pastSe, head::kVenue);
        // Central venues share one file per date; other venues have one per
        // date and venue.
        auto file = Plan(store::IsCentralVenue(venue), text::FieldAt(pastSe, head::kRaceDate),
                         venue);
        if (!file) return nullptr;
        Scan(*file);
        Resolve(*file);
        Merge(*file);
        found = races_.find(key);
        if (found == races_.end()) return nullptr;
    }
    Race& race = found->second;
    if (!race.checked) Check(race, problems_);
    return race.found ? &race.record : nullptr;
}

}  // namespace quindle::load
