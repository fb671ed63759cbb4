#include "app/day_load_pipeline.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "core/load/past_races.h"
#include "core/store/files/local_files.h"

namespace quindle::app {
namespace {

// Threads at most: each holds a model (about 24 MB) and the RA files of the
// past dates it met.
constexpr size_t kMaxThreads = 4;
// Days loaded ahead of the caller per thread, so the threads never wait for
// a slow write and the rows waiting stay few.
constexpr size_t kAheadPerThread = 2;

}  // namespace

DayLoadPipeline::DayLoadPipeline(const Session& session, std::vector<std::string> dateTexts)
    : folder_(session.ProgramFolder()),
      settings_(session.LoadSettings()),
      table_(session.JockeyTable()),
      clock_(load::LoadClockAt(session.Clock()())),
      dateTexts_(std::move(dateTexts)),
      loaded_(dateTexts_.size()) {
    const size_t hardware = std::max<size_t>(std::thread::hardware_concurrency(), 1);
    const size_t threads = std::min({kMaxThreads, hardware, dateTexts_.size()});
    ahead_ = kAheadPerThread * std::max<size_t>(threads, 1);
    for (size_t t = 0; t < threads; ++t) threads_.emplace_back([this] { Work(); });
}

DayLoadPipeline::~DayLoadPipeline() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
}

LoadedDayRows DayLoadPipeline::Take(size_t index) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return loaded_[index].has_value(); });
    LoadedDayRows day = std::move(*loaded_[index]);
    loaded_[index].reset();
    taken_ = index + 1;
    lock.unlock();
    changed_.notify_all();
    return day;
}

void DayLoadPipeline::Work() {
    auto model = std::make_unique<model::RaceDay>();
    store::LocalFiles files(folder_);
    load::PastRaceFinder pastRaces(files);
    for (;;) {
        size_t index = 0;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] {
                return stop_ || next_ >= dateTexts_.size() || next_ < taken_ + ahead_;
            });
            if (stop_ || next_ >= dateTexts_.size()) return;
            index = next_++;
        }
        LoadedDayRows day;
        try {
            day.outcome = load::LoadDay(*model, folder_, dateTexts_[index], settings_, table_,
                                        clock_, SilentProgress(), &pastRaces);
            if (day.outcome) day.rows = exports::DatabaseRowsOf(*model, day.outcome->raceIndexes);
        } catch (const std::exception& e) {
            // A day the model cannot hold fails alone, as a load does.
            day.outcome = Error{dateTexts_[index] + " の読み込みに失敗しました: " + e.what()};
        }
        {
            std::lock_guard lock(mutex_);
            loaded_[index] = std::move(day);
        }
        changed_.notify_all();
    }
}

}  // namespace quindle::app
