// The pages of the season site, built in memory from what LoadSiteData gathered: an index of
// seasons and clubs, per season and league its tables, draw chart and odds page, per club its
// places, record and meetings. Every file name is made here from numbers and folded letters,
// so none can leave the site's folder.
#pragma once

#include <string>
#include <vector>

#include "site/site_data.h"

struct SitePage {
  std::string name;   // [a-z0-9-] and ".html" or ".css": a file of the site's folder
  std::string bytes;  // the same for the same seasons, so an unchanged page is left alone
};

// The style sheet first, then the index, then the pages of every season and club.
std::vector<SitePage> BuildSitePages(const SiteData& data);

// The file name of a league's page and of a club's (exposed for the tests).
std::string LeaguePageName(int year, int league);
std::string ClubSlug(std::string_view name);
