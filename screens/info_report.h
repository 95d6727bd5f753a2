// The report file "Info<year>.txt": every ranked team's records and form series, best first,
// and its safe replacement.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "season/season.h"
#include "stats/ranking_keys.h"

// The ranking's list and the report need this many ranked teams; with fewer neither exists.
inline constexpr int kMinRankedTeams = 25;

// 100 x Points / (2 x Played) with three decimals, rounded half up ("12.500").
std::string FormatPointsPercentage(std::uint8_t points, std::uint8_t played);

// The report's bytes for the ranked teams, best first (whatever their number).
std::string BuildInfoReport(const Season& store, const Ranking& ranking);

enum class FileWrite { kWritten, kUnchanged, kFailed };
struct FileWriteResult {
  FileWrite status = FileWrite::kFailed;
  int error = 0;  // errno of the step that failed
};

// Replaces directory/name with exactly `bytes`, or leaves everything as it was: written into a
// new temporary file beside it, flushed to the disk, then renamed over the name (a symbolic
// link there is replaced, not followed). A regular file that the user made read-only stays.
FileWriteResult ReplaceFile(const std::string& directory, const std::string& name,
                            std::string_view bytes);
// The same, but a regular file that already holds exactly `bytes` is left alone: no write, no
// flush, no rename.
FileWriteResult ReplaceFileIfChanged(const std::string& directory, const std::string& name,
                                     std::string_view bytes);
// ReplaceFile, true when it was written.
bool ReplaceFileSafely(const std::string& directory, const std::string& name,
                       std::string_view bytes);

std::string InfoReportName(const Season& store);

// kSkipped: the caller asked for no file.
enum class ReportStatus { kWritten, kUnchanged, kFailed, kTooFewTeams, kSkipped };
struct ReportResult {
  ReportStatus status = ReportStatus::kTooFewTeams;
  int error = 0;     // errno when kFailed
  std::string path;  // directory + "/" + InfoReportName
};
// Builds the report and replaces it when its bytes changed; nothing with too few ranked teams.
ReportResult WriteInfoReport(const Season& store, const Ranking& ranking,
                             const std::string& directory);
ReportResult WriteInfoReport(const Season& store, const std::string& directory);
