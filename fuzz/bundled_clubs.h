// The club register of the sources, read once per fuzzing run: naming goes through it as in
// the programs.
#pragma once

#include <cstdlib>
#include <string>

#include "stats/club_register.h"

inline const ClubRegister& BundledClubs() {
  static const ClubRegister clubs = [] {
    ClubRegister loaded;
    std::string error;
    if (!LoadClubDirectory(LS_DATA "/clubs", loaded, error)) std::abort();
    return loaded;
  }();
  return clubs;
}
