#pragma once
// The network runtime: one asio io_context run by two worker threads. Every socket completion
// and every timer of the process runs there. The lazily made shared instance is the one the game
// uses; tests may make their own. Holders keep it alive with a shared_ptr, so it outlives every
// client that uses it.
#include <memory>
#include <thread>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

namespace longshot::net {

class NetRuntime {
public:
    explicit NetRuntime(int threadCount = 2);
    ~NetRuntime();  // stops the context and joins the workers
    NetRuntime(const NetRuntime&) = delete;
    NetRuntime& operator=(const NetRuntime&) = delete;

    // The process-wide runtime, made on first use.
    static std::shared_ptr<NetRuntime> Shared();

    asio::io_context& context() { return context_; }
    // True on one of this runtime's worker threads.
    bool IsWorkerThread() const;

private:
    asio::io_context context_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::vector<std::thread> workers_;
};

}  // namespace longshot::net
