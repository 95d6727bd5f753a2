# Installs the build into PREFIX and checks that every file is where the layout promises.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file bin/leaguestats bin/drawchart share/man/man1/leaguestats.1 share/man/man1/drawchart.1
             share/doc/leaguestats/README.md share/doc/leaguestats/LICENSE
             share/doc/leaguestats/examples/football/Year2024.txt
             share/doc/leaguestats/examples/hockey/README.md
             share/leaguestats/clubs/LICENSE.md share/leaguestats/clubs/europe/germany/de.clubs.txt
             share/leaguestats/clubs/hockey/nhl.clubs.txt ${EXTRA_FILES})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/leaguestats --version OUTPUT_VARIABLE version
                RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version STREQUAL "leaguestats ${VERSION}\n")
  message(FATAL_ERROR "installed leaguestats --version: ${result} '${version}'")
endif()
file(REMOVE_RECURSE ${PREFIX})
