// A team's outcomes in file order, one character per match: "2" win, "1" draw, "0" loss.
#pragma once

#include "season/season_store.h"
#include "season/short_text.h"

using FormSeries = ShortText<255>;

FormSeries BuildFormSeries(SeasonStore& store, int league, int team);
