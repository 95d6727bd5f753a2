# Installing both programs with their man pages and documents, and the Debian package.
include(GNUInstallDirs)

install(TARGETS leaguestats drawchart RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Every page under man/, with the version filled in, by the section its name ends in
# (leaguestats.1 -> man1).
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
  string(TIMESTAMP ls_man_date "%Y-%m-%d" UTC)  # SOURCE_DATE_EPOCH when set
  set(ls_season_page ${CMAKE_BINARY_DIR}/man/leaguestats-season.5)
  add_custom_command(
    OUTPUT ${ls_season_page}
    COMMAND markdown_to_man ${CMAKE_SOURCE_DIR}/docs/season-format.md ${ls_season_page}
            leaguestats-season 5 ${ls_man_date} ${PROJECT_VERSION}
            "the season files of leaguestats and drawchart"
    DEPENDS markdown_to_man ${CMAKE_SOURCE_DIR}/docs/season-format.md)
  add_custom_target(season_man_page ALL DEPENDS ${ls_season_page})
  list(APPEND ls_man_pages ${ls_season_page})
endif()
foreach(page ${ls_man_pages})
  string(REGEX REPLACE ".*\\.([1-8])$" "\\1" section ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
# The club register, read by import, history, h2h and export from share/leaguestats/clubs.
install(DIRECTORY data/clubs DESTINATION ${CMAKE_INSTALL_DATADIR}/leaguestats)
# share/doc/leaguestats, whatever the project's name spells.
set(ls_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/leaguestats)
install(FILES README.md LICENSE DESTINATION ${ls_doc_dir})
# Only the seasons and their notices: a report the program wrote there is no sample.
install(DIRECTORY examples DESTINATION ${ls_doc_dir} FILES_MATCHING PATTERN "Year*.txt"
        PATTERN "README.md")

# The man pages render without a warning in both formatters.
find_program(MANDOC mandoc)
find_program(GROFF groff)
foreach(page ${ls_man_pages})
  get_filename_component(name ${page} NAME)
  if(MANDOC)
    add_test(NAME man_mandoc_${name} COMMAND ${MANDOC} -Tlint ${page})
    set_tests_properties(man_mandoc_${name} PROPERTIES LABELS man FAIL_REGULAR_EXPRESSION ".")
  endif()
  if(GROFF)
    add_test(NAME man_groff_${name} COMMAND ${GROFF} -ww -z -man -Tutf8 ${page})
    set_tests_properties(man_groff_${name} PROPERTIES LABELS man FAIL_REGULAR_EXPRESSION ".")
  endif()
endforeach()
# An install into a scratch prefix puts every file where it belongs.
set(ls_extra_files)
if(ls_season_page)
  set(ls_extra_files share/man/man5/leaguestats-season.5)
endif()
add_test(NAME install_layout
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DVERSION=${PROJECT_VERSION}
                 "-DEXTRA_FILES=${ls_extra_files}"
                 -DPREFIX=${CMAKE_BINARY_DIR}/install-test
                 -P ${CMAKE_SOURCE_DIR}/cmake/check_install.cmake)
set_tests_properties(install_layout PROPERTIES LABELS install)

set(CPACK_PACKAGE_NAME leaguestats)
set(CPACK_PACKAGE_VENDOR "The leaguestats developers")
set(CPACK_PACKAGE_CONTACT "The leaguestats developers <leaguestats@localhost>")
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
