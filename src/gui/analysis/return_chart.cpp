#include "gui/analysis/return_chart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace quindle::gui {
namespace {

constexpr double kBreakEven = 100.0;
constexpr double kPercent = 100.0;
constexpr int kGap = 6;            // between labels and what they name
constexpr int kWantedTicks = 6;    // about this many percent ticks
constexpr int kMinTickGapPx = 24;  // but never closer than this
constexpr int kKeyLine = 20;       // length of a line in the key

double Percent(double paid, double stake) {
    return stake > 0 ? paid / stake * kPercent : 0.0;
}

QString DateLabel(int yyyymmdd) {
    return QStringLiteral("%1/%2/%3")
        .arg(yyyymmdd / 10000)
        .arg(yyyymmdd / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(yyyymmdd % 100, 2, 10, QLatin1Char('0'));
}

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts `span` into about
// `parts` parts.
double NiceStep(double span, int parts) {
    const double raw = span / std::max(1, parts);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0}) {
        if (m * power >= raw) return m * power;
    }
    return 10.0 * power;
}

}  // namespace

ReturnChart::ReturnChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ReturnChart"));
    // It takes whatever room its splitter pane has, in both directions.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize ReturnChart::sizeHint() const {
    return {400, 300};
}

QSize ReturnChart::minimumSizeHint() const {
    return {240, 180};
}

void ReturnChart::SetPoints(std::vector<analysis::CumulativePoint> points) {
    points_ = std::move(points);
    update();
}

void ReturnChart::SetLearnedPeriod(std::optional<analysis::LearnedPeriod> period) {
    learnedOn_ = period;
    update();
}

void ReturnChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const int line = fm.height();
    const QString yTitle = QString::fromUtf8("累積単勝回収率 (%、100% で元返し)");
    const QString xTitle = QString::fromUtf8("開催日");
    // Left: the axis title (turned) and the tick labels; below: the dates
    // and the axis title.
    const int left = line + kGap + fm.horizontalAdvance(QStringLiteral("1000%")) + kGap;
    const int right = fm.horizontalAdvance(DateLabel(20250101)) / 2 + kGap;
    const QRectF plot(left, line, width() - left - right, height() - line - 2 * line - 2 * kGap);

    p.setPen(Qt::black);
    p.save();
    p.translate(line, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, -line, plot.height(), line),
               Qt::AlignCenter | Qt::TextDontClip, yTitle);
    p.restore();
    p.drawText(QRectF(plot.left(), height() - line - kGap / 2.0, plot.width(), line),
               Qt::AlignCenter, xTitle);
    p.setPen(Qt::gray);
    p.drawRect(plot);
    if (points_.empty()) {
        p.setPen(Qt::black);
        p.drawText(plot.adjusted(kGap, kGap, -kGap, -kGap), Qt::AlignCenter | Qt::TextWordWrap,
                   QString::fromUtf8("集計すると、ここに印あり・印なしの単勝の累積回収率が出ます"));
        return;
    }

    // The axis spans every value of both lines and 100%.
    double low = kBreakEven;
    double high = kBreakEven;
    for (const auto& pt : points_) {
        for (double v :
             {Percent(pt.markedPaid, pt.markedStake), Percent(pt.unmarkedPaid, pt.unmarkedStake)}) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    const int ticks = std::clamp(static_cast<int>(plot.height()) / kMinTickGapPx, 2, kWantedTicks);
    const double step = NiceStep(high - low, ticks);
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
    if (high <= low) high = low + step;
    const auto y = [&](double v) {
        return plot.bottom() - (v - low) / (high - low) * plot.height();
    };
    const size_t n = points_.size();
    const auto x = [&](size_t i) {
        return n < 2 ? plot.center().x()
                     : plot.left() +
                           plot.width() * static_cast<double>(i) / static_cast<double>(n - 1);
    };

    // The learned days, shaded behind the lines.
    if (learnedOn_) {
        std::optional<size_t> first, last;
        for (size_t i = 0; i < n; ++i) {
            if (!learnedOn_->Overlaps(points_[i].date, points_[i].date)) continue;
            if (!first) first = i;
            last = i;
        }
        if (first) {
            const double half = n < 2 ? plot.width() / 2 : plot.width() / (n - 1) / 2.0;
            const QRectF band(QPointF(std::max(plot.left(), x(*first) - half), plot.top()),
                              QPointF(std::min(plot.right(), x(*last) + half), plot.bottom()));
            p.fillRect(band, QColor(235, 235, 235));
            p.setPen(Qt::darkGray);
            p.drawText(band.adjusted(kGap, 0, -kGap, -kGap),
                       Qt::AlignBottom | Qt::AlignHCenter | Qt::TextWordWrap,
                       QString::fromUtf8("学習期間内 (参考)"));
        }
    }

    // Percent ticks with faint grid lines; 100% dashed.
    for (double v = low; v <= high + step / 2; v += step) {
        p.setPen(QColor(225, 225, 225));
        p.drawLine(QPointF(plot.left(), y(v)), QPointF(plot.right(), y(v)));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y(v) - line / 2.0, left - kGap, line),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(v, 0, 'f', 0));
    }
    p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    p.drawLine(QPointF(plot.left(), y(kBreakEven)), QPointF(plot.right(), y(kBreakEven)));

    // Dates under the axis, as many as fit side by side.
    const int labelWidth = fm.horizontalAdvance(DateLabel(20250101)) + 2 * kGap;
    const size_t labels = std::clamp<size_t>(static_cast<size_t>(plot.width()) / labelWidth, 1, n);
    p.setPen(Qt::black);
    for (size_t k = 0; k < labels; ++k) {
        const size_t i = labels < 2 ? n - 1 : k * (n - 1) / (labels - 1);
        const double at = x(i);
        p.drawLine(QPointF(at, plot.bottom()), QPointF(at, plot.bottom() + kGap / 2.0));
        p.drawText(QRectF(at - labelWidth / 2.0, plot.bottom() + kGap / 2.0, labelWidth, line),
                   Qt::AlignCenter, DateLabel(points_[i].date));
    }

    const auto draw = [&](bool marked, const QColor& colour, const QString& label, int row) {
        QPainterPath path;
        for (size_t i = 0; i < n; ++i) {
            const auto& pt = points_[i];
            const double v = marked ? Percent(pt.markedPaid, pt.markedStake)
                                    : Percent(pt.unmarkedPaid, pt.unmarkedStake);
            const QPointF at(x(i), y(v));
            if (i == 0) {
                path.moveTo(at);
            } else {
                path.lineTo(at);
            }
        }
        p.setPen(QPen(colour, 2));
        p.drawPath(path);
        const QPointF key(plot.left() + kGap, plot.top() + line * (row + 1));
        p.drawLine(key, key + QPointF(kKeyLine, 0));
        p.setPen(Qt::black);
        p.drawText(key + QPointF(kKeyLine + kGap, fm.ascent() / 2.0 - 1), label);
    };
    draw(true, QColor(220, 30, 30), QString::fromUtf8("印あり（単勝）"), 0);
    draw(false, QColor(30, 80, 220), QString::fromUtf8("印なし（単勝）"), 1);
}

}  // namespace quindle::gui
