# Installing both programs with their man pages and documents, and the Debian package.
include(GNUInstallDirs)

install(TARGETS leaguestats drawchart RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (--strip, the package) also drops the compilers' notes, as Debian's own
# packages do.
find_program(LS_OBJCOPY NAMES objcopy)
if(LS_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(program leaguestats drawchart)
        execute_process(COMMAND ${LS_OBJCOPY} --remove-section=.comment --remove-section=.note
                                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
      endforeach()
    endif()")
endif()
# One date for every page and the changelog: the release's, or SOURCE_DATE_EPOCH's.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP LS_MAN_DATE "%Y-%m-%d" UTC)
  string(TIMESTAMP LS_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
else()
  set(LS_MAN_DATE ${LS_RELEASE_DATE})
  string(REPLACE "-" ";" ls_date_parts ${LS_RELEASE_DATE})
  list(GET ls_date_parts 0 ls_y)
  list(GET ls_date_parts 1 ls_m)
  list(GET ls_date_parts 2 ls_d)
  # The weekday of the date, for the changelog's RFC 5322 form (Sakamoto's method).
  set(ls_t 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR ls_mi "${ls_m} - 1")
  list(GET ls_t ${ls_mi} ls_tm)
  set(ls_yy ${ls_y})
  if(ls_m LESS 3)
    math(EXPR ls_yy "${ls_y} - 1")
  endif()
  math(EXPR ls_wd "(${ls_yy} + ${ls_yy} / 4 - ${ls_yy} / 100 + ${ls_yy} / 400 + ${ls_tm} + ${ls_d}) % 7")
  set(ls_days Sun Mon Tue Wed Thu Fri Sat)
  set(ls_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET ls_days ${ls_wd} ls_day)
  list(GET ls_months ${ls_mi} ls_month)
  set(LS_CHANGELOG_DATE "${ls_day}, ${ls_d} ${ls_month} ${ls_y} 00:00:00 +0000")
endif()
set(LS_MAINTAINER "The leaguestats developers <maintainers@leaguestats.invalid>"
    CACHE STRING "The package's maintainer, as Name <address>")

# Every page under man/, with the version and date filled in, by the section its name ends
# in (leaguestats.1 -> man1).
file(GLOB ls_man_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.[1-8])
set(ls_man_pages)
foreach(source ${ls_man_sources})
  get_filename_component(name ${source} NAME)
  configure_file(${source} ${CMAKE_BINARY_DIR}/man/${name} @ONLY)
  list(APPEND ls_man_pages ${CMAKE_BINARY_DIR}/man/${name})
endforeach()
# The season format guide, when the tree has one, is also the page leaguestats-season(5).
if(EXISTS ${CMAKE_SOURCE_DIR}/docs/season-format.md)
  add_executable(markdown_to_man ${CMAKE_SOURCE_DIR}/man/markdown_to_man.cpp)
  set(ls_season_page ${CMAKE_BINARY_DIR}/man/leaguestats-season.5)
  add_custom_command(
    OUTPUT ${ls_season_page}
    COMMAND markdown_to_man ${CMAKE_SOURCE_DIR}/docs/season-format.md ${ls_season_page}
            leaguestats-season 5 ${LS_MAN_DATE} ${PROJECT_VERSION}
            "the season files of leaguestats and drawchart"
    DEPENDS markdown_to_man ${CMAKE_SOURCE_DIR}/docs/season-format.md)
  add_custom_target(season_man_page ALL DEPENDS ${ls_season_page})
  list(APPEND ls_man_pages ${ls_season_page})
endif()
# Installed compressed, as man reads them and Debian wants them (no name or time in the
# gzip header, so a rebuild gives the same bytes).
set(ls_gzipped)
foreach(page ${ls_man_pages})
  string(REGEX REPLACE ".*\\.([1-8])$" "\\1" section ${page})
  add_custom_command(OUTPUT ${page}.gz COMMAND gzip -9nc ${page} > ${page}.gz DEPENDS ${page})
  list(APPEND ls_gzipped ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog
               @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
                   COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/debian/changelog >
                           ${CMAKE_BINARY_DIR}/debian/changelog.gz
                   DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog)
add_custom_target(packaged_documents ALL DEPENDS ${ls_gzipped} ${CMAKE_BINARY_DIR}/debian/changelog.gz)
# Shell completions made from the option table, where each shell looks for a package's own.
add_executable(make_completions ${CMAKE_SOURCE_DIR}/shell/make_completions.cpp)
target_link_libraries(make_completions PRIVATE command_line)
set(ls_completions ${CMAKE_BINARY_DIR}/completions)
set(ls_completion_files)
foreach(program leaguestats drawchart)
  list(APPEND ls_completion_files ${ls_completions}/bash/${program} ${ls_completions}/zsh/_${program}
       ${ls_completions}/fish/${program}.fish)
endforeach()
add_custom_command(OUTPUT ${ls_completion_files}
                   COMMAND make_completions ${ls_completions}
                   DEPENDS make_completions)
add_custom_target(shell_completions ALL DEPENDS ${ls_completion_files})
foreach(program leaguestats drawchart)
  install(FILES ${ls_completions}/bash/${program}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  install(FILES ${ls_completions}/zsh/_${program}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
  install(FILES ${ls_completions}/fish/${program}.fish
          DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
endforeach()
# The club register's text, which the program holds compiled, for users to read.
install(DIRECTORY data/clubs DESTINATION ${CMAKE_INSTALL_DATADIR}/leaguestats)
# share/doc/leaguestats, whatever the project's name spells.
set(ls_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/leaguestats)
# The licences of the code and the data, in Debian's machine-readable form.
install(FILES README.md cmake/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${ls_doc_dir})
install(FILES cmake/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME leaguestats)
# Only the seasons and their notices: a report the program wrote there is no sample. They are
# data that `leaguestats examples DIR` copies (share/doc may be left out of an install).
install(DIRECTORY examples DESTINATION ${CMAKE_INSTALL_DATADIR}/leaguestats
        FILES_MATCHING PATTERN "Year*.txt" PATTERN "README.md")

# A check whose tool this machine lacks still shows in the test run, as skipped, with the
# package that brings it (scripts/setup-deps installs them all).
function(ls_skipped_test name tool package)
  add_test(NAME ${name} COMMAND sh -c "echo '${tool} is not installed (Debian package ${package}): skipped'; exit 77")
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()

# The man pages render without a warning in both formatters.
find_program(MANDOC mandoc)
find_program(GROFF groff)
if(NOT MANDOC)
  ls_skipped_test(man_mandoc mandoc mandoc)
endif()
if(NOT GROFF)
  ls_skipped_test(man_groff groff groff-base)
endif()
foreach(page ${ls_man_pages})
  get_filename_component(name ${page} NAME)
  if(MANDOC)
    add_test(NAME man_mandoc_${name} COMMAND ${MANDOC} -Tlint ${page})
    set_tests_properties(man_mandoc_${name} PROPERTIES LABELS man FAIL_REGULAR_EXPRESSION ".")
  endif()
  if(GROFF)
    add_test(NAME man_groff_${name} COMMAND ${GROFF} -ww -z -man -Tutf8 ${page})
    set_tests_properties(man_groff_${name} PROPERTIES LABELS man FAIL_REGULAR_EXPRESSION ".")
    add_test(NAME man_width_${name}
             COMMAND ${CMAKE_COMMAND} -DGROFF=${GROFF} -DPAGE=${page}
                     -P ${CMAKE_SOURCE_DIR}/cmake/check_man_width.cmake)
    set_tests_properties(man_width_${name} PROPERTIES LABELS man)
  endif()
endforeach()
# An install into a scratch prefix puts every file where it belongs.
set(ls_extra_files)
if(ls_season_page)
  set(ls_extra_files share/man/man5/leaguestats-season.5.gz)
endif()
add_test(NAME install_layout
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DVERSION=${PROJECT_VERSION}
                 "-DEXTRA_FILES=${ls_extra_files}"
                 -DPREFIX=${CMAKE_BINARY_DIR}/install-test
                 -P ${CMAKE_SOURCE_DIR}/cmake/check_install.cmake)
set_tests_properties(install_layout PROPERTIES LABELS install)

set(CPACK_PACKAGE_NAME leaguestats)
set(CPACK_PACKAGE_VENDOR "The leaguestats developers")
set(CPACK_PACKAGE_CONTACT "${LS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "browse, print and export sports seasons kept in text files")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "leaguestats shows the leagues, an overall ranking, league tables and team\n"
    "pages of the seasons of a directory on an 80x25 colour terminal, writes a\n"
    "text report, and prints its screens and exports its records for scripts.\n"
    "drawchart draws bar charts of the matches and draws of a season.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # leaguestats_1.0.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  # The libraries the programs link, as the packages that hold them, with their versions.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libncursesw6 (>= 6), libstdc++6 (>= 12), libtinfo6 (>= 6)")
endif()
include(CPack)

# The package passes lintian, pedantic tags included (only the release build: a sanitizer or
# fuzzing build is no package).
find_program(LINTIAN lintian)
if(LINTIAN AND NOT LS_SANITIZE AND NOT LS_FUZZ)
  add_test(NAME package_lintian
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DCPACK=${CMAKE_CPACK_COMMAND}
                   -DLINTIAN=${LINTIAN} -P ${CMAKE_SOURCE_DIR}/cmake/check_package.cmake)
  set_tests_properties(package_lintian PROPERTIES LABELS install RUN_SERIAL TRUE)
elseif(NOT LINTIAN AND NOT LS_SANITIZE AND NOT LS_FUZZ)
  ls_skipped_test(package_lintian lintian lintian)
endif()

