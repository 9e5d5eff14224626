#pragma once
// A record that the network thread replaces whole while the main thread reads it: readers take
// the current record once (load) and read every field from that one copy, so none ever sees a
// record half old and half new. Never empty: it starts as a default (all zero) record.
//
// std::atomic_load / std::atomic_store rather than std::atomic<std::shared_ptr>: the latter trips
// a false ThreadSanitizer report with this libstdc++.
#include <memory>

namespace longshot {

template <class Record>
class SharedRecord {
public:
    SharedRecord() : current_(std::make_shared<const Record>()) {}

    std::shared_ptr<const Record> load() const { return std::atomic_load(&current_); }
    void store(std::shared_ptr<const Record> record) {
        if (record) std::atomic_store(&current_, std::move(record));
    }

private:
    std::shared_ptr<const Record> current_;
};

}  // namespace longshot
