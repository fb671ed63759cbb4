#include "core/store/files/odds_history_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/text/fields.h"
#include "core/util/crc32.h"
#include "core/util/temp_folder.h"

namespace quindle::store {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

constexpr std::string_view kDay = "20250105";

OddsSnapshot Snap(std::string_view race, std::string_view time, int firstWin) {
    return {std::string(race),
            std::string(time),
            {{1, firstWin, 1, 12, 15},
             {2, 234, 2, 31, 52},
             {3, kNoOddsTenths, 0, kNoOddsTenths, kNoOddsTenths}}};
}

const std::string kRace = "2025010506010111";
const std::string kOther = "2025010506010112";

class OddsHistoryFileTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return OddsHistoryPath(folder_.path(), kDay); }
    OddsHistory Read() const {
        auto history = ReadOddsHistory(folder_.path(), kDay);
        EXPECT_TRUE(history) << history.error();
        return history ? *history : OddsHistory{};
    }
    void Append(const std::vector<OddsSnapshot>& snapshots) {
        const Status s = AppendOddsSnapshots(folder_.path(), kDay, snapshots);
        ASSERT_TRUE(s) << s.error();
    }
    TempFolder folder_;
};

TEST_F(OddsHistoryFileTest, SnapshotsComeBackAsStoredAndARaceReadsInTimeOrder) {
    EXPECT_TRUE(Read().snapshots.empty()) << "no file is an empty history";
    Append({Snap(kRace, "1002", 35), Snap(kOther, "0930", 40)});
    Append({Snap(kRace, "0931", 41)});
    EXPECT_EQ(File().filename().string(), "20250105.qoh");
    EXPECT_EQ(File().parent_path().filename().string(), "OddsHistory");

    const OddsHistory history = Read();
    EXPECT_TRUE(history.problems.empty());
    EXPECT_FALSE(history.tornTail);
    ASSERT_EQ(history.snapshots.size(), 3u);
    EXPECT_EQ(history.snapshots[1], Snap(kOther, "0930", 40));
    const std::vector<OddsSnapshot> race = history.Race(kRace);
    ASSERT_EQ(race.size(), 2u);
    EXPECT_EQ(race[0], Snap(kRace, "0931", 41));
    EXPECT_EQ(race[1], Snap(kRace, "1002", 35));
}

TEST_F(OddsHistoryFileTest, ARaceAndTimeIsStoredOnceAndReadOnce) {
    Append({Snap(kRace, "1002", 35), Snap(kRace, "1002", 99)});
    Append({Snap(kRace, "1002", 77), Snap(kRace, "1012", 30)});
    EXPECT_EQ(Read().snapshots,
              (std::vector<OddsSnapshot>{Snap(kRace, "1002", 35), Snap(kRace, "1012", 30)}));
    // Two writers that both found the time missing: the reader keeps the first.
    const std::string line = OddsHistoryLine(Snap(kRace, "1002", 88)) + "\n";
    WriteBytes(File(), ReadBytes(File()) + line);
    EXPECT_EQ(Read().snapshots.size(), 2u);
    EXPECT_EQ(Read().snapshots[0], Snap(kRace, "1002", 35));
}

TEST_F(OddsHistoryFileTest, ATornTailIsLeftOutSilentlyAndCutBeforeTheNextAppend) {
    Append({Snap(kRace, "0930", 35)});
    const std::string whole = ReadBytes(File());
    const std::string next = OddsHistoryLine(Snap(kRace, "0940", 30));
    for (const std::string& tail :
         {next.substr(0, 20), next, std::string(next.size(), '\0') + "\n"}) {
        SCOPED_TRACE(tail.substr(0, 20));
        WriteBytes(File(), whole + tail);
        const OddsHistory torn = Read();
        EXPECT_TRUE(torn.tornTail);
        EXPECT_TRUE(torn.problems.empty());
        EXPECT_EQ(torn.snapshots, (std::vector<OddsSnapshot>{Snap(kRace, "0930", 35)}));

        Append({Snap(kRace, "0950", 25)});
        const OddsHistory resumed = Read();
        EXPECT_FALSE(resumed.tornTail);
        EXPECT_TRUE(resumed.problems.empty()) << resumed.problems.front();
        EXPECT_EQ(resumed.snapshots,
                  (std::vector<OddsSnapshot>{Snap(kRace, "0930", 35), Snap(kRace, "0950", 25)}));
        WriteBytes(File(), whole);
    }
}

TEST_F(OddsHistoryFileTest, ADamagedLineBeforeSoundOnesIsReportedAndLeftOut) {
    Append({Snap(kRace, "0930", 35), Snap(kRace, "0940", 30), Snap(kRace, "0950", 25)});
    std::string bytes = ReadBytes(File());
    const size_t second = bytes.find('\n') + 1;
    const size_t odds = bytes.find(" 01:30:", second);
    ASSERT_NE(odds, std::string::npos);
    bytes[odds + 4] = '9';  // 30 -> 90: the length holds, the checksum does not
    WriteBytes(File(), bytes);
    const OddsHistory history = Read();
    EXPECT_EQ(history.snapshots,
              (std::vector<OddsSnapshot>{Snap(kRace, "0930", 35), Snap(kRace, "0950", 25)}));
    ASSERT_EQ(history.problems.size(), 1u);
    EXPECT_NE(history.problems[0].find("2行目: チェックサムが合いません"), std::string::npos)
        << history.problems[0];
    EXPECT_FALSE(history.tornTail);
}

TEST(OddsHistoryLine, RefusesWhatIsNotAWholeSnapshot) {
    const std::string good = OddsHistoryLine(Snap(kRace, "0930", 35));
    ASSERT_TRUE(ParseOddsHistoryLine(good));
    const std::string payload = good.substr(good.find(' ', 14) + 1);
    auto lineOf = [](const std::string& p) {
        return "QOH1 " +
               text::Format("%08x %08x ", static_cast<unsigned>(p.size()),
                            static_cast<unsigned>(Crc32(p))) +
               p;
    };
    const struct {
        std::string line;
        std::string_view reason;
    } kCases[] = {
        {"", "オッズ履歴の行でありません"},
        {"QOH2" + good.substr(4), "オッズ履歴の行でありません"},
        {good + " ", "行の長さが合いません"},
        {lineOf("2025010506010111 0960 01:35:1:12:15"), "レースキーか発表時刻が正しくありません"},
        {lineOf("202501050601011 0930 01:35:1:12:15"), "レースキーか発表時刻が正しくありません"},
        {lineOf("2025010506010111 0930 01:35:1:12"), "馬の項目数が違います: 01:35:1:12"},
        {lineOf("2025010506010111 0930 29:35:1:12:15"), "馬番が範囲外です: 29:35:1:12:15"},
        {lineOf("2025010506010111 0930 01:x:1:12:15"), "馬の値が数でありません: 01:x:1:12:15"},
    };
    for (const auto& c : kCases) {
        auto parsed = ParseOddsHistoryLine(c.line);
        ASSERT_FALSE(parsed) << c.line;
        EXPECT_EQ(parsed.error(), c.reason) << c.line;
    }
    EXPECT_EQ(*ParseOddsHistoryLine(lineOf(payload)), Snap(kRace, "0930", 35));
}

}  // namespace
}  // namespace quindle::store
