/*
 * Turns each reminder call into a JSON schedule on the calling thread and posts a background job
 * that writes it to the schedule file. The jobs share a Writes record, whose counters let a late
 * job see that a newer schedule has been handled and let the destructor wait until every job has
 * finished.
 */
#include "platform/ads/desktop_notification.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/core/background_jobs.h"
#include "platform/core/log.h"
#include "platform/device/file_system.h"

namespace velmora {
namespace {

constexpr long long SECONDS_PER_DAY = 24 * 60 * 60;

long long SecondsNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Jobs may run in any order: each write knows its place, and an older one never lands last.
struct DesktopNotification::Writes {
    // Guards the three counters, and is held during the file write so that two jobs never write
    // the schedule at once.
    std::mutex mutex;
    std::condition_variable finished;
    long asked = 0;    // schedules asked for, on the main thread
    long written = 0;  // the newest schedule on disk
    long done = 0;     // jobs that have run, written or passed over
};

DesktopNotification::DesktopNotification(std::filesystem::path dataDir, DeviceRecorder& recorder,
                                         std::function<long long()> clock)
    : dataDir(std::move(dataDir)),
      recorder(recorder),
      now(clock ? std::move(clock) : SecondsNow),
      writes(std::make_shared<Writes>()) {}

DesktopNotification::~DesktopNotification() {
    // Where the jobs run on the main thread, the writes still waiting run here.
    SharedBackgroundJobs().WaitIdle();
    // Equal counts mean that each job posted by this object has run, including those passed over.
    std::unique_lock lock(writes->mutex);
    writes->finished.wait(lock, [this] { return writes->done == writes->asked; });
}

AlarmReceiverRef DesktopNotification::NewAlarmReceiver() {
    recorder.Record("notification", "new AlarmReceiver");
    return AlarmReceiverRef{++receivers};
}

void DesktopNotification::SetNotificationWithThreeDayRepetition(const std::string& title,
                                                                const std::string& text,
                                                                ActivityRef activity) {
    recorder.Record("notification", "setNotificationWithThreeDayRepetition",
                    {{"title", title}, {"text", text}, {"activity", activity.id}});
    long long scheduledAt = now();
    // A call at second 1000 gives firstAt 260200, since three days are 259200 seconds.
    nlohmann::json schedule{{"title", title},
                            {"text", text},
                            {"scheduledAt", scheduledAt},
                            {"firstAt", scheduledAt + REPEAT_DAYS * SECONDS_PER_DAY},
                            {"repeatSeconds", REPEAT_DAYS * SECONDS_PER_DAY}};
    std::string bytes = nlohmann::json{{"reminder", schedule}}.dump(2) + "\n";
    long place = 0;
    {
        std::lock_guard lock(writes->mutex);
        // The place is fixed when the call is made, so it follows the order of calls whatever
        // order the jobs run in.
        place = ++writes->asked;
    }
    // The job captures copies and the shared Writes, not this, so it touches no member of the
    // object.
    SharedBackgroundJobs().Post([state = writes, place, folder = dataDir, file = ScheduleFile(),
                                 bytes = std::move(bytes)] {
        std::lock_guard lock(state->mutex);
        // If the job with place 2 runs first, written becomes 2 and the job with place 1 leaves
        // the file alone.
        if (place > state->written) {
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            DeviceStatus written = WriteFileAtomically(
                file, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            if (!written)
                Log::Warning("notification", "the reminder was not kept: " + written.Error());
            state->written = place;
        }
        // Counted for passed-over and failed writes too; otherwise the destructor's wait would
        // never end.
        ++state->done;
        state->finished.notify_all();
    });
}

}  // namespace velmora
