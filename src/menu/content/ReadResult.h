#pragma once
// What a reader hands back: the record, or an error text that names the file and the member.
#include <optional>
#include <string>
#include <utility>

namespace longshot {

template <class Record>
class ReadResult {
public:
    static ReadResult Ok(Record record) {
        ReadResult result;
        result.record_ = std::move(record);
        return result;
    }
    static ReadResult Fail(std::string error) {
        ReadResult result;
        result.error_ = std::move(error);
        return result;
    }

    bool ok() const { return record_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const Record& value() const& { return *record_; }
    Record& value() & { return *record_; }
    Record&& value() && { return std::move(*record_); }
    const Record* operator->() const { return &*record_; }

    // Empty when ok(); otherwise e.g. `1_0.json: member "UPDATE.LEVEL1.STOCK.damage" must be a number, found a string`.
    const std::string& error() const { return error_; }

private:
    ReadResult() = default;
    std::optional<Record> record_;
    std::string error_;
};

}  // namespace longshot
