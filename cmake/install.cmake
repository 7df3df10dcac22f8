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

foreach(program aniedit anitool aniedit-replay)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} OPTIONAL)
    aniedit_install_with(${program} ${CMAKE_SOURCE_DIR}/docs/man/${program}.1
                         ${CMAKE_INSTALL_MANDIR}/man1 ${program}.1)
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
install(FILES ${ANIEDIT_SHARE}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME aniedit)
set(CPACK_PACKAGE_VENDOR "the aniedit developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sprite and animation editor in the 16 VGA colours")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the aniedit developers <aniedit@localhost>")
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
