// The report file "Info<year>.txt": every ranked team's records and form series, best first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "season/season.h"
#include "stats/ranking_keys.h"
#include "system/safe_files.h"

// The ranking's list and the report need this many ranked teams; with fewer neither exists.
inline constexpr int kMinRankedTeams = 25;

// 100 x Points / (2 x Played) with three decimals, rounded half up ("12.500").
std::string FormatPointsPercentage(std::uint8_t points, std::uint8_t played);

// The report's bytes for the ranked teams, best first (whatever their number).
std::string BuildInfoReport(const Season& store, const Ranking& ranking);

std::string InfoReportName(const Season& store);

// kSkipped: the caller asked for no file.
enum class ReportStatus { kWritten, kUnchanged, kFailed, kTooFewTeams, kSkipped };
struct ReportResult {
  ReportStatus status = ReportStatus::kTooFewTeams;
  int error = 0;             // errno when kFailed
  bool not_regular = false;  // kFailed: a FIFO, a device or a socket is at the name
  std::string path;          // directory + "/" + InfoReportName
};
// Builds the report and replaces it when its bytes changed; nothing with too few ranked teams.
ReportResult WriteInfoReport(const Season& store, const Ranking& ranking,
                             const std::string& directory);
ReportResult WriteInfoReport(const Season& store, const std::string& directory);
