cmake_minimum_required(VERSION 3.25)
# Fails when a layer includes a header of a layer above it. A season is read, validated and
# counted without a screen: text/, system/, season/ and stats/ see nothing of console/ and what
# uses it.
# Run as: cmake -DSOURCE=<source dir> -P check_layers.cmake
set(allowed_text "text")
set(allowed_system "system;text")
set(allowed_season "season;text;system")
set(allowed_stats "stats;season;text;system")
# The site draws pages from what stats/ counts, beside the screens and knowing nothing of them.
set(allowed_site "site;stats;season;text;system")
set(failed "")
foreach(layer text system season stats site)
  file(GLOB files ${SOURCE}/${layer}/*.h ${SOURCE}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^#include \"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" folder "${line}")
      if(NOT folder IN_LIST allowed_${layer})
        file(RELATIVE_PATH shown ${SOURCE} ${file})
        list(APPEND failed "${shown}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failed)
  list(JOIN failed "\n" text)
  message(FATAL_ERROR "a layer includes a header above it:\n${text}")
endif()
