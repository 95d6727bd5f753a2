#include "screens/ranking.h"

void DrawRanking(SeasonStore&, TextConsole&, const std::string&) {}
