// The club register the programs ship, read once for all tests of a test program.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "stats/club_register.h"

inline const ClubRegister& BundledClubs() {
  static const ClubRegister clubs = [] {
    ClubRegister loaded;
    std::string error;
    EXPECT_TRUE(LoadClubDirectory(std::string(LS_DATA) + "/clubs", loaded, error)) << error;
    return loaded;
  }();
  return clubs;
}
