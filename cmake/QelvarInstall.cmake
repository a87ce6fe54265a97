# Installing (cmake --install) and the Debian package (cpack -G DEB): the programs in bin, the
# image-saving module in lib/qelvar and the render helper in libexec/qelvar (each loaded from
# there by absolute path), their help pages and read-me text in share/qelvar (where an
# installed qelvar looks for them), the desktop entry with the file type of .lib libraries, the
# icon, the manual pages and the copyright file.

set(QELVAR_DATADIR ${CMAKE_INSTALL_DATADIR}/qelvar)

install(TARGETS qelvar-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# qelvar-cli render starts qelvar-render, a helper no user runs, from the package's libexec folder.
if(TARGET qelvar-render)
  install(TARGETS qelvar-render RUNTIME DESTINATION ${QELVAR_HELPER_DIR})
endif()
# Debian wants the copyright and the changelog (compressed, as for a native package) in the
# package's documentation folder.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/res/changelog > ${PROJECT_BINARY_DIR}/doc/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/res/changelog VERBATIM)
add_custom_target(qelvar_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/res/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/qelvar)
install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/qelvar)

install(FILES ${PROJECT_SOURCE_DIR}/res/ReadMe.txt DESTINATION ${QELVAR_DATADIR})
# The demo library, for a first look: qelvar /usr/share/qelvar/demo/demo.lib
install(FILES ${QELVAR_DEMO_DIR}/demo.lib ${QELVAR_DEMO_DIR}/demo.lst
  DESTINATION ${QELVAR_DATADIR}/demo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/help/ DESTINATION ${QELVAR_DATADIR}/help)

# Manual pages, compressed as Debian wants them (-n: no time stamp, so builds are repeatable).
foreach(page qelvar.1 qelvar-cli.1)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/${page}.gz
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/docs/${page}
      -DOUT=${PROJECT_BINARY_DIR}/man/${page} -DVERSION=${PROJECT_VERSION}
      -P ${PROJECT_SOURCE_DIR}/cmake/StampVersion.cmake
    COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/man/${page}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/${page} ${PROJECT_SOURCE_DIR}/cmake/StampVersion.cmake
    VERBATIM)
  list(APPEND QELVAR_MAN_PAGES ${PROJECT_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(qelvar_man_pages ALL DEPENDS ${QELVAR_MAN_PAGES})
install(FILES ${QELVAR_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(TARGET qelvar)
  install(TARGETS qelvar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The image-saving module is the program's own, not a library for others: the package's
  # private library folder, the one place it is loaded from.
  install(TARGETS PicStore LIBRARY DESTINATION ${QELVAR_MODULE_DIR})
  install(FILES ${PROJECT_SOURCE_DIR}/res/desktop/qelvar.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/res/desktop/qelvar-mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME qelvar.xml)
  set(QELVAR_ICONS ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/app.svg DESTINATION ${QELVAR_ICONS}/scalable/apps
    RENAME qelvar.svg)
  # Bitmap sizes for desktops that do not draw SVG icons, rendered from the same picture.
  foreach(size 16 32 48 64 128 256)
    set(png ${PROJECT_BINARY_DIR}/icons/qelvar-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons
      COMMAND render_icon ${PROJECT_SOURCE_DIR}/res/icons/app.svg ${png} ${size}
      DEPENDS render_icon ${PROJECT_SOURCE_DIR}/res/icons/app.svg VERBATIM)
    list(APPEND QELVAR_ICON_PNGS ${png})
    install(FILES ${png} DESTINATION ${QELVAR_ICONS}/${size}x${size}/apps RENAME qelvar.png)
  endforeach()
  add_custom_target(qelvar_icons ALL DEPENDS ${QELVAR_ICON_PNGS})
endif()

set(CPACK_PACKAGE_NAME qelvar)
set(CPACK_PACKAGE_VENDOR "Qelvar project")
set(CPACK_PACKAGE_CONTACT "Qelvar maintainers <maintainers@qelvar.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for multigroup cross sections of WIMS-D libraries")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
  "Qelvar plots and compares multigroup neutron cross sections from WIMS-D\n"
  "nuclear data libraries: up to eight step plots over energy (log-log, linear,\n"
  "ratio, resonance integral tables), values under the mouse, exported numbers,\n"
  "pictures and printing. qelvar-cli lists, checks and exports libraries from\n"
  "the command line.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the plots are drawn with are found through fontconfig, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
if(TARGET qelvar_python)
  # The Python module (src/python) is for one interpreter version and needs numpy; the
  # programs need neither.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${QELVAR_PYTHON_RECOMMENDS}")
endif()
include(CPack)
