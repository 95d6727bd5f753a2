/*
 * Cuts a short name out of the season store as a view, so nothing is copied.
 */
#include "season/team_short_name.h"

std::string_view TeamShortName(const Season& store, int league, int team) {
  if (league < 1 || league > kMaxLeagues || team < 0 || team > kMaxTeams) return {};
  const std::string_view name = store.Names[league][team].view();
  const std::size_t semicolon = name.find(';');
  // A leading semicolon gives an empty name.
  return semicolon == std::string_view::npos ? name.substr(0, 15) : name.substr(0, semicolon);
}
