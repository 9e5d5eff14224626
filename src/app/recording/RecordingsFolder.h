#pragma once
// Where recordings are kept: "recordings" in the data directory, one file a battle named by the
// local time it began, the most recent kept and older ones removed.
#include <filesystem>
#include <string>
#include <vector>

namespace longshot::recording {

inline constexpr std::size_t kRecordingsKept = 20;

std::filesystem::path RecordingsDir(const std::filesystem::path& dataDir);
// A new file's name in `dir` ("battle-20270104-233012-01.lsrec", the number counting up when taken).
std::filesystem::path NewRecordingPath(const std::filesystem::path& dir);
// Removes all but the `keep` most recent recordings (by name: they are named by their time).
void KeepMostRecent(const std::filesystem::path& dir, std::size_t keep);
// The recordings in `dir`, oldest first.
std::vector<std::filesystem::path> ListRecordings(const std::filesystem::path& dir);

}  // namespace longshot::recording
