#include "gui/oddsview/odds_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/common/controls.h"
#include "gui/oddsview/odds_chart.h"

namespace quindle::gui {

OddsPage BuildOddsPage(QTabWidget* pages) {
    OddsPage page;
    page.OddsSheet = new QWidget(pages);
    page.OddsSheet->setObjectName(QStringLiteral("OddsSheet"));
    page.OddsStatusLabel = MakeLabel(page.OddsSheet, "OddsStatusLabel");
    page.OddsStatusLabel->setWordWrap(true);
    page.Chart = new OddsChart(page.OddsSheet);
    page.OddsGrid = new QTableWidget(0, 5, page.OddsSheet);
    page.OddsGrid->setObjectName(QStringLiteral("OddsGrid"));
    page.OddsGrid->setHorizontalHeaderLabels(
        {QString::fromUtf8("馬番"), QString::fromUtf8("単勝"), QString::fromUtf8("人気"),
         QString::fromUtf8("始値比"), QString::fromUtf8("急落")});
    page.OddsGrid->verticalHeader()->setVisible(false);
    page.OddsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    page.OddsGrid->setSelectionMode(QAbstractItemView::NoSelection);
    const int widths[] = {40, 56, 40, 60, 40};
    int total = 2 * page.OddsGrid->frameWidth() + 20;  // room for a scroll bar
    for (int c = 0; c < 5; ++c) {
        page.OddsGrid->setColumnWidth(c, widths[c]);
        total += widths[c];
    }
    page.OddsGrid->setFixedWidth(total);

    auto* body = new QHBoxLayout;
    body->addWidget(page.Chart, 1);
    body->addWidget(page.OddsGrid);
    auto* layout = new QVBoxLayout(page.OddsSheet);
    layout->addWidget(page.OddsStatusLabel);
    layout->addLayout(body, 1);
    pages->addTab(page.OddsSheet, QString::fromUtf8("オッズ推移"));
    return page;
}

}  // namespace quindle::gui
