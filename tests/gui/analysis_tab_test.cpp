// The tab 分析: shown with the statistics feature switch, it scans the
// program folder's runner history over its period into the rates table, the
// backtest and the chart, and a scan can be cancelled. On the small league it
// learns a table on one period, backtests it and the current table on
// another, and installs it: the card's marks follow at once, the old table
// stays as jockdata.kcsv.bak, and the new file names its learning period.

#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/analysis/race_card.h"
#include "core/fixtures/loader_fixture.h"
#include "core/load/jockey_table_file.h"
#include "core/text/cp932.h"
#include "gui/analysis/return_chart.h"
#include "gui_test_support.h"
#include "jvsim/downloaded_league.h"

using namespace quindle;
using namespace quindle::gui;
using namespace quindle::gui::testing;
namespace se = quindle::store::layout::se;

namespace {

// The start view that shows the tab 分析 and scans its period.
StartView AnalysisView() {
    StartView view;
    view.analysis = true;
    return view;
}

// Two horses that ran on 2024-12-01 and again on 2025-01-05: the first under
// the same jockey (連続騎乗, winning), the second under a new one (テン乗り).
void WriteLeague(const quindle::testing::ProgramFolderFixture& folder) {
    using quindle::testing::SeRec;
    const auto run = [](const char* ymd, int horse, const char* pedigree, const char* jockey,
                        int finish) {
        return SeRec(ymd, "06", 1, horse)
            .Put(se::kPedigree, pedigree)
            .Put(se::kJockeyCode, jockey)
            .PutNumber(se::kFinish, finish)
            .Line();
    };
    folder.WriteLines(folder.HistoryFile("2021100001"),
                      {run("20241201", 1, "2021100001", "00001", 3),
                       run("20250105", 1, "2021100001", "00001", 1)});
    folder.WriteLines(folder.HistoryFile("2021100002"),
                      {run("20241201", 2, "2021100002", "00002", 1),
                       run("20250105", 2, "2021100002", "00003", 2)});
    for (const char* ymd : {"20241201", "20250105"}) {
        folder.WriteDay(
            ymd, {quindle::testing::RaRec(ymd, "06", 1).Entered(2).Line()},
            {{"06",
              {run(ymd, 1, "2021100001", "00001", 1), run(ymd, 2, "2021100002", "00003", 2)}}},
            {});
    }
}

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The ◎/☆ marks of every runner of the loaded day, win then place.
std::vector<int> DayMarks(const model::RaceDay& day) {
    std::vector<int> marks;
    for (int race = 0; race < model::kRaces; ++race) {
        for (int slot = 0; slot < model::kRunners; ++slot) {
            marks.push_back(day.OutData(race).WinRecommend[static_cast<size_t>(slot)]);
            marks.push_back(day.OutData(race).PlaceRecommend[static_cast<size_t>(slot)]);
        }
    }
    return marks;
}

QString MarkText(int mark) {
    return mark == model::kMarkRecommend  ? U("◎")
           : mark == model::kMarkUpgraded ? U("☆")
                                          : QString();
}

// The column texts of `grid`.
QStringList Column(const QTableWidget* grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QTableWidgetItem* item = grid->item(r, column);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

}  // namespace

class AnalysisTabTest : public QObject {
    Q_OBJECT
  private slots:
    void scanFillsTheRatesTheBacktestAndTheChart() {
        quindle::testing::ProgramFolderFixture folder;
        WriteLeague(folder);
        folder.WriteBytes(folder.path() / "MasterControlOrin.key", "");
        RecordingSink sink;
        auto window = Start(folder.path(), sink);
        QVERIFY(window.ok());
        MainWindow& w = **window;
        w.show();
        auto* pages = w.findChild<QTabWidget*>("PageControl1");
        auto* sheet = w.findChild<QWidget*>("AnalysisSheet");
        QVERIFY(pages && sheet);
        QVERIFY(pages->isTabVisible(pages->indexOf(sheet)));
        QCOMPARE(pages->tabText(pages->indexOf(sheet)), QString::fromUtf8("分析"));

        QVERIFY(w.ShowStartView(AnalysisView()).ok());
        QCOMPARE(pages->currentWidget(), sheet);
        auto* grid = w.findChild<QTableWidget*>("PatternGrid");
        QVERIFY(grid);
        // The default period, the year up to the newest race day, holds both
        // days; the first day's runs have no run before them.
        QCOMPARE(grid->rowCount(), 4);  // テン乗り, 連続騎乗, なし, 合計
        QCOMPARE(grid->item(0, 0)->text(), QString::fromUtf8("テン乗り"));
        QCOMPARE(grid->item(1, 0)->text(), QString::fromUtf8("連続騎乗"));
        QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("1"));  // its one win
        QCOMPARE(grid->item(2, 0)->text(), QString::fromUtf8("なし"));
        QCOMPARE(grid->item(3, 1)->text(), QStringLiteral("4"));  // four runs in all
        auto* backtest = w.findChild<QTableWidget*>("BacktestGrid");
        QVERIFY(backtest && backtest->rowCount() >= 4);
        QCOMPARE(backtest->item(3, 0)->text(), QString::fromUtf8("印なし"));
        QCOMPARE(backtest->item(3, 1)->text(), QStringLiteral("4"));
        auto* chart = w.findChild<ReturnChart*>("ReturnChart");
        QVERIFY(chart);
        QCOMPARE(chart->Points().size(), size_t{2});  // one per race day
        QVERIFY(w.findChild<QPushButton*>("ScanBtn")->isEnabled());
        QVERIFY(!w.findChild<QPushButton*>("CancelBtn")->isEnabled());
    }

    void cancelEndsTheScanAndSaysSo() {
        quindle::testing::ProgramFolderFixture folder;
        WriteLeague(folder);
        folder.WriteBytes(folder.path() / "MasterControlOrin.key", "");
        RecordingSink sink;
        auto window = Start(folder.path(), sink);
        QVERIFY(window.ok());
        MainWindow& w = **window;
        w.show();
        auto* cancel = w.findChild<QPushButton*>("CancelBtn");
        // Clicked from the events the scan's first pump processes.
        QTimer::singleShot(0, cancel, [cancel] { cancel->click(); });
        QVERIFY(w.ShowStartView(AnalysisView()).ok());
        QCOMPARE(w.findChild<QLabel*>("ScanStatus")->text(),
                 QString::fromUtf8("集計を中止しました。"));
        QCOMPARE(w.findChild<QTableWidget*>("PatternGrid")->rowCount(), 0);
        QVERIFY(w.findChild<QPushButton*>("ScanBtn")->isEnabled());
    }

    // Learning on January of the small league, tested on February, with the
    // league's own table as the current one.
    void learnsATableShowsBothBacktestsAndInstallsIt() {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const std::filesystem::path store = work.filePath(QStringLiteral("league")).toStdString();
        const std::filesystem::path home = work.filePath(QStringLiteral("home")).toStdString();
        auto league =
            jvsim::testing::DownloadLeague(store, home, jvsim::league::LeagueSize::Small, 7);
        QVERIFY2(league.ok(), league.ok() ? "" : league.error().c_str());
        const std::string oldTable = ReadFile(store / "jockdata.kcsv");
        QVERIFY(!oldTable.empty());
        std::filesystem::copy_file(store / "jockdata.kcsv", home / "jockdata.kcsv");
        std::ofstream(home / "MasterControlOrin.key");

        RecordingSink sink;
        auto window = Start(home, sink);
        QVERIFY(window.ok());
        MainWindow& w = **window;
        w.show();
        // The day before the newest, whose final odds rank the runners.
        QVERIFY(w.ShowStartView({"20250208", "0", "card", false}).ok());
        QVERIFY(NamedChild<QLabel>(w, "JockeyTableLabel")->text().isEmpty());
        const std::vector<int> before = DayMarks(w.Day());
        QVERIFY(std::count(before.begin(), before.end(), model::kMarkNone) < std::ssize(before));

        NamedChild<QDateEdit>(w, "LearnFromDate")->setDate(QDate(2025, 1, 4));
        NamedChild<QDateEdit>(w, "LearnToDate")->setDate(QDate(2025, 1, 31));
        NamedChild<QDateEdit>(w, "TestFromDate")->setDate(QDate(2025, 2, 1));
        NamedChild<QDateEdit>(w, "TestToDate")->setDate(QDate(2025, 2, 9));
        NamedChild<QSpinBox>(w, "MinRidesSpin")->setValue(3);
        auto* install = NamedChild<QPushButton>(w, "InstallBtn");
        QVERIFY(!install->isEnabled());
        NamedChild<QPushButton>(w, "LearnBtn")->click();
        QVERIFY2(install->isEnabled(), qPrintable(NamedChild<QLabel>(w, "LearnStatus")->text()));

        // Both tables on the test period: every mark, ◎, ☆ and none of each,
        // with return and interval; neither was learned on February.
        auto* grid = NamedChild<QTableWidget>(w, "LearnGrid");
        QCOMPARE(Column(grid, 0),
                 (QStringList{U("今の表"), U("今の表"), U("今の表"), U("今の表"), U("学習した表"),
                              U("学習した表"), U("学習した表"), U("学習した表")}));
        QCOMPARE(Column(grid, 1).mid(4), (QStringList{U("◎☆"), U("◎"), U("☆"), U("印なし")}));
        QVERIFY(Column(grid, 1 + 4).at(4).contains(QRegularExpression("^\\d+\\.\\d \\[")));
        QCOMPARE(Column(grid, grid->columnCount() - 1), QStringList(8, QString()));
        // Marked and unmarked runners of the test period, once per table.
        const auto tickets = [&](int row) { return grid->item(row, 2)->text().toInt(); };
        QCOMPARE(tickets(0) + tickets(3), tickets(4) + tickets(7));
        QVERIFY(tickets(4) > 0);

        // Answered No, nothing changes.
        sink.answer = false;
        install->click();
        QCOMPARE(sink.asked.size(), size_t{1});
        QVERIFY(sink.asked.back().contains(U("2025/01/04～2025/01/31")));
        QCOMPARE(ReadFile(home / "jockdata.kcsv"), oldTable);
        QCOMPARE(DayMarks(w.Day()), before);

        sink.answer = true;
        install->click();
        QCOMPARE(sink.asked.size(), size_t{2});
        QCOMPARE(ReadFile(home / "jockdata.kcsv.bak"), oldTable);
        const std::string installed = ReadFile(home / "jockdata.kcsv");
        QVERIFY(installed.find(text::ToCp932("学習期間=20250104-20250131")) != std::string::npos);
        std::vector<std::string> problems;
        auto reread = load::LoadJockeyRecommendTable(home, problems);
        QVERIFY(reread.ok());
        QCOMPARE(reread->LearnedOn(), (analysis::LearnedPeriod{20250104, 20250131}));
        QVERIFY(problems.empty());

        // The day's marks are the new table's, and the card on show says so.
        const std::vector<int> after = DayMarks(w.Day());
        QVERIFY(after != before);
        auto* card = NamedChild<QTableWidget>(w, "StringGrid10");
        const int race = w.Document().CurrentRace();
        for (int slot = 0; slot < card->rowCount(); ++slot) {
            QCOMPARE(card->item(slot, analysis::kCardWinMark)->text(),
                     MarkText(w.Day().OutData(race).WinRecommend[static_cast<size_t>(slot)]));
            QCOMPARE(card->item(slot, analysis::kCardPlaceMark)->text(),
                     MarkText(w.Day().OutData(race).PlaceRecommend[static_cast<size_t>(slot)]));
        }
        // The installed table is the current one: its learning month of a
        // later scan is in-sample, February is not.
        QCOMPARE(Column(grid, 0).mid(0, 4), QStringList(4, U("今の表")));
        QCOMPARE(grid->item(0, 2)->text(), grid->item(4, 2)->text());
        NamedChild<QDateEdit>(w, "FromDate")->setDate(QDate(2025, 1, 4));
        NamedChild<QDateEdit>(w, "ToDate")->setDate(QDate(2025, 2, 9));
        NamedChild<QPushButton>(w, "ScanBtn")->click();
        auto* backtest = NamedChild<QTableWidget>(w, "BacktestGrid");
        const QStringList notes = Column(backtest, backtest->columnCount() - 1);
        const QStringList groups = Column(backtest, 0);
        QCOMPARE(groups.mid(4), (QStringList{U("2025-01"), U("2025-02")}));
        QCOMPARE(notes, (QStringList{U("学習期間内 (参考)"), U("学習期間内 (参考)"),
                                     U("学習期間内 (参考)"), U("学習期間内 (参考)"),
                                     U("学習期間内 (参考)"), QString()}));
    }

    void withoutATableTheStatusLineSaysWhereToLearnOne() {
        quindle::testing::ProgramFolderFixture folder;
        RecordingSink sink;
        auto window = Start(folder.path(), sink);
        QVERIFY(window.ok());
        QCOMPARE(NamedChild<QLabel>(**window, "JockeyTableLabel")->text(),
                 U("推奨表 (jockdata.kcsv) がありません: 分析タブで学習できます"));
    }

    void withoutTheSwitchTheTabStaysHidden() {
        quindle::testing::ProgramFolderFixture folder;
        RecordingSink sink;
        auto window = Start(folder.path(), sink);
        QVERIFY(window.ok());
        MainWindow& w = **window;
        auto* pages = w.findChild<QTabWidget*>("PageControl1");
        QVERIFY(!pages->isTabVisible(pages->indexOf(w.findChild<QWidget*>("AnalysisSheet"))));
        QVERIFY(!w.ShowStartView(AnalysisView()).ok());
    }
};

QTEST_MAIN(AnalysisTabTest)
#include "analysis_tab_test.moc"
