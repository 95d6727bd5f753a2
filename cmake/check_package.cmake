# Builds the Debian package of BUILD_DIR into a scratch folder and runs lintian on it with every
# tag shown (pedantic and informational ones too); any tag that the package's own overrides do
# not explain fails.
set(out ${BUILD_DIR}/package-test)
file(REMOVE_RECURSE ${out})
execute_process(COMMAND ${CPACK} -G DEB -B ${out} WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${log}")
endif()
file(GLOB debs ${out}/*.deb)
execute_process(COMMAND ${LINTIAN} --pedantic --display-info --tag-display-limit 0
                        --fail-on error,warning,info,pedantic ${debs}
                RESULT_VARIABLE result OUTPUT_VARIABLE tags ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${out})
string(REGEX REPLACE "running with root privileges is not recommended!\n?" "" errors "${errors}")
if(NOT result EQUAL 0 OR NOT tags STREQUAL "")
  message(FATAL_ERROR "lintian: ${tags}${errors}")
endif()
