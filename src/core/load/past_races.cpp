#include "core/load/past_races.h"

#include "core/store/files/checked_records.h"
#include "core/store/files/file_names.h"
#include "core/store/race_key.h"
#include "core/text/fields.h"
#include "core/util/parallel.h"

namespace quindle::load {
using model::SeImage;

namespace {

namespace layout = store::layout;
namespace head = layout::head;

// A past-race file holds one race day: a thread takes a few at a time.
constexpr size_t kReadThreads = 4;
constexpr size_t kFilesPerTake = 4;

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
    auto path = files_.PathOf(*location, /*createFolders=*/false);
    if (!path) return std::nullopt;
    FileRead file;
    file.centralVenue = centralVenue;
    file.ymd = ymd;
    if (!centralVenue) file.venue = venue;
    file.path = std::move(*path);
    // The index points into the bytes: they stay where they are read.
    file.bytes = &contents_.emplace_back();
    return file;
}

void PastRaceFinder::Scan(FileRead& file) {
    // Every record must be of the file's date (and, outside the central
    // venues, of its venue): a damaged one is left out, so the run it would
    // have placed keeps only its race key.
    store::RecordFileSpec spec{layout::RecordType::RA};
    spec.implied.push_back(store::DayOf(file.ymd));
    if (!file.centralVenue) spec.implied.push_back({head::kVenue, file.venue, "場コード"});
    const store::RecordFileScan scan = store::ForEachCheckedRecord(
        file.path, *file.bytes, spec, [&](const store::CheckedRecord& r) {
            if (r.blank) return;
            file.races.emplace_back(
                RaceIndexKey(file.centralVenue, file.ymd, text::FieldAt(r.record, head::kVenue),
                             text::FieldAt(r.record, head::kRaceNumber)),
                r.record);
        });
    file.exists = scan.exists;
    file.problems = scan.Messages();
}

void PastRaceFinder::Merge(FileRead& file) {
    // The first record of a race is the one found.
    for (auto& [key, record] : file.races) races_.emplace(std::move(key), record);
    if (file.exists) ++filesRead_;
    for (auto& problem : file.problems) problems_.push_back(std::move(problem));
}

void PastRaceFinder::ReadAhead(const std::vector<const SeImage*>& pastRuns) {
    std::vector<FileRead> files;
    for (const SeImage* run : pastRuns) {
        const std::string_view venue = run->Field(head::kVenue);
        auto file = Plan(store::IsCentralVenue(venue), run->Field(head::kRaceDate), venue);
        if (file) files.push_back(std::move(*file));
    }
    ParallelFor(files.size(), [&](size_t i) { Scan(files[i]); }, kReadThreads, kFilesPerTake);
    for (FileRead& file : files) Merge(file);
}

const std::string_view* PastRaceFinder::Find(const SeImage& pastSe) {
    const std::string_view ymd = pastSe.Field(head::kRaceDate);
    const std::string_view venue = pastSe.Field(head::kVenue);
    // Central venues share one file per date; other venues have one per
    // date and venue.
    const bool central = store::IsCentralVenue(venue);
    if (auto file = Plan(central, ymd, venue)) {
        Scan(*file);
        Merge(*file);
    }
    const auto found =
        races_.find(RaceIndexKey(central, ymd, venue, pastSe.Field(head::kRaceNumber)));
    return found == races_.end() ? nullptr : &found->second;
}

}  // namespace quindle::load
