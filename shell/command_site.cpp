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
  std::optional<PointsRule> points;
};

}  // namespace

int RunSite(const std::string& directory, const std::string& out, const SiteChoice& choice,
            std::ostream& err, const ClubRegister* clubs, SiteWrite* counts) {
  if (::mkdir(out.c_str(), 0777) != 0 && errno != EEXIST) {
    err << "leaguestats site: " << PrintableName(out) << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  const auto data = std::make_unique<SiteData>(LoadSiteData(directory, clubs, choice));
  ReportFaults(data->archive, err);
  if (data->seasons.empty()) {
    err << "leaguestats site: no valid season file (Year<yyyy>.txt) to read\n";
    return 1;
  }
  SiteWrite done;
  for (const SitePage& page : BuildSitePages(*data)) {
    const FileWriteResult result = ReplaceFileIfChanged(out, page.name, page.bytes);
    if (result.status == FileWrite::kUnchanged) {
      ++done.unchanged;
    } else if (result.status == FileWrite::kWritten) {
      ++done.written;
    } else {
      err << "leaguestats site: " << PrintableName(out + "/" + page.name) << ": "
          << (result.status == FileWrite::kNotRegular ? "not a regular file"
                                                      : std::strerror(result.error))
          << "; nothing more written\n";
      if (counts != nullptr) *counts = done;
      return 1;
    }
  }
  if (counts != nullptr) *counts = done;
  err << "leaguestats site: " << done.written << (done.written == 1 ? " page" : " pages")
      << " written, " << done.unchanged << " unchanged in " << PrintableName(out) << "\n";
  return data->archive.faults.empty() ? 0 : 1;
}

void AddSiteCommand(CLI::App& app, CommandRunner& run) {
  auto options = std::make_shared<SiteOptions>();
  CLI::App* sub = BindCommand(app, "site");
  sub->footer(kSiteDetails);
  BindOption(*sub, "OUT", options->out)->required();
  BindOption(*sub, "--year", options->years);
  AddClubsOption(*sub, options->clubs_file);
  AddPointsOption(*sub, options->points);
  sub->callback([options, &run] {
    run = [options] {
      ClubRegister clubs;
      if (!LoadClubs("site", options->clubs_file, clubs)) return 1;
      SiteChoice choice;
      for (const std::string& y : options->years) choice.years.push_back(Year::Parse(y)->value());
      // Each season by its league's rule of the time, unless a rule is given.
      if (options->points) choice.rule = *options->points;
      return RunSite(".", options->out, choice, std::cerr, &clubs);
    };
  });
}
