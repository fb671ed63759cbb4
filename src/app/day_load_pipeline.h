#pragma once
// Loading many race days in the background for work that takes them one by
// one in date order (the database export): a few threads load the days
// ahead, each with its own model and a past-race finder it keeps across its
// loads (so the RA files of past dates are read once per thread rather than
// once per day), and turn each day into rows; the caller takes the days in
// order on its own thread while the next ones load.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/session.h"
#include "core/exports/database_rows.h"
#include "core/load/day_loader.h"
#include "core/util/result.h"

namespace quindle::app {

struct LoadedDayRows {
    Result<load::DayLoadOutcome> outcome = Error{""};
    exports::DatabaseDayRows rows;
};

class DayLoadPipeline {
  public:
    // Starts loading `dateTexts` with what the session's day load uses (its
    // folder, settings, jockey table and the clock now). The session must
    // outlive the pipeline.
    DayLoadPipeline(const Session& session, std::vector<std::string> dateTexts);
    // Stops the threads after the days they are loading.
    ~DayLoadPipeline();
    DayLoadPipeline(const DayLoadPipeline&) = delete;
    DayLoadPipeline& operator=(const DayLoadPipeline&) = delete;

    // Day `index` of the list, waiting until it is loaded. Days are taken in
    // order, each once.
    LoadedDayRows Take(size_t index);

  private:
    void Work();

    const std::filesystem::path folder_;
    const load::DayLoadSettings settings_;
    const analysis::JockeyRecommendTable& table_;
    const load::LoadClock clock_;
    const std::vector<std::string> dateTexts_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<LoadedDayRows>> loaded_;
    size_t ahead_ = 0;  // days the threads may load beyond those taken
    size_t next_ = 0;   // the next day a thread takes up
    size_t taken_ = 0;  // days the caller has taken
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace quindle::app
