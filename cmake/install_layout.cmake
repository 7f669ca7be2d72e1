# Where `cmake --install` puts the programs and their data, and how the program finds that data
# again from its own folder, so that an installed tree can be moved as a whole.
include(GNUInstallDirs)

if(WIN32)
  # The Windows zip (cmake/windows_zip.cmake): the programs and their data/ side by side in one
  # folder, the way a Windows program is unpacked and started.
  set(CORVELLE_INSTALL_BINDIR .)
  set(CORVELLE_INSTALL_DATADIR data)
  set(CORVELLE_DATA_FROM_BIN "data/")
  return()
endif()

set(CORVELLE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/corvelle/data)
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR must be relative to the prefix: "
                      "the program finds its data folder relative to its own folder")
endif()
# "../share/corvelle/data/" for the usual bin/ and share/.
file(RELATIVE_PATH CORVELLE_DATA_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CORVELLE_INSTALL_DATADIR})
set(CORVELLE_DATA_FROM_BIN "${CORVELLE_DATA_FROM_BIN}/")
