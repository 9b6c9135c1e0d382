# Run by cpack after the install into its staging directory: strips the program as
# Debian's dh_strip does, the symbols and also the .comment and .note sections.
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
