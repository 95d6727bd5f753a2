# Installs the build into PREFIX and checks that every file is where the layout promises.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file bin/leaguestats bin/drawchart share/man/man1/leaguestats.1.gz share/man/man1/drawchart.1.gz
             share/doc/leaguestats/README.md share/doc/leaguestats/copyright
             share/doc/leaguestats/changelog.gz
             share/leaguestats/examples/football/Year2024.txt
             share/leaguestats/examples/hockey/README.md
             share/leaguestats/clubs/LICENSE.md share/leaguestats/clubs/europe/germany/de.clubs.txt
             share/leaguestats/clubs/hockey/nhl.clubs.txt
             share/bash-completion/completions/leaguestats share/zsh/vendor-completions/_leaguestats
             share/fish/vendor_completions.d/leaguestats.fish
             share/bash-completion/completions/drawchart share/zsh/vendor-completions/_drawchart
             share/fish/vendor_completions.d/drawchart.fish ${EXTRA_FILES})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/leaguestats --version OUTPUT_VARIABLE version
                RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT version STREQUAL "leaguestats ${VERSION}\n")
  message(FATAL_ERROR "installed leaguestats --version: ${result} '${version}'")
endif()
# The installed samples, copied where a user can write, open and give their report.
execute_process(COMMAND ${PREFIX}/bin/leaguestats examples ${PREFIX}/mine RESULT_VARIABLE result
                ERROR_VARIABLE said)
if(NOT result EQUAL 0 OR NOT EXISTS ${PREFIX}/mine/hockey/Year2016.txt)
  message(FATAL_ERROR "installed leaguestats examples: ${result} ${said}")
endif()
execute_process(COMMAND ${PREFIX}/bin/leaguestats -C ${PREFIX}/mine/football report
                RESULT_VARIABLE result ERROR_VARIABLE said)
if(NOT result EQUAL 0 OR NOT EXISTS ${PREFIX}/mine/football/Info2024.txt)
  message(FATAL_ERROR "report on the copied samples: ${result} ${said}")
endif()
file(REMOVE_RECURSE ${PREFIX})
