#pragma once
// The tab "分析": scans the program folder's runner history over the chosen
// period (on the window's thread, pumping events so the bar moves and the
// cancel button answers), then fills the rates table, the backtest of the
// recommendation table's marks and the cumulative-return chart. It learns a
// new table from a learning period by the rules of quindle-cli learn-table,
// shows its backtest on a test period beside the current table's, and, when
// the user agrees, installs it as the program folder's table (the loaded
// day's marks follow at once). Parts of a backtest that fall in the period a
// table was learned on are marked as in-sample.

#include <QObject>
#include <optional>
#include <string>

#include "core/analysis/jockey_recommend_table.h"
#include "core/analysis/scanned_runner.h"
#include "core/load/history_scan.h"
#include "core/util/result.h"
#include "gui/common/event_pump.h"
#include "gui/common/feature_context.h"

namespace quindle::gui {

struct AnalysisPage;

class AnalysisController : public QObject {
    Q_OBJECT
  public:
    AnalysisController(FeatureContext context, AnalysisPage& page, QObject* parent = nullptr);

    // Scans the page's period and fills the tables; false when the scan
    // failed or was cancelled (the status line says which).
    bool ScanBtnClick();
    void CancelBtnClick();
    // Learns a table from the learning period and backtests it and the
    // current table on the test period; false when a scan failed or was
    // cancelled, or a period is empty (the learning status says which).
    bool LearnBtnClick();
    // Asks, then installs the learned table; true when it was installed.
    bool InstallBtnClick();

  private:
    // A scan of `from` to `to` with the page's bar and cancel button; the
    // buttons that start work are off meanwhile.
    Result<load::HistoryScan> Scan(const analysis::LearnedPeriod& period, load::TrioOdds trioOdds);
    void ShowGroups();
    void ShowBacktest();
    void ShowLearnedBacktest();
    void SetDefaultPeriods();
    void SetButtonsIdle();

    FeatureContext context_;
    AnalysisPage& page_;
    std::vector<analysis::ScannedRunner> runners_;
    analysis::LearnedPeriod scanned_;  // the period of runners_
    bool scanning_ = false;
    bool cancelRequested_ = false;

    // The last learning: the new table as its file's bytes, the table read
    // back from them, and the test period's runners.
    std::string learnedBytes_;
    analysis::JockeyRecommendTable learned_;
    analysis::LearnedPeriod tested_;
    std::vector<analysis::ScannedRunner> testRunners_;
};

}  // namespace quindle::gui
