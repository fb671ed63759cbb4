#include "gui/oddsview/odds_chart.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace quindle::gui {
namespace {

// Room around the plot for the axes' labels, and at its right for the
// numbers at the lines' ends (the first kEndLabels pixels) and the legend.
struct Margins {
    int left, right, top, bottom;
};
constexpr Margins kMargin{52, 84, 24, 40};
constexpr int kEndLabels = 24;
// Line heights of the end numbers and of the legend's rows.
constexpr double kLabelHeight = 11.0;
constexpr int kLegendRow = 16;
// A point's dot, and how near the pointer must come to it for its tip.
constexpr double kPointRadius = 2.5;
constexpr double kPickDistance = 8.0;
// The odds the axis labels, those inside its range.
constexpr double kOddsTicks[] = {1.0,  1.5,  2.0,  3.0,   5.0,   7.0,   10.0,  15.0,  20.0,
                                 30.0, 50.0, 70.0, 100.0, 150.0, 200.0, 300.0, 500.0, 999.9};
constexpr int kTimeTickMinutes = 30;
const QColor kDropColour(220, 20, 20);

QString Minute(int minute) {
    return QString::fromStdString(analysis::MinuteText(minute));
}

}  // namespace

struct OddsChart::Axes {
    QRectF plot;
    int firstMinute = 0;
    int lastMinute = 0;
    double lowLog = 0.0;
    double highLog = 1.0;

    double X(int minute) const {
        if (lastMinute == firstMinute) return plot.center().x();
        return plot.left() + plot.width() * (minute - firstMinute) /
                                 static_cast<double>(lastMinute - firstMinute);
    }
    double Y(double odds) const {
        return plot.bottom() - (std::log10(odds) - lowLog) / (highLog - lowLog) * plot.height();
    }
};

OddsChart::OddsChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OddsChart"));
    setMinimumSize(320, 220);
    setMouseTracking(true);
}

void OddsChart::SetSeries(std::vector<analysis::RunnerOddsSeries> series, std::set<int> drops) {
    series_ = std::move(series);
    drops_ = std::move(drops);
    update();
}

QColor OddsChart::HorseColour(int horse) {
    // Hues far apart for neighbouring numbers, dark enough on white; red is
    // kept for the drops.
    const int hue = (30 + (horse - 1) * 137) % 360;
    const int shade = horse % 2 == 0 ? 150 : 200;
    QColor colour = QColor::fromHsv(hue, 200, shade);
    if (hue < 20 || hue > 340) colour = QColor::fromHsv((hue + 40) % 360, 200, shade);
    return colour;
}

OddsChart::Axes OddsChart::AxesNow() const {
    Axes axes;
    axes.plot = QRectF(kMargin.left, kMargin.top, width() - kMargin.left - kMargin.right,
                       height() - kMargin.top - kMargin.bottom);
    double low = 0.0;
    double high = 0.0;
    bool any = false;
    for (const auto& s : series_) {
        for (const auto& pt : s.points) {
            if (!any) {
                axes.firstMinute = axes.lastMinute = pt.minute;
                low = high = pt.win;
                any = true;
            }
            axes.firstMinute = std::min(axes.firstMinute, pt.minute);
            axes.lastMinute = std::max(axes.lastMinute, pt.minute);
            low = std::min(low, pt.win);
            high = std::max(high, pt.win);
        }
    }
    if (any) {
        // A little room above and below the extreme lines.
        axes.lowLog = std::log10(std::max(1.0, low)) - 0.05;
        axes.highLog = std::log10(std::max(high, low * 1.5)) + 0.05;
    }
    return axes;
}

void OddsChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    const Axes axes = AxesNow();
    p.setPen(Qt::gray);
    p.drawRect(axes.plot);
    bool any = false;
    for (const auto& s : series_) any = any || !s.points.empty();
    if (!any) {
        p.setPen(Qt::black);
        p.drawText(axes.plot.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                   QString::fromUtf8("このレースのオッズ履歴はまだありません。\n"
                                     "オッズを取得するたびに、ここに単勝オッズの動きが出ます。"));
        return;
    }

    // The odds axis: labelled steps inside the range, on a log scale.
    p.setPen(QPen(QColor(225, 225, 225), 1));
    for (double odds : kOddsTicks) {
        const double y = axes.Y(odds);
        if (y < axes.plot.top() || y > axes.plot.bottom()) continue;
        p.drawLine(QPointF(axes.plot.left(), y), QPointF(axes.plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y - 8, kMargin.left - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(odds, 'f', odds < 10.0 ? 1 : 0));
        p.setPen(QPen(QColor(225, 225, 225), 1));
    }
    // The time axis: every half hour, and the ends.
    p.setPen(Qt::black);
    const int firstTick =
        (axes.firstMinute + kTimeTickMinutes - 1) / kTimeTickMinutes * kTimeTickMinutes;
    for (int minute = firstTick; minute <= axes.lastMinute; minute += kTimeTickMinutes) {
        const double x = axes.X(minute);
        p.setPen(QPen(QColor(235, 235, 235), 1));
        p.drawLine(QPointF(x, axes.plot.top()), QPointF(x, axes.plot.bottom()));
        p.setPen(Qt::black);
        p.drawText(QRectF(x - 30, axes.plot.bottom() + 2, 60, 16), Qt::AlignHCenter,
                   Minute(minute));
    }
    p.drawText(QRectF(axes.plot.left(), axes.plot.bottom() + 20, axes.plot.width(), 16),
               Qt::AlignHCenter, QString::fromUtf8("発表時刻"));
    p.drawText(QRectF(4, 2, 200, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("単勝オッズ（倍・対数目盛）"));

    // The lines, the drops last so that they stay on top.
    std::vector<const analysis::RunnerOddsSeries*> order;
    for (const auto& s : series_) order.push_back(&s);
    std::stable_partition(order.begin(), order.end(),
                          [this](const auto* s) { return !drops_.count(s->horse); });
    for (const auto* s : order) {
        if (s->points.empty()) continue;
        const bool drop = drops_.count(s->horse) > 0;
        const QColor colour = drop ? kDropColour : HorseColour(s->horse);
        QPainterPath path;
        for (size_t i = 0; i < s->points.size(); ++i) {
            const QPointF at(axes.X(s->points[i].minute), axes.Y(s->points[i].win));
            if (i == 0) {
                path.moveTo(at);
            } else {
                path.lineTo(at);
            }
        }
        p.setPen(QPen(colour, drop ? 3 : 1.5));
        p.drawPath(path);
        p.setBrush(colour);
        for (const auto& pt : s->points) {
            p.drawEllipse(QPointF(axes.X(pt.minute), axes.Y(pt.win)), kPointRadius, kPointRadius);
        }
        p.setBrush(Qt::NoBrush);
    }

    // The horse numbers at the lines' ends, moved apart where lines end close
    // together (runners at the top odds end on one point).
    struct EndLabel {
        double y;
        int horse;
    };
    std::vector<EndLabel> ends;
    for (const auto& s : series_) {
        if (!s.points.empty()) ends.push_back({axes.Y(s.points.back().win), s.horse});
    }
    std::sort(ends.begin(), ends.end(),
              [](const EndLabel& a, const EndLabel& b) { return a.y < b.y; });
    double below = -kLabelHeight;
    for (const EndLabel& end : ends) {
        const double y = std::max(end.y, below + kLabelHeight);
        below = y;
        p.setPen(drops_.count(end.horse) ? kDropColour : HorseColour(end.horse));
        p.drawText(QPointF(axes.plot.right() + 4, y + 4), QString::number(end.horse));
    }

    // The legend: horse number and colour, the drops marked.
    const double legendX = axes.plot.right() + kEndLabels;
    int row = 0;
    for (const auto& s : series_) {
        const bool drop = drops_.count(s.horse) > 0;
        const double y = axes.plot.top() + row * kLegendRow + 8;
        p.setPen(QPen(drop ? kDropColour : HorseColour(s.horse), drop ? 3 : 2));
        p.drawLine(QPointF(legendX, y), QPointF(legendX + 16, y));
        p.setPen(drop ? kDropColour : Qt::black);
        p.drawText(QPointF(legendX + 20, y + 5),
                   QString::number(s.horse) + (drop ? QString::fromUtf8("↓") : QString()));
        ++row;
    }
}

bool OddsChart::event(QEvent* e) {
    if (e->type() != QEvent::ToolTip) return QWidget::event(e);
    auto* help = static_cast<QHelpEvent*>(e);
    const Axes axes = AxesNow();
    const analysis::RunnerOddsSeries* best = nullptr;
    const analysis::OddsPoint* bestPoint = nullptr;
    double bestDistance = kPickDistance;
    for (const auto& s : series_) {
        for (const auto& pt : s.points) {
            const double d =
                std::hypot(axes.X(pt.minute) - help->pos().x(), axes.Y(pt.win) - help->pos().y());
            if (d <= bestDistance) {
                bestDistance = d;
                best = &s;
                bestPoint = &pt;
            }
        }
    }
    if (!best) {
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    QString tip = QString::fromUtf8("%1番  %2  単勝 %3倍")
                      .arg(best->horse)
                      .arg(Minute(bestPoint->minute))
                      .arg(bestPoint->win, 0, 'f', 1);
    if (bestPoint->winRank > 0) tip += QString::fromUtf8("  %1番人気").arg(bestPoint->winRank);
    QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

}  // namespace quindle::gui
