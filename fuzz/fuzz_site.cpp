// Arbitrary bytes as one season of the site: the load (a refusal is a normal end), then every
// page. Aborts when a page's file name could leave the site's folder, or a page holds text that
// is not UTF-8 or a control character other than the line feed.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "bundled_clubs.h"
#include "site/site_pages.h"
#include "text/utf8.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool PlainName(const std::string& name) {
  if (!name.ends_with(".html") && !name.ends_with(".css")) return false;
  for (char ch : name.substr(0, name.rfind('.'))) {
    if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SeasonLoader loader;
  SiteData site;
  std::string refusal;
  SiteChoice choice;
  if (size > 0 && data[0] % 2 == 1) choice.rule = PointsRule{3, 1, 0};
  if (!AddSiteSeason(site, loader, 2005, std::string(reinterpret_cast<const char*>(data), size),
                     choice, refusal)) {
    Check(!refusal.empty());
    return 0;
  }
  IndexSiteTeams(site, &BundledClubs());
  for (const SitePage& page : BuildSitePages(site)) {
    Check(PlainName(page.name));
    Check(IsValidUtf8(page.bytes));
    for (char ch : page.bytes) Check(static_cast<unsigned char>(ch) >= 0x20 || ch == '\n');
  }
  return 0;
}
