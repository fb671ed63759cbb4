#pragma once
// The cumulative return of the win tickets on marked and on unmarked runners
// over the days of a backtest, as two lines on one axis of percent returned
// (100% is breaking even). The days the recommendation table was learned on
// are shaded: there the marked line shows the table on what taught it. Drawn
// with QPainter: two polylines need no chart library, and the window keeps to
// the Qt modules every platform has.

#include <QWidget>
#include <optional>
#include <vector>

#include "core/analysis/jockey_recommend_table.h"
#include "core/analysis/mark_backtest.h"

namespace quindle::gui {

class ReturnChart : public QWidget {
    Q_OBJECT
  public:
    explicit ReturnChart(QWidget* parent = nullptr);

    void SetPoints(std::vector<analysis::CumulativePoint> points);
    const std::vector<analysis::CumulativePoint>& Points() const { return points_; }
    // The period the table of the marks was learned on; nothing: unknown.
    void SetLearnedPeriod(std::optional<analysis::LearnedPeriod> period);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<analysis::CumulativePoint> points_;
    std::optional<analysis::LearnedPeriod> learnedOn_;
};

}  // namespace quindle::gui
