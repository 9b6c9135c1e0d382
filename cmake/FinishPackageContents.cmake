# Run by cpack after the install into its staging directory, before the package is made:
# strips the program as Debian's dh_strip does (the symbols, and also the .comment and
# .note sections), and puts in the manual page written for the package's prefix, /usr,
# in place of the one written for the prefix the build was configured with.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program ${programs})
  execute_process(
    COMMAND ${CPACK_VORADIAL_STRIP} --remove-section=.comment --remove-section=.note
            ${program}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not strip ${program}")
  endif()
  message(STATUS "stripped ${program}")
endforeach()

file(GLOB_RECURSE manuals "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/voradial.1*")
foreach(manual ${manuals})
  if(NOT manual MATCHES "/man1/voradial\\.1(\\.gz)?$")
    continue()
  endif()
  if(manual MATCHES "\\.gz$")
    execute_process(
      COMMAND ${CPACK_VORADIAL_GZIP} -9 -n -c ${CPACK_VORADIAL_PACKAGE_MANUAL}
      OUTPUT_FILE ${manual}
      RESULT_VARIABLE status)
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${CPACK_VORADIAL_PACKAGE_MANUAL} ${manual}
      RESULT_VARIABLE status)
  endif()
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not put the package's manual page in ${manual}")
  endif()
  message(STATUS "the manual page for the prefix /usr in ${manual}")
endforeach()
