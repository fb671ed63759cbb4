#pragma once
// The tab "分析": a period, a grouping, the scan with its progress and cancel
// button, the table of rates by pattern (or another grouping), the backtest
// of the ◎/☆ marks and the chart of their cumulative return; below the scan,
// a learning period and a test period, the learning of a new recommendation
// table with its backtest beside the current table's, and its installation.
// Shown with the statistics feature switch.

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace quindle::gui {

class ReturnChart;

struct AnalysisPage {
    QWidget* AnalysisSheet = nullptr;
    QDateEdit* FromDate = nullptr;
    QDateEdit* ToDate = nullptr;
    QComboBox* GroupCombo = nullptr;   // pattern, jockey, venue, popularity, class move, Get/Give
    QPushButton* ScanBtn = nullptr;    // "集計"
    QPushButton* CancelBtn = nullptr;  // "中止"
    QProgressBar* ScanBar = nullptr;
    QLabel* ScanStatus = nullptr;
    QTableWidget* PatternGrid = nullptr;
    QTableWidget* BacktestGrid = nullptr;
    ReturnChart* Chart = nullptr;

    // Learning a table.
    QDateEdit* LearnFromDate = nullptr;
    QDateEdit* LearnToDate = nullptr;
    QDateEdit* TestFromDate = nullptr;
    QDateEdit* TestToDate = nullptr;
    QSpinBox* MinRidesSpin = nullptr;         // the tickets a row needs
    QDoubleSpinBox* MinReturnSpin = nullptr;  // the return (%) a row needs
    QPushButton* LearnBtn = nullptr;          // "学習"
    QPushButton* InstallBtn = nullptr;        // "インストール"
    QLabel* LearnStatus = nullptr;
    // The test period's backtest of the current table and of the learned one.
    QTableWidget* LearnGrid = nullptr;
};

// Adds the tab to `pages`; it starts hidden.
AnalysisPage BuildAnalysisPage(QTabWidget* pages);

}  // namespace quindle::gui
