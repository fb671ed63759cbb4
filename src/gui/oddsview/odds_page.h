#pragma once
// The tab "オッズ推移": the win odds of the race on show over the day, as a
// chart and as a table of each runner's latest odds, popularity and change,
// the sharp drops marked.

class QLabel;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace quindle::gui {

class OddsChart;

struct OddsPage {
    QWidget* OddsSheet = nullptr;
    QLabel* OddsStatusLabel = nullptr;  // race, snapshots, the drop rule
    OddsChart* Chart = nullptr;
    QTableWidget* OddsGrid = nullptr;  // 馬番, 単勝, 人気, 始値比, 急落
};

// Adds the tab to `pages`.
OddsPage BuildOddsPage(QTabWidget* pages);

}  // namespace quindle::gui
