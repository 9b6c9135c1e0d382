# The Debian package, made by `cpack -G DEB` (scripts/package.sh builds it with the
# package preset and checks it with lintian, and a package made after a plain configure
# as well). It installs under /usr whatever prefix the build was configured with.

set(VORADIAL_PACKAGE_MAINTAINER "voradial developers <voradial@telvora.example>"
  CACHE STRING "The Maintainer field of the Debian package: a name and an address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Telvora")
set(CPACK_PACKAGE_CONTACT ${VORADIAL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "lookup of the exchanges the Telvora telephone service reaches")
# The extended description, in lines short enough for the package tools.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "voradial is the full-screen lookup program of the Telvora telephone service:"
  "type an area code and an exchange, and it tells whether the service reaches"
  "that exchange, with the city and the area-code entry it is filed under; or"
  "it lists every reachable city, 24 to a page. It reads one text file,"
  "voradial.dat, from the current directory, and it also answers a search or a"
  "listing on standard output, for scripts."
  ""
  "A sample directory of North American numbering data comes with it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# The manual page names the installed sample directory and the shell completion: the
# package's copy names them under /usr, also when the build was configured for another
# prefix (a plain configure's is /usr/local).
function(voradial_package_manual output)
  set(CMAKE_INSTALL_FULL_DOCDIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR})
  set(CMAKE_INSTALL_FULL_DATADIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR})
  configure_file(${PROJECT_SOURCE_DIR}/docs/voradial.1.in ${output} @ONLY)
endfunction()
set(CPACK_VORADIAL_PACKAGE_MANUAL ${PROJECT_BINARY_DIR}/doc/package/voradial.1)
voradial_package_manual(${CPACK_VORADIAL_PACKAGE_MANUAL})
set(CPACK_VORADIAL_GZIP ${GZIP_PROGRAM})  # found by Install.cmake

# After the install into the staging directory: the program is stripped as Debian strips
# programs, and the package's manual page put in.
set(CPACK_VORADIAL_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/FinishPackageContents.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VORADIAL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Depends line comes from the shared libraries the program is linked with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
