#pragma once
// The tab "オッズ推移": follows the race on show and the odds imports of the
// day document, reads the race's snapshots from the day's odds history and
// shows them; the sharp drops follow the settings "OddsHistory"/"DropPercent"
// and "DropMinutes", read at each drawing.

#include <QObject>

#include "gui/common/feature_context.h"

namespace quindle::gui {

struct OddsPage;

class OddsViewController : public QObject {
    Q_OBJECT
  public:
    OddsViewController(FeatureContext context, OddsPage& page, QObject* parent = nullptr);

    // Shows the odds history of the race on show (nothing without one).
    void ShowOddsHistory();

  private:
    void Clear(const QString& status);

    FeatureContext context_;
    OddsPage& page_;
};

}  // namespace quindle::gui
