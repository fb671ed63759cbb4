// The tab オッズ推移: the race on show's snapshots from the day's odds
// history as a chart and a table, the sharp drops by the settings in force,
// drawn again when the race's odds come in.

#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include "core/env/settings_file.h"
#include "core/fixtures/loader_fixture.h"
#include "core/store/files/odds_history_file.h"
#include "gui/oddsview/odds_chart.h"
#include "gui_test_support.h"

using namespace quindle;
using namespace quindle::gui;
using namespace quindle::gui::testing;

namespace {

constexpr const char* kRaceKey = "2025010506010101";

store::OddsSnapshot Snapshot(const char* time, int first, int second) {
    return {kRaceKey,
            time,
            {{1, first, first < second ? 1 : 2, 20, 30},
             {2, second, first < second ? 2 : 1, 15, 25},
             {3, store::kNoOddsTenths, 0, store::kNoOddsTenths, store::kNoOddsTenths}}};
}

QStringList Column(const QTableWidget* grid, int column) {
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r) cells << grid->item(r, column)->text();
    return cells;
}

}  // namespace

class OddsHistoryTabTest : public QObject {
    Q_OBJECT
  private slots:
    void theRaceOnShowDrawsItsSnapshotsAndMarksTheSharpDrops() {
        quindle::testing::ProgramFolderFixture folder;
        using quindle::testing::RaRec;
        using quindle::testing::SeRec;
        folder.WriteDay(
            "20250105", {RaRec("20250105", "06", 1).Entered(3).Line()},
            {{"06",
              {SeRec("20250105", "06", 1, 1).Line(), SeRec("20250105", "06", 1, 2).Line(),
               SeRec("20250105", "06", 1, 3).Line()}}},
            {});
        // Horse 1 from 10.0 to 6.0, the last fall from 9.5 within 20 minutes.
        QVERIFY(store::AppendOddsSnapshots(
                    folder.path(), "20250105",
                    {Snapshot("1000", 95, 52), Snapshot("0930", 100, 50), Snapshot("1020", 60, 55)})
                    .ok());
        RecordingSink sink;
        auto window = Start(folder.path(), sink);
        QVERIFY(window.ok());
        MainWindow& w = **window;
        w.show();
        QVERIFY(w.ShowStartView({"20250105", "0", "odds", false}).ok());
        QCOMPARE(NamedChild<QTabWidget>(w, "PageControl1")->currentWidget(),
                 NamedChild<QWidget>(w, "OddsSheet"));

        auto* chart = NamedChild<OddsChart>(w, "OddsChart");
        auto* grid = NamedChild<QTableWidget>(w, "OddsGrid");
        auto* status = NamedChild<QLabel>(w, "OddsStatusLabel");
        QVERIFY(chart && grid && status);
        QCOMPARE(chart->Series().size(), size_t{3});
        QCOMPARE(chart->Series()[0].points.size(), size_t{3});
        QCOMPARE(chart->Series()[0].points.front().win, 10.0);
        QVERIFY(chart->Series()[2].points.empty());  // withdrawn throughout
        QCOMPARE(chart->Drops(), (std::set<int>{1}));
        QCOMPARE(Column(grid, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(Column(grid, 1), (QStringList{"6.0", "5.5", QString::fromUtf8("取消")}));
        QCOMPARE(Column(grid, 2), (QStringList{"2", "1", ""}));
        QCOMPARE(Column(grid, 3), (QStringList{"-40%", "+10%", ""}));
        QCOMPARE(Column(grid, 4), (QStringList{QString::fromUtf8("↓"), "", ""}));
        QVERIFY2(status->text().contains(QString::fromUtf8("発表 3回（09:30〜10:20）")),
                 qPrintable(status->text()));

        // A stricter rule from the settings, and a new snapshot told by an
        // odds import: the tab follows both.
        QVERIFY(w.Settings().Write(env::settings::kOddsDropPercent, 50).ok());
        QVERIFY(
            store::AppendOddsSnapshots(folder.path(), "20250105", {Snapshot("1030", 40, 60)}).ok());
        QVERIFY(w.Document().ImportOdds().ok());
        QCOMPARE(chart->Series()[0].points.size(), size_t{4});
        QCOMPARE(chart->Drops(), (std::set<int>{1}));  // 9.5 to 4.0 is more than 50%
        QVERIFY(w.Settings().Write(env::settings::kOddsDropPercent, 60).ok());
        QVERIFY(w.Document().ImportOdds().ok());
        QVERIFY(chart->Drops().empty());
        QVERIFY(status->text().contains(QString::fromUtf8("発表 4回")));
        QVERIFY(sink.shown.empty());
    }
};

QTEST_MAIN(OddsHistoryTabTest)
#include "odds_history_tab_test.moc"
