#include "platform/net/NetRuntime.h"

#include <algorithm>
#include <exception>
#include <mutex>

namespace longshot::net {

NetRuntime::NetRuntime(int threadCount) : context_(), work_(asio::make_work_guard(context_)) {
    threadCount = std::max(1, threadCount);
    for (int i = 0; i < threadCount; ++i) {
        workers_.emplace_back([this] {
            // A handler that throws must not take the process down from a worker thread; the
            // components catch their own faults, this is the last net.
            for (;;) {
                try {
                    context_.run();
                    return;
                } catch (...) {
                }
            }
        });
    }
}

NetRuntime::~NetRuntime() {
    work_.reset();
    context_.stop();
    for (auto& worker : workers_) {
        if (worker.get_id() == std::this_thread::get_id()) {
            worker.detach();  // the last holder let go on a worker: it cannot join itself
        } else if (worker.joinable()) {
            worker.join();
        }
    }
}

std::shared_ptr<NetRuntime> NetRuntime::Shared() {
    static std::mutex mutex;
    static std::weak_ptr<NetRuntime> instance;
    std::lock_guard lock(mutex);
    auto runtime = instance.lock();
    if (!runtime) {
        runtime = std::make_shared<NetRuntime>(2);
        instance = runtime;
    }
    return runtime;
}

bool NetRuntime::IsWorkerThread() const {
    const auto self = std::this_thread::get_id();
    return std::any_of(workers_.begin(), workers_.end(),
                       [&](const std::thread& t) { return t.get_id() == self; });
}

}  // namespace longshot::net
