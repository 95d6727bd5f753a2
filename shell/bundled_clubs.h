// The bundled club register, compiled into the program by the build (tools/compile_clubs
// over data/clubs): its clubs are in place when a process starts, nothing is read or indexed.
#pragma once

#include "stats/club_register.h"

const ClubTables& BundledClubTables();
