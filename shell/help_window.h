// The help window of leaguestats: the keys and what the columns of the first screen, the
// league table and the team detail mean, over whatever screen is shown, until a key. Only cells
// change, and they come back exactly as they were; the closing key is taken whole and does nothing
// else.
#pragma once

#include "console/text_console.h"

void ShowHelpWindow(TextConsole& console);
