#include "gui/analysis/analysis_controller.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "app/session.h"
#include "core/analysis/bet_stats.h"
#include "core/analysis/mark_backtest.h"
#include "core/load/day_files.h"
#include "core/load/history_scan.h"
#include "gui/analysis/analysis_page.h"
#include "gui/analysis/return_chart.h"
#include "gui/common/message_sink.h"
#include "gui/common/qt_text.h"
#include "gui/document/day_document.h"

namespace quindle::gui {
namespace {

using analysis::GroupBy;
using analysis::LearnedPeriod;
using analysis::RateEstimate;

// The test period a learning leaves by default: the newest months of the
// folder, while the months before them teach the table.
constexpr int kTestMonths = 4;

// The note of a backtest row that counts runs of the table's learning period.
QString InSampleNote() {
    return QString::fromUtf8("学習期間内 (参考)");
}

constexpr GroupBy kGroupings[] = {GroupBy::kPattern,    GroupBy::kJockey,    GroupBy::kVenue,
                                  GroupBy::kPopularity, GroupBy::kClassMove, GroupBy::kGetGive};

// The bar and the cancel button of the page as the scan's progress.
class PageProgress : public ProgressSink {
  public:
    PageProgress(QProgressBar* bar, const bool& cancel) : bar_(bar), cancel_(cancel) {}
    void SetRange(int maximum) override { bar_->setRange(0, maximum); }
    void SetPosition(int position) override { bar_->setValue(position); }
    void Pump() override { pump_.Pump(); }
    bool CancelRequested() const override { return cancel_; }

  private:
    QProgressBar* bar_;
    const bool& cancel_;
    EventPump pump_;
};

int Ymd(const QDate& d) {
    return d.year() * 10000 + d.month() * 100 + d.day();
}

QDate DateOfYmd(int ymd) {
    return QDate(ymd / 10000, ymd / 100 % 100, ymd % 100);
}

QDate DateOfDayText(const std::string& dateText) {
    const auto ymd = load::YmdOfDateText(dateText);
    return ymd ? QDate::fromString(QString::fromStdString(*ymd), QStringLiteral("yyyyMMdd"))
               : QDate();
}

LearnedPeriod PeriodOf(const QDateEdit* from, const QDateEdit* to) {
    return {Ymd(from->date()), Ymd(to->date())};
}

QString PeriodText(const LearnedPeriod& p) {
    const auto text = [](int ymd) { return DateOfYmd(ymd).toString(QStringLiteral("yyyy/MM/dd")); };
    return text(p.from) + QString::fromUtf8("～") + text(p.to);
}

QString Rate(const RateEstimate& r) {
    return QStringLiteral("%1 [%2-%3]")
        .arg(r.value, 0, 'f', 1)
        .arg(r.low, 0, 'f', 1)
        .arg(r.high, 0, 'f', 1);
}

// The cells of a backtest row: tickets, hits and rates of its win side, then
// of its place side.
QStringList BacktestCells(const analysis::BacktestRow& b) {
    return {QString::number(b.win.runners),
            QString::number(b.win.win.hits),
            Rate(b.win.WinHit()),
            Rate(b.win.win.Return()),
            QString::number(b.place.runners),
            QString::number(b.place.place.hits),
            Rate(b.place.PlaceHit()),
            Rate(b.place.place.Return())};
}

QStringList BacktestHeadings() {
    return {QString::fromUtf8("単点数"),  QString::fromUtf8("的中"),
            QString::fromUtf8("的中率%"), QString::fromUtf8("単回収率%"),
            QString::fromUtf8("複点数"),  QString::fromUtf8("的中"),
            QString::fromUtf8("的中率%"), QString::fromUtf8("複回収率%"),
            QString::fromUtf8("備考")};
}

// Numbers align right, names and notes left. Rows whose last cell is the
// in-sample note are greyed: they are there for reference.
void Fill(QTableWidget* table, const QStringList& headings, const std::vector<QStringList>& rows) {
    table->clear();
    table->setColumnCount(static_cast<int>(headings.size()));
    table->setHorizontalHeaderLabels(headings);
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QStringList& cells = rows[static_cast<size_t>(r)];
        const bool reference = !cells.isEmpty() && cells.back() == InSampleNote();
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            const bool number = c > 0 && !cells[c].isEmpty() && cells[c][0].isDigit();
            item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            if (reference) item->setForeground(Qt::gray);
            table->setItem(r, c, item);
        }
    }
    table->resizeColumnsToContents();
}

}  // namespace

AnalysisController::AnalysisController(FeatureContext context, AnalysisPage& page, QObject* parent)
    : QObject(parent), context_(context), page_(page) {
    connect(page_.ScanBtn, &QPushButton::clicked, this, [this] { ScanBtnClick(); });
    connect(page_.CancelBtn, &QPushButton::clicked, this, &AnalysisController::CancelBtnClick);
    connect(page_.LearnBtn, &QPushButton::clicked, this, [this] { LearnBtnClick(); });
    connect(page_.InstallBtn, &QPushButton::clicked, this, [this] { InstallBtnClick(); });
    connect(page_.GroupCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!scanning_) ShowGroups();
    });
    const analysis::LearnOptions defaults;
    page_.MinRidesSpin->setValue(defaults.minRides);
    page_.MinReturnSpin->setValue(defaults.minReturn);
    SetDefaultPeriods();
}

// The scan: the newest year of race days the program folder holds. The
// learning: every race day of the folder but the newest few months, which
// are the test; a folder of fewer months learns from its first two thirds.
void AnalysisController::SetDefaultPeriods() {
    const auto& days = context_.session.RaceDays();
    QDate newest = QDate::currentDate();
    QDate oldest = newest.addYears(-1);
    if (!days.empty()) {
        if (QDate d = DateOfDayText(days.front()); d.isValid()) newest = d;
        if (QDate d = DateOfDayText(days.back()); d.isValid()) oldest = d;
    }
    page_.ToDate->setDate(newest);
    page_.FromDate->setDate(newest.addYears(-1).addDays(1));

    QDate testFrom = newest.addMonths(-kTestMonths).addDays(1);
    if (testFrom <= oldest) testFrom = oldest.addDays(oldest.daysTo(newest) * 2 / 3 + 1);
    for (QDateEdit* edit :
         {page_.LearnFromDate, page_.LearnToDate, page_.TestFromDate, page_.TestToDate}) {
        edit->setDateRange(oldest, newest);
    }
    page_.LearnFromDate->setDate(oldest);
    page_.LearnToDate->setDate(testFrom.addDays(-1));
    page_.TestFromDate->setDate(testFrom);
    page_.TestToDate->setDate(newest);
}

Result<load::HistoryScan> AnalysisController::Scan(const LearnedPeriod& period,
                                                   load::TrioOdds trioOdds) {
    scanning_ = true;
    cancelRequested_ = false;
    for (QPushButton* b : {page_.ScanBtn, page_.LearnBtn, page_.InstallBtn}) b->setEnabled(false);
    page_.CancelBtn->setEnabled(true);
    PageProgress progress(page_.ScanBar, cancelRequested_);
    auto scan = load::ScanHistory(context_.session.ProgramFolder(), period.from, period.to,
                                  progress, trioOdds);
    scanning_ = false;
    SetButtonsIdle();
    return scan;
}

void AnalysisController::SetButtonsIdle() {
    page_.ScanBtn->setEnabled(true);
    page_.LearnBtn->setEnabled(true);
    page_.CancelBtn->setEnabled(false);
    // A table of the heading alone would mark nobody.
    page_.InstallBtn->setEnabled(learned_.size() > 1);
}

bool AnalysisController::ScanBtnClick() {
    if (scanning_) return false;
    page_.ScanStatus->setText(QString::fromUtf8("集計中…"));
    const LearnedPeriod period = PeriodOf(page_.FromDate, page_.ToDate);
    auto scan = Scan(period, load::TrioOdds::kRead);
    if (!scan) {
        page_.ScanStatus->setText(FromUtf8(scan.error()));
        return false;
    }
    runners_ = std::move(scan->runners);
    scanned_ = period;
    page_.ScanStatus->setText(
        QString::fromUtf8("%1頭の結果（馬の履歴 %2件）%3")
            .arg(runners_.size())
            .arg(scan->historyFiles)
            .arg(scan->problems.empty()
                     ? QString()
                     : QString::fromUtf8("、読めないファイル %1件").arg(scan->problems.size())));
    ShowGroups();
    ShowBacktest();
    return true;
}

void AnalysisController::CancelBtnClick() {
    if (scanning_) cancelRequested_ = true;
}

bool AnalysisController::LearnBtnClick() {
    if (scanning_) return false;
    const LearnedPeriod learnPeriod = PeriodOf(page_.LearnFromDate, page_.LearnToDate);
    const LearnedPeriod testPeriod = PeriodOf(page_.TestFromDate, page_.TestToDate);
    if (learnPeriod.from > learnPeriod.to || testPeriod.from > testPeriod.to) {
        page_.LearnStatus->setText(QString::fromUtf8("期間の始めが終わりより後です。"));
        return false;
    }
    page_.LearnStatus->setText(QString::fromUtf8("学習期間を集計中…"));
    // The rules of quindle-cli learn-table: the period's runners without the
    // trio odds, which no learned row depends on.
    auto learning = Scan(learnPeriod, load::TrioOdds::kSkip);
    if (!learning) {
        page_.LearnStatus->setText(FromUtf8(learning.error()));
        return false;
    }
    analysis::LearnOptions options;
    options.minRides = page_.MinRidesSpin->value();
    options.minReturn = page_.MinReturnSpin->value();
    options.period = learnPeriod;
    std::string bytes = analysis::LearnTable(learning->runners, options);
    const size_t learnedRunners = learning->runners.size();

    page_.LearnStatus->setText(QString::fromUtf8("検証期間を集計中…"));
    auto test = Scan(testPeriod, load::TrioOdds::kRead);
    if (!test) {
        page_.LearnStatus->setText(FromUtf8(test.error()));
        return false;
    }
    learnedBytes_ = std::move(bytes);
    learned_ = analysis::JockeyRecommendTable::FromText(learnedBytes_);
    testRunners_ = std::move(test->runners);
    tested_ = testPeriod;
    SetButtonsIdle();
    page_.LearnStatus->setText(
        QString::fromUtf8("学習した表: %1行 (学習期間 %2頭、検証期間 %3頭)%4")
            .arg(learned_.size() - 1)
            .arg(learnedRunners)
            .arg(testRunners_.size())
            .arg(learned_.size() > 1 ? QString() : QString::fromUtf8("。印の付く行がありません")));
    ShowLearnedBacktest();
    return true;
}

bool AnalysisController::InstallBtnClick() {
    if (scanning_ || learned_.size() <= 1) return false;
    const QString question =
        QString::fromUtf8(
            "学習した推奨表 (%1行、学習期間 %2) を jockdata.kcsv としてインストールしますか？\n"
            "今の表は jockdata.kcsv.bak に残します。")
            .arg(learned_.size() - 1)
            .arg(PeriodText(*learned_.LearnedOn()));
    if (!context_.messages.Ask(question)) return false;
    // A day load or a retrieval marks the day's runners as it goes.
    if (context_.document.Busy()) {
        page_.LearnStatus->setText(QString::fromUtf8(
            "開催日の読み込みかデータ取得の最中です。終わってからインストールしてください。"));
        return false;
    }
    if (Status s = context_.document.InstallJockeyTable(learnedBytes_); !s) {
        context_.messages.Inform(FromUtf8(s.error()), Beep::Yes);
        return false;
    }
    page_.LearnStatus->setText(
        QString::fromUtf8("インストールしました。今日の印を付け直しました。"));
    // The installed table is the current one now.
    ShowBacktest();
    ShowLearnedBacktest();
    return true;
}

void AnalysisController::ShowGroups() {
    const int index = std::max(0, page_.GroupCombo->currentIndex());
    const auto groups = analysis::TallyBy(runners_, kGroupings[index]);
    std::vector<QStringList> rows;
    for (const auto& g : groups) {
        const auto& t = g.tally;
        rows.push_back({FromUtf8(g.group), QString::number(t.runners), QString::number(t.win.hits),
                        QString::number(t.place.hits), Rate(t.WinHit()), Rate(t.PlaceHit()),
                        Rate(t.win.Return()), Rate(t.place.Return())});
    }
    Fill(page_.PatternGrid,
         {page_.GroupCombo->currentText(), QString::fromUtf8("頭数"), QString::fromUtf8("1着"),
          QString::fromUtf8("複勝圏"), QString::fromUtf8("勝率%"), QString::fromUtf8("複勝率%"),
          QString::fromUtf8("単回収率%"), QString::fromUtf8("複回収率%")},
         rows);
}

void AnalysisController::ShowBacktest() {
    const auto& table = context_.session.JockeyTable();
    const auto marks = analysis::MarkRunners(runners_, table);
    std::vector<QStringList> rows;
    for (const auto& b : analysis::Backtest(runners_, marks)) {
        QStringList row = QStringList{FromUtf8(b.group)} + BacktestCells(b);
        row << (analysis::InSample(b, scanned_, table.LearnedOn()) ? InSampleNote() : QString());
        rows.push_back(row);
    }
    Fill(page_.BacktestGrid, QStringList{QString::fromUtf8("印")} + BacktestHeadings(), rows);
    page_.Chart->SetLearnedPeriod(table.LearnedOn());
    page_.Chart->SetPoints(analysis::CumulativeReturn(runners_, marks));
}

// The whole-period rows (every mark, ◎, ☆, none) of both tables; a month
// row of each would double the table for what the scan's backtest shows.
void AnalysisController::ShowLearnedBacktest() {
    std::vector<QStringList> rows;
    const auto add = [&](const char* name, const analysis::JockeyRecommendTable& table) {
        const auto marks = analysis::MarkRunners(testRunners_, table);
        for (const auto& b : analysis::Backtest(testRunners_, marks)) {
            if (b.month != 0) continue;
            QStringList row =
                QStringList{QString::fromUtf8(name), FromUtf8(b.group)} + BacktestCells(b);
            row << (analysis::InSample(b, tested_, table.LearnedOn()) ? InSampleNote() : QString());
            rows.push_back(row);
        }
    };
    add("今の表", context_.session.JockeyTable());
    add("学習した表", learned_);
    Fill(page_.LearnGrid,
         QStringList{QString::fromUtf8("表"), QString::fromUtf8("印")} + BacktestHeadings(), rows);
}

}  // namespace quindle::gui
