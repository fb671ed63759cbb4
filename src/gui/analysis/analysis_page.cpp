#include "gui/analysis/analysis_page.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/analysis/return_chart.h"
#include "gui/common/controls.h"

namespace quindle::gui {
namespace {

QDateEdit* MakeDate(QWidget* parent, const char* name) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    return edit;
}

QTableWidget* MakeTable(QWidget* parent, const char* name) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    // Rows of one line of text: the backtests of both tables fit at once.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    return table;
}

// `table` under its caption, as one pane of a splitter.
QWidget* Captioned(QWidget* parent, const char* caption, QWidget* table) {
    auto* pane = new QWidget(parent);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(QString::fromUtf8(caption), pane));
    layout->addWidget(table, 1);
    return pane;
}

// The controls of the learning on two rows, so that the tab needs no wider
// a window than the scan does: the learning period, its least rides and the
// button that learns; the test period, the least return and the button that
// installs; the status beside them.
QGridLayout* BuildLearnRows(AnalysisPage& a) {
    QWidget* sheet = a.AnalysisSheet;
    a.LearnFromDate = MakeDate(sheet, "LearnFromDate");
    a.LearnToDate = MakeDate(sheet, "LearnToDate");
    a.TestFromDate = MakeDate(sheet, "TestFromDate");
    a.TestToDate = MakeDate(sheet, "TestToDate");
    a.MinRidesSpin = new QSpinBox(sheet);
    a.MinRidesSpin->setObjectName(QStringLiteral("MinRidesSpin"));
    a.MinRidesSpin->setRange(1, 9999);
    a.MinRidesSpin->setToolTip(QString::fromUtf8("行にするのに要る騎乗数 (点数)"));
    a.MinReturnSpin = new QDoubleSpinBox(sheet);
    a.MinReturnSpin->setObjectName(QStringLiteral("MinReturnSpin"));
    a.MinReturnSpin->setRange(0.0, 10000.0);
    a.MinReturnSpin->setDecimals(0);
    a.MinReturnSpin->setSuffix(QStringLiteral("%"));
    a.MinReturnSpin->setToolTip(QString::fromUtf8("◎を付けるのに要る回収率"));
    a.LearnBtn = MakeButton(
        sheet, {"LearnBtn", "学習", "学習期間の成績から推奨表を作り、検証期間で今の表と比べます"});
    a.InstallBtn = MakeButton(
        sheet, {"InstallBtn", "インストール", "学習した推奨表を jockdata.kcsv として使います"});
    a.InstallBtn->setEnabled(false);
    a.LearnStatus = new QLabel(sheet);
    a.LearnStatus->setObjectName(QStringLiteral("LearnStatus"));
    a.LearnStatus->setWordWrap(true);

    auto* rows = new QGridLayout;
    const auto label = [sheet](const char* text) {
        return new QLabel(QString::fromUtf8(text), sheet);
    };
    const auto period = [&](int row, const char* name, QDateEdit* from, QDateEdit* to) {
        rows->addWidget(label(name), row, 0);
        rows->addWidget(from, row, 1);
        rows->addWidget(label("～"), row, 2);
        rows->addWidget(to, row, 3);
    };
    period(0, "学習期間", a.LearnFromDate, a.LearnToDate);
    period(1, "検証期間", a.TestFromDate, a.TestToDate);
    rows->addWidget(label("最低騎乗数"), 0, 4);
    rows->addWidget(a.MinRidesSpin, 0, 5);
    rows->addWidget(label("最低回収率"), 1, 4);
    rows->addWidget(a.MinReturnSpin, 1, 5);
    rows->addWidget(a.LearnBtn, 0, 6);
    rows->addWidget(a.InstallBtn, 1, 6);
    rows->addWidget(a.LearnStatus, 0, 7, 2, 1);
    rows->setColumnStretch(7, 1);
    return rows;
}

}  // namespace

AnalysisPage BuildAnalysisPage(QTabWidget* pages) {
    AnalysisPage a;
    a.AnalysisSheet = new QWidget(pages);
    a.AnalysisSheet->setObjectName(QStringLiteral("AnalysisSheet"));
    a.FromDate = MakeDate(a.AnalysisSheet, "FromDate");
    a.ToDate = MakeDate(a.AnalysisSheet, "ToDate");
    a.GroupCombo = new QComboBox(a.AnalysisSheet);
    a.GroupCombo->setObjectName(QStringLiteral("GroupCombo"));
    for (const char* name : {"騎乗パターン", "騎手", "場", "人気", "クラス", "Get/Give"}) {
        a.GroupCombo->addItem(QString::fromUtf8(name));
    }
    a.ScanBtn = MakeButton(a.AnalysisSheet, {"ScanBtn", "集計"});
    a.CancelBtn = MakeButton(a.AnalysisSheet, {"CancelBtn", "中止"});
    a.CancelBtn->setEnabled(false);
    a.ScanBar = new QProgressBar(a.AnalysisSheet);
    a.ScanBar->setObjectName(QStringLiteral("ScanBar"));
    a.ScanBar->setMaximumWidth(200);
    a.ScanStatus = new QLabel(a.AnalysisSheet);
    a.ScanStatus->setObjectName(QStringLiteral("ScanStatus"));

    a.PatternGrid = MakeTable(a.AnalysisSheet, "PatternGrid");
    a.BacktestGrid = MakeTable(a.AnalysisSheet, "BacktestGrid");
    a.Chart = new ReturnChart(a.AnalysisSheet);

    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QString::fromUtf8("期間"), a.AnalysisSheet));
    tools->addWidget(a.FromDate);
    tools->addWidget(new QLabel(QString::fromUtf8("～"), a.AnalysisSheet));
    tools->addWidget(a.ToDate);
    tools->addWidget(new QLabel(QString::fromUtf8("集計単位"), a.AnalysisSheet));
    tools->addWidget(a.GroupCombo);
    tools->addWidget(a.ScanBtn);
    tools->addWidget(a.CancelBtn);
    tools->addWidget(a.ScanBar);
    tools->addWidget(a.ScanStatus, 1);

    a.LearnGrid = MakeTable(a.AnalysisSheet, "LearnGrid");
    QGridLayout* learn = BuildLearnRows(a);

    auto* tables = new QSplitter(Qt::Vertical, a.AnalysisSheet);
    tables->addWidget(Captioned(tables, "集計期間の印の成績 (今の推奨表)", a.BacktestGrid));
    tables->addWidget(Captioned(tables, "検証期間の印の成績: 今の推奨表と学習した表", a.LearnGrid));
    auto* lower = new QSplitter(Qt::Horizontal, a.AnalysisSheet);
    lower->addWidget(tables);
    lower->addWidget(a.Chart);
    // The tables and the chart share what the window grows by.
    lower->setStretchFactor(0, 1);
    lower->setStretchFactor(1, 1);
    lower->setSizes({600, 400});
    auto* split = new QSplitter(Qt::Vertical, a.AnalysisSheet);
    split->addWidget(a.PatternGrid);
    split->addWidget(lower);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    split->setSizes({150, 450});

    auto* layout = new QVBoxLayout(a.AnalysisSheet);
    layout->addLayout(tools);
    layout->addLayout(learn);
    layout->addWidget(split, 1);

    const int index = pages->addTab(a.AnalysisSheet, QString::fromUtf8("分析"));
    pages->setTabVisible(index, false);
    return a;
}

}  // namespace quindle::gui
