// Every key of leaguestats passes through here: letters become 1..26, Esc 27, Up and Down
// 72 and 80 with ArrowIndicator 24 or 25; other keys are passed over.
#pragma once

#include "console/text_console.h"
#include "shell/browsing.h"

// Sets LastKey, and ArrowIndicator on Up, Down and other extended keys.
void ReadCommandKey(Browsing& browsing, TextConsole& console);
