# cmake/install.cmake: what `cmake --install` puts where, and the Debian
# package made of it (`cpack -G DEB`).
#
# A build may make only some of the programs (scripts/run.sh builds only the
# editor): each program is installed with its manual page when it was built,
# the editor also with its desktop entry, icons and AppStream metadata. The
# sample pictures and the copyright file are always installed.

set(ANIEDIT_SHARE ${CMAKE_SOURCE_DIR}/data/desktop)

# Installs FILE as DESTINATION/NAME (relative to the prefix) once TARGET
# has been built.
function(aniedit_install_with target file destination name)
  install(CODE "
    if(EXISTS \"$<TARGET_FILE:${target}>\")
      file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\" TYPE FILE
           RENAME \"${name}\" FILES \"${file}\")
    endif()")
endfunction()

# The package's maintainer, named in its control file and changelog; set
# it to the address of whoever publishes the package.
set(ANIEDIT_MAINTAINER "the aniedit developers <aniedit-maintainers@aniedit.org>"
    CACHE STRING "Maintainer of the Debian package: NAME <ADDRESS>")

# The manual pages and the changelog are installed compressed, as Debian's
# policy asks (gzip -9n: the same bytes from the same text).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(ANIEDIT_GZ_DIR ${CMAKE_BINARY_DIR}/compressed)
function(aniedit_gzip source name)
  set(copy ${ANIEDIT_GZ_DIR}/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${GZIP_PROGRAM} -9nf ${copy}
    DEPENDS ${source} VERBATIM)
  set(ANIEDIT_GZ_FILES ${ANIEDIT_GZ_FILES} ${copy}.gz PARENT_SCOPE)
endfunction()

set(ANIEDIT_GZ_FILES "")
configure_file(${ANIEDIT_SHARE}/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
aniedit_gzip(${CMAKE_BINARY_DIR}/changelog changelog)
foreach(program aniedit anitool aniedit-replay)
  aniedit_gzip(${CMAKE_SOURCE_DIR}/docs/man/${program}.1 ${program}.1)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${ANIEDIT_GZ_FILES})

foreach(program aniedit anitool aniedit-replay)
  if(TARGET ${program})
    # Building a program alone (scripts/run.sh) makes its manual page too,
    # so that its install finds it.
    add_dependencies(${program} compressed_docs)
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} OPTIONAL)
    aniedit_install_with(${program} ${ANIEDIT_GZ_DIR}/${program}.1.gz
                         ${CMAKE_INSTALL_MANDIR}/man1 ${program}.1.gz)
  endif()
endforeach()

if(TARGET aniedit)
  aniedit_install_with(aniedit ${ANIEDIT_SHARE}/aniedit.desktop
                       ${CMAKE_INSTALL_DATADIR}/applications aniedit.desktop)
  aniedit_install_with(aniedit ${ANIEDIT_SHARE}/aniedit.metainfo.xml
                       ${CMAKE_INSTALL_DATADIR}/metainfo aniedit.metainfo.xml)
  foreach(size 16 32 48 64 128 256)
    aniedit_install_with(aniedit ${ANIEDIT_SHARE}/icons/aniedit-${size}.png
                         ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps aniedit.png)
  endforeach()
endif()

file(GLOB SAMPLE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.ani)
install(FILES ${SAMPLE_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/aniedit)
install(FILES ${ANIEDIT_SHARE}/copyright ${ANIEDIT_GZ_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME aniedit)
set(CPACK_PACKAGE_VENDOR "the aniedit developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sprite and animation editor in the 16 VGA colours")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ANIEDIT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_PACKAGE_DESCRIPTION
    "aniedit paints twelve small pictures of 8 x 8 to 50 x 50 pixels box by box
in an enlarged grid on a 640 x 480 screen, worked with the mouse, with a
German user interface. It mirrors, turns, shifts and rotates them, plays
them as a walking figure, saves them as .ANI files and exports them as a
QBasic program. anitool converts the files to and from PNG, GIF, C and
text; aniedit-replay runs the editor from a script without a display.")
# The libraries the programs link, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
