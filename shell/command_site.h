// `leaguestats site OUT`: the seasons of the directory as a static site in the folder OUT,
// pages that need no server and no script. A second run rewrites only the pages that changed.
#pragma once

#include <ostream>
#include <string>

#include "shell/command_line.h"
#include "site/site_data.h"
#include "stats/club_register.h"

void AddSiteCommand(CLI::App& app, CommandRunner& run);

// What a run did to the folder.
struct SiteWrite {
  int written = 0, unchanged = 0;
};

// The command's work: the seasons of `directory` as pages in `out` (made when missing).
// Returns the status; what was written is counted into `counts`.
int RunSite(const std::string& directory, const std::string& out, const SiteChoice& choice,
            std::ostream& err, const ClubRegister* clubs = nullptr, SiteWrite* counts = nullptr);
