#include "screens/info_report.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "season/team_short_name.h"
#include "stats/form_series.h"

namespace {

// Writes into memory made room for beforehand: the report's text is many short pieces.
struct ReportWriter {
  char* at;
  void Put(std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  }
  void Put(char ch) { *at++ = ch; }
  // A name from the season file: a control byte becomes '?', since the report is code page
  // 437 bytes, which have no escape of their own, and a line feed or ESC in a name would break
  // the report's lines or act on the terminal that shows it. Every other byte stays as the file
  // holds it.
  void PutName(std::string_view name) {
    for (const char ch : name) {
      const auto byte = static_cast<unsigned char>(ch);
      *at++ = byte < 0x20 || byte == 0x7F ? '?' : ch;
    }
  }
  void Number(unsigned long value) {
    if (value < 10) {  // most figures of the report: written without a general conversion
      Put(static_cast<char>('0' + value));
    } else if (value < 100) {
      Put(static_cast<char>('0' + value / 10));
      Put(static_cast<char>('0' + value % 10));
    } else {
      at = std::to_chars(at, at + 24, value).ptr;
    }
  }

  // "12.500": three decimals, rounded half up in integers (printf would round the binary
  // value). At most 9 characters.
  void PointsPercentage(std::uint8_t points, std::uint8_t played) {
    if (played == 0) {
      Put("0.000");
      return;
    }
    const unsigned long thousandths = (100000UL * points + played) / (2UL * played);
    Number(thousandths / 1000);
    const unsigned long fraction = thousandths % 1000;
    Put('.');
    Put(static_cast<char>('0' + fraction / 100));
    Put(static_cast<char>('0' + fraction / 10 % 10));
    Put(static_cast<char>('0' + fraction % 10));
  }

  // At most 30 characters.
  void GroupLine(std::string_view label, const GroupStats& g) {
    Put(label);
    Number(g.Won);
    Put(' ');
    Number(g.Drawn);
    Put(' ');
    Number(g.Lost);
    Put(' ');
    Number(g.GoalsFor);
    Put(':');
    Number(g.GoalsAgainst);
    Put("\r\n");
  }
};

// Room for one entry besides its series: 57 characters of its first line (a short name of
// at most 28), three record lines of at most 30 and the series line's 11 around the series.
constexpr std::size_t kEntryRoom = 57 + 3 * 30 + 11;

// Every team's series of the season, built league by league (one walk each) and kept
// compactly: one text, and per team where its series starts and ends in it.
class SeasonSeries {
 public:
  explicit SeasonSeries(const Season& store) {
    text_.reserve(static_cast<std::size_t>(kMaxRankedTeams) * 64);
    LeagueFormSeries series;
    for (int l = 1; l <= store.LeagueCount && l <= kMaxLeagues; ++l) {
      BuildLeagueFormSeries(store, l, series);
      for (std::size_t t = 1; t <= kMaxTeams; ++t) {
        const std::size_t start = text_.size();
        text_ += series[t].view();
        span_[static_cast<std::size_t>(l)][t] = {static_cast<std::uint32_t>(start),
                                                 static_cast<std::uint32_t>(series[t].size())};
      }
    }
  }
  std::string_view of(int league, int team) const {
    const auto [start, length] =
        span_[static_cast<std::size_t>(league)][static_cast<std::size_t>(team)];
    return std::string_view(text_).substr(start, length);
  }

 private:
  std::string text_;
  std::array<std::array<std::array<std::uint32_t, 2>, kMaxTeams + 1>, kMaxLeagues + 1> span_{};
};

}  // namespace

std::string FormatPointsPercentage(std::uint8_t points, std::uint8_t played) {
  char text[32];  // room for Number's 24 and more
  ReportWriter writer{text};
  writer.PointsPercentage(points, played);
  return std::string(text, static_cast<std::size_t>(writer.at - text));
}

std::string BuildInfoReport(const Season& store, const Ranking& ranking) {
  const int count = ranking.count;
  // Every league's series in one walk each, rather than one walk per ranked team.
  const SeasonSeries series(store);
  std::size_t room = 0;
  for (int k = 1; k <= count; ++k) {
    room += kEntryRoom + series.of(KeyLeague(ranking.at(k)), KeyTeam(ranking.at(k))).size();
  }
  std::string out(room, '\0');
  ReportWriter writer{out.data()};
  for (int k = 1; k <= count; ++k) {
    const RankingKey& key = ranking.at(k);
    const int league = KeyLeague(key), team = KeyTeam(key);
    const TeamStats& stats = store.Stats[league][team];
    writer.Put("\r\n #");
    if (k < 100) writer.Put(k < 10 ? "  " : " ");
    writer.Number(static_cast<unsigned long>(k));
    writer.Put(' ');
    writer.PutName(store.Names[league][0].view().substr(0, 3));
    writer.Put(" - ");
    writer.PutName(TeamShortName(store, league, team));
    writer.Put(" - ");
    writer.PointsPercentage(stats.Total.Points, stats.Total.Played);
    writer.Put("%\r\n");
    writer.GroupLine("   doma: ", stats.Home);
    writer.GroupLine("  vonku: ", stats.Away);
    writer.GroupLine(" celkom: ", stats.Total);
    writer.Put("  seria: ");
    writer.Put(series.of(league, team));
    writer.Put("\r\n");
  }
  out.resize(static_cast<std::size_t>(writer.at - out.data()));
  return out;
}

std::string InfoReportName(const Season& store) {
  return "Info" + std::string(store.CurrentYear.view()) + ".txt";
}

ReportResult WriteInfoReport(const Season& store, const Ranking& ranking,
                             const std::string& directory) {
  ReportResult result;
  result.path = directory + "/" + InfoReportName(store);
  if (ranking.count < kMinRankedTeams) {
    result.status = ReportStatus::kTooFewTeams;
    return result;
  }
  const FileWriteResult write =
      ReplaceFileIfChanged(directory, InfoReportName(store), BuildInfoReport(store, ranking));
  result.status = write.status == FileWrite::kWritten     ? ReportStatus::kWritten
                  : write.status == FileWrite::kUnchanged ? ReportStatus::kUnchanged
                                                          : ReportStatus::kFailed;
  result.error = write.error;
  result.not_regular = write.status == FileWrite::kNotRegular;
  return result;
}

ReportResult WriteInfoReport(const Season& store, const std::string& directory) {
  return WriteInfoReport(store, RankTeams(store), directory);
}
