# Where the data files come from, the command line, and the installed program: `cmake --install`
# into a temporary prefix and the .deb unpacked, each run from an empty folder (label "package").
corvelle_test(data_folder_test
  SOURCES data_folder_test.cpp
  LIBS corvelle_media corvelle_platform_fake)
target_compile_definitions(data_folder_test PRIVATE CORVELLE_INSTALL_DATADIR="${CORVELLE_INSTALL_DATADIR}")

corvelle_test(command_line_test
  SOURCES command_line_test.cpp
  LIBS corvelle_shell corvelle_platform_fake)
target_compile_definitions(command_line_test PRIVATE CORVELLE_PROJECT_VERSION="${PROJECT_VERSION}")
