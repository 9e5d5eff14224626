#pragma once
// A repeating timer on the network runtime. Each deadline is the previous deadline plus the
// period, never "now plus the period" when the handler ran, so the ticks do not drift. The
// handler runs on the executor given (a strand), so two runs never overlap.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include <asio/any_io_executor.hpp>

namespace longshot::net {

class RepeatingTimer {
public:
    using Handler = std::function<void()>;

    explicit RepeatingTimer(asio::any_io_executor executor);
    ~RepeatingTimer();  // Stop()
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    // (Re)starts the timer: the first run comes one period from now. Any thread.
    void Start(std::chrono::nanoseconds period, Handler handler);

    // After Stop returns the handler is not running (unless Stop was called from inside it) and
    // is never called again. Any thread.
    void Stop();

    bool running() const;

    // How many periods were skipped because a run came later than a whole period (a stalled
    // machine): the timer then moves to the next deadline on its grid instead of bursting.
    long skippedPeriods() const;

private:
    struct State;
    asio::any_io_executor executor_;
    mutable std::mutex mutex_;  // guards state_
    std::shared_ptr<State> state_;
    long skippedBefore_ = 0;  // skipped periods of states already stopped
};

}  // namespace longshot::net
