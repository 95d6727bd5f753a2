#include "stats/form_series.h"

// Filled in with the league table.
FormSeries BuildFormSeries(SeasonStore&, int, int) { return {}; }
