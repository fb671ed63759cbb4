#include "gui/oddsview/odds_view_controller.h"

#include <QLabel>
#include <QTableWidget>
#include <set>

#include "core/analysis/odds_movement.h"
#include "core/env/settings_file.h"
#include "core/store/files/odds_history_file.h"
#include "core/store/record_layout.h"
#include "gui/common/qt_text.h"
#include "gui/document/day_document.h"
#include "gui/oddsview/odds_chart.h"
#include "gui/oddsview/odds_page.h"

namespace quindle::gui {
namespace {

namespace head = store::layout::head;

constexpr double kPercent = 100.0;

QTableWidgetItem* Cell(const QString& text, const QColor& colour = Qt::black) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setForeground(colour);
    return item;
}

}  // namespace

OddsViewController::OddsViewController(FeatureContext context, OddsPage& page, QObject* parent)
    : QObject(parent), context_(context), page_(page) {
    DayDocument& document = context_.document;
    connect(&document, &DayDocument::raceShown, this, [this] { ShowOddsHistory(); });
    connect(&document, &DayDocument::dayLoadStarted, this, [this] { Clear({}); });
    connect(&document, &DayDocument::dayChanged, this, [this](int race, DayDocument::Change what) {
        const bool thisRace =
            race == DayDocument::kWholeDay || race == context_.document.CurrentRace();
        if (thisRace &&
            (what == DayDocument::Change::Odds || what == DayDocument::Change::Cleared)) {
            ShowOddsHistory();
        }
    });
    Clear({});
}

void OddsViewController::Clear(const QString& status) {
    page_.OddsStatusLabel->setText(status);
    page_.Chart->SetSeries({}, {});
    page_.OddsGrid->setRowCount(0);
}

void OddsViewController::ShowOddsHistory() {
    const DayDocument& document = context_.document;
    const int race = document.CurrentRace();
    if (document.DateText().empty() || race < 0 || race >= model::kRaces) {
        Clear({});
        return;
    }
    const model::RaImage& ra = document.Day().RaceRA(race);
    auto history =
        store::ReadOddsHistory(context_.session.ProgramFolder(), ra.Field(head::kRaceDate));
    if (!history) {
        Clear(FromUtf8(history.error()));
        return;
    }
    const std::vector<store::OddsSnapshot> snapshots =
        history->Race(std::string(ra.Field(head::kRaceKey)));
    const env::SettingsFile& settings = context_.session.Settings();
    const int dropPercent = settings.Read(env::settings::kOddsDropPercent);
    const int dropMinutes = settings.Read(env::settings::kOddsDropMinutes);

    std::vector<analysis::RunnerOddsSeries> series = analysis::WinOddsSeries(snapshots);
    std::set<int> drops;
    for (const auto& s : series) {
        if (analysis::SharpDrop(s, dropPercent, dropMinutes)) drops.insert(s.horse);
    }

    QString status = FromUtf8(app::RaceListText(document.Outcome(), race)) + QStringLiteral("  ");
    if (snapshots.empty()) {
        status += QString::fromUtf8("オッズ履歴なし");
    } else {
        status +=
            QString::fromUtf8("発表 %1回（%2〜%3）")
                .arg(snapshots.size())
                .arg(FromUtf8(analysis::MinuteText(analysis::MinuteOfDay(snapshots.front().time))))
                .arg(FromUtf8(analysis::MinuteText(analysis::MinuteOfDay(snapshots.back().time))));
    }
    status += QString::fromUtf8("  赤線・↓: 直近%1分で単勝が%2%を超えて下がった馬")
                  .arg(dropMinutes)
                  .arg(dropPercent);
    if (!history->problems.empty()) {
        status +=
            QString::fromUtf8("  （壊れた行 %1 を読み飛ばしました）").arg(history->problems.size());
    }
    page_.OddsStatusLabel->setText(status);

    page_.OddsGrid->setRowCount(static_cast<int>(series.size()));
    for (int row = 0; row < static_cast<int>(series.size()); ++row) {
        const analysis::RunnerOddsSeries& s = series[static_cast<size_t>(row)];
        const bool drop = drops.count(s.horse) > 0;
        page_.OddsGrid->setItem(row, 0,
                                Cell(QString::number(s.horse), OddsChart::HorseColour(s.horse)));
        if (s.points.empty()) {
            page_.OddsGrid->setItem(row, 1, Cell(QString::fromUtf8("取消")));
            for (int c = 2; c < 5; ++c) page_.OddsGrid->setItem(row, c, Cell({}));
            continue;
        }
        const analysis::OddsPoint& last = s.points.back();
        const double change = (last.win / s.points.front().win - 1.0) * kPercent;
        const QColor colour = drop ? QColor(220, 20, 20) : QColor(Qt::black);
        page_.OddsGrid->setItem(row, 1, Cell(QString::number(last.win, 'f', 1), colour));
        page_.OddsGrid->setItem(
            row, 2, Cell(last.winRank > 0 ? QString::number(last.winRank) : QString(), colour));
        page_.OddsGrid->setItem(
            row, 3,
            Cell(QStringLiteral("%1%2%").arg(change > 0 ? "+" : "").arg(change, 0, 'f', 0),
                 colour));
        page_.OddsGrid->setItem(row, 4, Cell(drop ? QString::fromUtf8("↓") : QString(), colour));
    }
    page_.Chart->SetSeries(std::move(series), std::move(drops));
}

}  // namespace quindle::gui
