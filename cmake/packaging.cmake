# What `cmake --install` puts under the prefix, and the Debian package made from it with
# `cpack -G DEB` in the build folder:
#   bin/corvelle, bin/corvelle-bench
#   share/corvelle/data/            the run-time files, found from the program's own folder, with
#                                   font-licence.txt, the font's notice
#   share/doc/corvelle/             README.md and docs/, which it links to; copyright
#                                   (both licences, machine-readable); in the .deb also
#                                   changelog.gz, signed by its maintainer (cmake/deb_changelog.cmake)
#   share/man/man6/                 corvelle.6.gz, corvelle-bench.6.gz
#   share/applications/corvelle.desktop, share/icons/hicolor/<size>/apps/corvelle.png
#   share/metainfo/org.example.corvelle.metainfo.xml   AppStream, named for its identifier
#   share/lintian/overrides/corvelle   what lintian says of the package that does not hold here
# The documents are made at configure time (cmake/package_documents.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/package_documents.cmake)

install(TARGETS corvelle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET corvelle-bench)
  install(TARGETS corvelle-bench RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# A stripped install (the .deb's) also drops the .comment section, as Debian's own packaging does:
# the compilers' version strings, nothing the programs read.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program corvelle corvelle-bench)
      set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
      if(EXISTS \"\${file}\")
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\${file}\" RESULT_VARIABLE failed)
        if(failed)
          message(FATAL_ERROR \"objcopy \${file}: \${failed}\")
        endif()
      endif()
    endforeach()
  endif()")
install(DIRECTORY ${CORVELLE_ROOT}/data/ DESTINATION ${CORVELLE_INSTALL_DATADIR})
set(CORVELLE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/corvelle)
install(FILES ${CORVELLE_ROOT}/README.md ${CORVELLE_PACKAGE_DOCS}/copyright DESTINATION ${CORVELLE_INSTALL_DOCDIR})
# The README links into docs/ (the pictures, the notes, the figures): all of it goes beside it.
install(DIRECTORY ${CORVELLE_ROOT}/docs DESTINATION ${CORVELLE_INSTALL_DOCDIR})
install(FILES ${CORVELLE_PACKAGE_DOCS}/corvelle.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(TARGET corvelle-bench)
  install(FILES ${CORVELLE_PACKAGE_DOCS}/corvelle-bench.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
install(FILES ${CORVELLE_ROOT}/packaging/corvelle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CORVELLE_PACKAGE_DOCS}/${CORVELLE_APPSTREAM_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CORVELLE_ROOT}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME corvelle)

# The icons: the window icon's picture (platform/app_icon.cpp) drawn at each size by a tool of the
# build, so the two can never differ. A cross build cannot run the tool and installs none.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(ZLIB REQUIRED)
  add_executable(make_icon ${CORVELLE_ROOT}/tools/make_icon.cpp ${CORVELLE_ROOT}/tools/png_file.cpp
                           ${CORVELLE_ROOT}/platform/app_icon.cpp)
  target_include_directories(make_icon PRIVATE ${CORVELLE_ROOT})
  target_link_libraries(make_icon PRIVATE ZLIB::ZLIB)
  set(CORVELLE_ICON_SIZES 16 24 32 48 64 128 256)
  set(icon_root ${CMAKE_BINARY_DIR}/icons/hicolor)
  set(icon_files "")
  foreach(size ${CORVELLE_ICON_SIZES})
    list(APPEND icon_files ${icon_root}/${size}x${size}/apps/corvelle.png)
  endforeach()
  add_custom_command(OUTPUT ${icon_files}
                     COMMAND make_icon ${icon_root} ${CORVELLE_ICON_SIZES}
                     DEPENDS make_icon
                     COMMENT "Drawing the icons")
  add_custom_target(corvelle_icons ALL DEPENDS ${icon_files})
  install(DIRECTORY ${icon_root} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# The Debian package. Its run-time dependencies: the libraries the programs link, as
# dpkg-shlibdeps finds them (SDL2, libOpenGL, the C and C++ runtimes; no GLU), and what they load
# that no link names: libGL.so.1, which SDL opens for GLX, and Mesa's drivers for a software GL.
# Recommended: EGL, which serves only corvelle-bench --offscreen, and the X core fonts of SDL's
# message boxes, which the X server reads, not the program (a desktop has them; without them SDL
# prints a box on standard error instead).
set(CPACK_PACKAGE_NAME corvelle)
set(CPACK_PACKAGE_VENDOR "Corvelle developers")
# The maintainer as found at configure time, refused or not: cpack checks it, or the one it is
# given instead, and writes the changelog it signs (cmake/deb_changelog.cmake).
set(CPACK_PACKAGE_CONTACT "${CORVELLE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CORVELLE_PACKAGE_MAINTAINER}")
set(CPACK_CORVELLE_MAINTAINER "${CORVELLE_PACKAGE_MAINTAINER}")
set(CPACK_CORVELLE_MAINTAINER_FROM "${CORVELLE_MAINTAINER_FROM}")
set(CPACK_CORVELLE_ROOT "${CORVELLE_ROOT}")
set(CPACK_CORVELLE_DOCDIR "${CORVELLE_INSTALL_DOCDIR}")
set(CPACK_CORVELLE_GZIP "${CORVELLE_GZIP}")
set(CPACK_INSTALL_SCRIPTS ${CORVELLE_ROOT}/cmake/deb_changelog.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time OpenGL streak effect and fill-rate meter")
set(CPACK_PACKAGE_DESCRIPTION
    "Corvelle reads a textured model from a DXF file, spins it under keyboard\n"
    "control behind a fly camera and lays a streak effect over it: every frame\n"
    "the model is copied into a texture and stacked over the screen as additive,\n"
    "ever more magnified layers. In fill-rate mode every frame draws 100,000,000\n"
    "texels, so frames per second x 100 reads as megatexels per second.\n"
    "corvelle-bench measures the program beside an ideal loop of the same GL work.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl1, xfonts-base")
include(CPack)
