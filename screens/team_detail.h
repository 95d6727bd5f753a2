// One team's detail page over the right part of the league table: records, result strips and
// its latest matches.
#pragma once

#include "console/text_console.h"
#include "season/season.h"

// `key` is the key number from the key reader (1..26 a letter); a key that names no team of
// the league, or a team without matches, draws nothing. `column_shift` is the league table's
// (2 moves the page two columns right). Returns the team number the key named (0 for none).
int DrawTeamDetail(const Season& store, TextConsole& console, int league, int key,
                   int column_shift);
