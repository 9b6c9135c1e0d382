# What `cmake --install` puts under the prefix: the program, its manual page, its shell
# completions, and its documentation with the sample directory and the examples' files. The manual page and
# the change log are compressed as Debian wants them (gzip -9n: no name and no time
# stamp inside).

configure_file(docs/voradial.1.in ${PROJECT_BINARY_DIR}/doc/voradial.1 @ONLY)
configure_file(docs/changelog ${PROJECT_BINARY_DIR}/doc/changelog COPYONLY)

find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/doc/voradial.1.gz ${PROJECT_BINARY_DIR}/doc/changelog.gz
    COMMAND ${GZIP_PROGRAM} -9 -n -f -k voradial.1 changelog
    DEPENDS ${PROJECT_BINARY_DIR}/doc/voradial.1 ${PROJECT_BINARY_DIR}/doc/changelog
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/doc
    COMMENT "Compressing the manual page and the change log"
    VERBATIM)
  add_custom_target(voradial_docs ALL
    DEPENDS ${PROJECT_BINARY_DIR}/doc/voradial.1.gz ${PROJECT_BINARY_DIR}/doc/changelog.gz)
  set(installed_manual ${PROJECT_BINARY_DIR}/doc/voradial.1.gz)
  set(installed_changelog ${PROJECT_BINARY_DIR}/doc/changelog.gz)
else()
  set(installed_manual ${PROJECT_BINARY_DIR}/doc/voradial.1)
  set(installed_changelog ${PROJECT_BINARY_DIR}/doc/changelog)
endif()

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS voradial RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${installed_manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md docs/copyright ${installed_changelog}
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The completions of the options in bash, zsh and fish, where each shell looks for them
# (bash-completion; the directories of Debian's zsh and fish for packages' completions).
install(FILES completion/voradial DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES completion/_voradial DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES completion/voradial.fish
  DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
# The sample directory and the files that the examples of the documents read.
install(FILES examples/voradial.dat examples/README.md examples/calls.log
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES examples/faulty/voradial.dat DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/faulty)
install(FILES examples/old/voradial.dat DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples/old)
