/*
 * Builds a static site from the seasons of a directory and brings the output folder up to date.
 * RunSite loads the seasons, makes the folder, adds market prices to the loaded leagues, builds
 * the pages in memory and then replaces those whose bytes changed. The prices must be added before
 * the pages are built, since the builder reads them from the same data. Faulty season files do not
 * stop the run, but they make its status 1.
 */
#include "shell/command_site.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>

#include "season/year.h"
#include "shell/analyst_output.h"
#include "shell/club_files.h"
#include "shell/command_history.h"
#include "shell/odds_market.h"
#include "shell/option_table.h"
#include "site/site_pages.h"
#include "system/safe_files.h"

namespace {

constexpr const char* kSiteDetails =
    "Writes into OUT (made when missing) a page per season and league (the table\n"
    "with home and away, form strips, the draws round by round), an odds page per\n"
    "league, a page per club (places, record, head to head) and index.html, with\n"
    "one style sheet: plain HTML and SVG for any browser, offline. A page whose\n"
    "bytes did not change is left as it is. Points: each season by its league's\n"
    "rule of the time, unless --points says otherwise. A file that does not\n"
    "validate is named on standard error and left out (exit status 1).";

struct SiteOptions {
  std::string out, clubs_file;
  std::vector<std::string> years;
  // Stays empty without --points, which leaves the rule that SiteChoice starts with.
  std::optional<PointsRule> points;
};

// The prices of each match from the seasons' match archives, where they have them.
void AddMarket(const std::string& directory, SiteData& data, std::ostream& err) {
  std::vector<std::string> notes;
  const SeasonArchives archives = ReadSeasonArchives(directory, data.archive, notes);
  for (const std::string& note : notes) err << "leaguestats site: " << Printable(note) << "\n";
  // With no odds at all the leagues are left as they were loaded, so `market` is not sized to the
  // matches in that case.
  if (!archives.any_odds) return;
  // Archives and seasons are matched by position: archives.of[s] belongs to data.seasons[s].
  for (std::size_t s = 0; s < data.seasons.size() && s < archives.of.size(); ++s) {
    const MatchArchive& archive = archives.of[s];
    for (SiteLeague& league : data.seasons[s].leagues) {
      // One slot for each match keeps market[i] beside matches[i]; a match without an archive row
      // or prices keeps its empty slot.
      league.market.assign(league.matches.size(), std::nullopt);
      for (std::size_t i = 0; i < league.matches.size(); ++i) {
        const ArchiveRow* row = archive.Find(league.number, league.matches[i].order);
        if (row == nullptr) continue;
        // The row points into archive.rows, so the distance from the start is its index: the third
        // row gives 2. This needs Find to return an element of that vector, not a copy.
        const auto prices =
            MarketPricesOf(archive, static_cast<std::size_t>(row - archive.rows.data()));
        if (!prices) continue;
        league.market[i] = prices->prices;
        // The league is labelled with the source of its first match that has prices.
        if (league.market_source.empty()) league.market_source = prices->name;
      }
    }
  }
}

}  // namespace

int RunSite(const std::string& directory, const std::string& out, const SiteChoice& choice,
            std::ostream& err, const ClubRegister* clubs, SiteWrite* counts) {
  const auto data = std::make_unique<SiteData>(LoadSiteData(directory, clubs, choice));
  // Named here but not fatal: the remaining seasons are still written, and the last line of the
  // function turns the faults into status 1.
  ReportFaults(data->archive, err);
  if (data->seasons.empty()) {
    err << "leaguestats site: no valid season file (Year<yyyy>.txt) to read\n";
    return 1;
  }
  // The folder is made only once there is something to put in it.
  struct stat st {};
  // Tries to make the folder first and looks at the path only when that fails because something
  // exists. stat follows links, so a link to a folder is accepted. Missing parent folders are not
  // made, and mkdir's error is reported.
  if (::mkdir(out.c_str(), 0777) != 0 &&
      (errno != EEXIST || ::stat(out.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
    // EEXIST remains here only when the path is something other than a folder, so it is reported
    // as "not a directory"; a failed stat has put its own error in errno.
    const int error = errno == EEXIST ? ENOTDIR : errno;
    err << "leaguestats site: " << PrintableName(out) << ": " << std::strerror(error)
        << "; name a folder, new or of an earlier site\n";
    return 1;
  }
  AddMarket(directory, *data, err);
  const std::vector<SitePage> pages = BuildSitePages(*data);
  std::vector<NamedBytes> files;
  for (const SitePage& page : pages) files.push_back({page.name, page.bytes});
  std::vector<FileWrite> statuses;
  const FileWriteResult result = ReplaceFilesIfChanged(out, files, statuses);
  SiteWrite done;
  for (FileWrite status : statuses) {
    // Each comparison adds 1 or 0.
    done.written += status == FileWrite::kWritten;
    done.unchanged += status == FileWrite::kUnchanged;
  }
  // Filled before the result is tested, so a caller also gets the counts of a run that failed part
  // way. The earlier returns leave `counts` untouched.
  if (counts != nullptr) *counts = done;
  // Any overall status but kWritten is a failure, and result.name is then the page it concerns.
  if (result.status != FileWrite::kWritten) {
    err << "leaguestats site: " << PrintableName(out + "/" + result.name) << ": "
        << (result.status == FileWrite::kNotRegular ? "not a regular file"
                                                    : std::strerror(result.error))
        << "; " << done.written << " of " << pages.size() << " pages written\n";
    return 1;
  }
  err << "leaguestats site: " << done.written << (done.written == 1 ? " page" : " pages")
      << " written, " << done.unchanged << " unchanged in " << PrintableName(out) << "\n";
  // The pages are in place by now; a faulty season file still makes the status 1, so a script
  // notices the season left out.
  return data->archive.faults.empty() ? 0 : 1;
}

void AddSiteCommand(CLI::App& app, CommandRunner& run) {
  auto options = std::make_shared<SiteOptions>();
  CLI::App* sub = AddCommand(
      app, run, "site",
      [options] {
        SiteChoice choice;
        for (const std::string& y : options->years) {
          choice.years.push_back(Year::Parse(y)->value());
        }
        // Each season by its league's rule of the time, unless a rule is given.
        if (options->points) choice.rule = *options->points;
        return WithClubs("site", options->clubs_file, [&](const ClubRegister& clubs) {
          return RunSite(".", options->out, choice, std::cerr, &clubs);
        });
      },
      kSiteDetails);
  BindOption(*sub, "OUT", options->out)->required();
  BindOption(*sub, "--year", options->years);
  AddClubsOption(*sub, options->clubs_file);
  AddPointsOption(*sub, options->points);
}
