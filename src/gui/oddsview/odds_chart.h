#pragma once
// The win odds of a race's runners over the day, one line per runner on a
// logarithmic odds axis (a fall from 20 to 10 looks as large as one from 4 to
// 2: the same share of the pool moved), the time of day across. Runners whose
// odds fell sharply of late are drawn thick in the legend's red. Pointing at
// a point shows its runner, time, odds and popularity. Drawn with QPainter,
// as the analysis tab's chart is.

#include <QWidget>
#include <set>
#include <vector>

#include "core/analysis/odds_movement.h"

namespace quindle::gui {

class OddsChart : public QWidget {
    Q_OBJECT
  public:
    explicit OddsChart(QWidget* parent = nullptr);

    // The series to draw and the horse numbers of the sharp drops.
    void SetSeries(std::vector<analysis::RunnerOddsSeries> series, std::set<int> drops);
    const std::vector<analysis::RunnerOddsSeries>& Series() const { return series_; }
    const std::set<int>& Drops() const { return drops_; }

    // The colour of a horse number's line (also the table's).
    static QColor HorseColour(int horse);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    struct Axes;
    Axes AxesNow() const;

    std::vector<analysis::RunnerOddsSeries> series_;
    std::set<int> drops_;
};

}  // namespace quindle::gui
