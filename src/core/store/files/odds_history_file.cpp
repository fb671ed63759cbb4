#include "core/store/files/odds_history_file.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "core/text/fields.h"
#include "core/util/crc32.h"
#include "core/util/file_io.h"

namespace quindle::store {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFolder = "OddsHistory";
constexpr std::string_view kExtension = ".qoh";
constexpr std::string_view kMagic = "QOH1";
constexpr size_t kHexWidth = 8;
// "QOH1 " + length + " " + crc + " ": where the payload starts.
constexpr size_t kPayloadAt = kMagic.size() + 1 + kHexWidth + 1 + kHexWidth + 1;
constexpr size_t kRaceKeyLength = 16;
constexpr size_t kTimeLength = 4;
constexpr int kMaxHorse = 28;
constexpr int kRunnerFields = 5;

std::optional<std::uint32_t> Hex(std::string_view text) {
    std::uint32_t value = 0;
    if (text.size() != kHexWidth) return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> Int(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits `text` at `separator`; empty parts are kept.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

bool ValidTime(std::string_view hhmm) {
    return hhmm.size() == kTimeLength && text::AllDigits(hhmm) &&
           text::ReadInt(hhmm.substr(0, 2)) < 24 && text::ReadInt(hhmm.substr(2, 2)) < 60;
}

Result<RunnerOdds> ParseRunner(std::string_view token) {
    const std::vector<std::string_view> fields = Split(token, ':');
    if (fields.size() != kRunnerFields) return Error{"馬の項目数が違います: " + std::string(token)};
    int values[kRunnerFields] = {};
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::optional<int> value = Int(fields[i]);
        if (!value || *value < kNoOddsTenths) {
            return Error{"馬の値が数でありません: " + std::string(token)};
        }
        values[i] = *value;
    }
    if (values[0] < 1 || values[0] > kMaxHorse) {
        return Error{"馬番が範囲外です: " + std::string(token)};
    }
    return RunnerOdds{values[0], values[1], values[2], values[3], values[4]};
}

// "<race key> <time>": what makes two snapshots the same.
std::string KeyOf(const OddsSnapshot& snapshot) {
    return snapshot.raceKey + " " + snapshot.time;
}

// The lines of a file before its tail, and whether a tail was left out: a
// last part without its line end, or a last line that does not read as a
// snapshot. Both are what a write cut short by a crash leaves (a file system
// may show the cut part as zero bytes with or without the line end); only a
// damaged line with sound lines after it is damage to report.
struct Lines {
    std::vector<std::string_view> sound;  // every line before the tail
    size_t soundBytes = 0;                // their bytes, with their line ends
    bool torn = false;
};

Lines SplitBeforeTail(std::string_view bytes) {
    Lines lines;
    std::vector<std::pair<std::string_view, size_t>> whole;  // line, its end
    size_t at = 0;
    for (size_t end = bytes.find('\n'); end != std::string_view::npos;
         at = end + 1, end = bytes.find('\n', at)) {
        std::string_view line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        whole.emplace_back(line, end + 1);
    }
    lines.torn = at < bytes.size();
    if (!lines.torn && !whole.empty() && !ParseOddsHistoryLine(whole.back().first)) {
        whole.pop_back();
        lines.torn = true;
    }
    for (const auto& [line, end] : whole) lines.sound.push_back(line);
    lines.soundBytes = whole.empty() ? 0 : whole.back().second;
    return lines;
}

}  // namespace

fs::path OddsHistoryPath(const fs::path& programFolder, std::string_view yyyymmdd) {
    return programFolder / kFolder / (std::string(yyyymmdd) + std::string(kExtension));
}

std::string OddsHistoryLine(const OddsSnapshot& snapshot) {
    std::string payload = snapshot.raceKey + " " + snapshot.time;
    for (const RunnerOdds& r : snapshot.runners) {
        payload += text::Format(" %02d:%d:%d:%d:%d", r.horse, r.winTenths, r.winRank,
                                r.placeLowTenths, r.placeHighTenths);
    }
    return text::Format("%s %08x %08x ", std::string(kMagic).c_str(),
                        static_cast<unsigned>(payload.size()),
                        static_cast<unsigned>(Crc32(payload))) +
           payload;
}

Result<OddsSnapshot> ParseOddsHistoryLine(std::string_view line) {
    if (line.size() < kPayloadAt || line.substr(0, kMagic.size()) != kMagic ||
        line[kMagic.size()] != ' ' || line[kPayloadAt - kHexWidth - 2] != ' ' ||
        line[kPayloadAt - 1] != ' ') {
        return Error{"オッズ履歴の行でありません"};
    }
    const auto length = Hex(line.substr(kMagic.size() + 1, kHexWidth));
    const auto crc = Hex(line.substr(kPayloadAt - kHexWidth - 1, kHexWidth));
    const std::string_view payload = line.substr(kPayloadAt);
    if (!length || *length != payload.size()) return Error{"行の長さが合いません"};
    if (!crc || *crc != Crc32(payload)) return Error{"チェックサムが合いません"};

    const std::vector<std::string_view> tokens = Split(payload, ' ');
    if (tokens.size() < 2 || tokens[0].size() != kRaceKeyLength || !text::AllDigits(tokens[0]) ||
        !ValidTime(tokens[1])) {
        return Error{"レースキーか発表時刻が正しくありません"};
    }
    OddsSnapshot snapshot{std::string(tokens[0]), std::string(tokens[1]), {}};
    for (size_t i = 2; i < tokens.size(); ++i) {
        auto runner = ParseRunner(tokens[i]);
        if (!runner) return Error{runner.error()};
        snapshot.runners.push_back(*runner);
    }
    return snapshot;
}

Status AppendOddsSnapshots(const fs::path& programFolder, std::string_view yyyymmdd,
                           const std::vector<OddsSnapshot>& snapshots) {
    if (snapshots.empty()) return Status::Ok();
    const fs::path path = OddsHistoryPath(programFolder, yyyymmdd);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) return Error{"フォルダを作成できません: " + path.parent_path().string()};

    auto existing = ReadFileIfExists(path);
    if (!existing) return Error{existing.error()};
    std::set<std::string> stored;
    if (*existing) {
        const Lines lines = SplitBeforeTail(**existing);
        if (lines.torn) {
            fs::resize_file(path, lines.soundBytes, ec);
            if (ec) return Error{"ファイルに書き込めません: " + path.string()};
        }
        for (std::string_view line : lines.sound) {
            if (auto snapshot = ParseOddsHistoryLine(line)) stored.insert(KeyOf(*snapshot));
        }
    }
    std::string batch;
    for (const OddsSnapshot& snapshot : snapshots) {
        if (!stored.insert(KeyOf(snapshot)).second) continue;
        batch += OddsHistoryLine(snapshot);
        batch += '\n';
    }
    if (batch.empty()) return Status::Ok();
    return AppendToFile(path, batch, /*sync=*/true);
}

std::vector<OddsSnapshot> OddsHistory::Race(std::string_view raceKey) const {
    std::vector<OddsSnapshot> race;
    for (const OddsSnapshot& snapshot : snapshots) {
        if (snapshot.raceKey == raceKey) race.push_back(snapshot);
    }
    std::stable_sort(race.begin(), race.end(),
                     [](const OddsSnapshot& a, const OddsSnapshot& b) { return a.time < b.time; });
    return race;
}

Result<OddsHistory> ReadOddsHistory(const fs::path& programFolder, std::string_view yyyymmdd) {
    const fs::path path = OddsHistoryPath(programFolder, yyyymmdd);
    auto bytes = ReadFileIfExists(path);
    if (!bytes) return Error{bytes.error()};
    OddsHistory history;
    if (!*bytes) return history;
    const Lines lines = SplitBeforeTail(**bytes);
    history.tornTail = lines.torn;
    std::set<std::string> seen;
    for (size_t i = 0; i < lines.sound.size(); ++i) {
        auto snapshot = ParseOddsHistoryLine(lines.sound[i]);
        if (!snapshot) {
            history.problems.push_back(path.string() + ": " + std::to_string(i + 1) +
                                       "行目: " + snapshot.error());
            continue;
        }
        if (!seen.insert(KeyOf(*snapshot)).second) continue;
        history.snapshots.push_back(std::move(*snapshot));
    }
    return history;
}

}  // namespace quindle::store
