# Where the data files come from, the command line, and the installed program: `cmake --install`
# into a temporary prefix and the .deb unpacked, each run from an empty folder (label "package").
# Its expected paths are the Linux install layout's, written with '/'; the Windows layout (data/
# beside the program) is tested end to end instead (e2e_win32_zip_from_empty_folder).
if(CORVELLE_PLATFORM STREQUAL "sdl")
  corvelle_test(data_folder_test
    SOURCES data_folder_test.cpp
    LIBS corvelle_media corvelle_platform_fake)
  target_compile_definitions(data_folder_test PRIVATE CORVELLE_INSTALL_DATADIR="${CORVELLE_INSTALL_DATADIR}")
endif()

corvelle_test(command_line_test
  SOURCES command_line_test.cpp
  LIBS corvelle_shell corvelle_platform_fake)
target_compile_definitions(command_line_test PRIVATE CORVELLE_PROJECT_VERSION="${PROJECT_VERSION}")

# End to end: the command line on the built program; the installed tree and the unpacked .deb,
# which need the whole build (every program, the icons) and its cmake; the README's links where
# it is installed; the maintainer's rules, on a configured copy of the sources. The .deb is made
# once, by a fixture, from what the build holds: nothing is built while other tests run the
# programs (cmake/staged_package.cmake).
if(CORVELLE_PLATFORM STREQUAL "sdl")
  set(deb_folder ${CMAKE_BINARY_DIR}/test-packages)
  add_test(NAME package_deb
           COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DGENERATOR=DEB -DOUTPUT=${deb_folder}
                   "-DMAINTAINER=Corvelle package tests <package-tests@corvelle.org>"
                   -P ${CORVELLE_ROOT}/cmake/staged_package.cmake)
  set_tests_properties(package_deb PROPERTIES LABELS package FIXTURES_SETUP corvelle_deb TIMEOUT 300)
  set(deb_tests deb_from_empty_folder deb_judged_by_debian_tools licence_texts deb_documents readme_links)
  foreach(name command_line installed_from_empty_folder own_settings_beside_installed ${deb_tests}
               maintainer_refused)
    add_test(NAME e2e_${name}
             COMMAND ${CMAKE_COMMAND} -E env CORVELLE_CMAKE=${CMAKE_COMMAND} CORVELLE_CPACK=${CMAKE_CPACK_COMMAND}
                     ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/package_e2e.py ${name}
                     --binary $<TARGET_FILE:corvelle> --data ${CORVELLE_ROOT}/data --build ${CMAKE_BINARY_DIR}
                     --packages ${deb_folder})
    set_tests_properties(e2e_${name} PROPERTIES LABELS "e2e;package" SKIP_RETURN_CODE 77 TIMEOUT 300)
  endforeach()
  foreach(name ${deb_tests})
    set_tests_properties(e2e_${name} PROPERTIES FIXTURES_REQUIRED corvelle_deb)
  endforeach()
  set_tests_properties(e2e_command_line PROPERTIES LABELS e2e)
endif()

# The committed Windows icon against its generator and the picture (a cross build cannot make it).
if(NOT CMAKE_CROSSCOMPILING)
  corvelle_test(windows_icon_file_test
    SOURCES windows_icon_file_test.cpp ${CORVELLE_ROOT}/tools/windows_icon_file.cpp
            ${CORVELLE_ROOT}/tools/png_file.cpp ${CORVELLE_ROOT}/platform/app_icon.cpp
    LIBS ZLIB::ZLIB)
  target_compile_definitions(windows_icon_file_test PRIVATE CORVELLE_ICON_FILE="${CORVELLE_ROOT}/platform/win32/corvelle.ico")
  # The committed icons of the page, likewise (the web build has no zlib to write PNG with).
  corvelle_test(page_icons_test SOURCES page_icons_test.cpp ${CORVELLE_ROOT}/platform/app_icon.cpp LIBS ZLIB::ZLIB)
  target_compile_definitions(page_icons_test PRIVATE CORVELLE_PAGE_ICONS="${CORVELLE_ROOT}/web/icons")
endif()

# What Windows reads from the built programs without running them (icon 103 in every size, the
# version resource, the manifest's settings and supported systems), through Wine's own calls.
if(CORVELLE_PLATFORM STREQUAL "win32" AND CORVELLE_BENCH)
  corvelle_test(windows_resources_test SOURCES windows_resources_test.cpp LIBS version)
  target_compile_definitions(windows_resources_test PRIVATE CORVELLE_PROJECT_VERSION="${PROJECT_VERSION}"
                             CORVELLE_PROGRAM_PATH="Z:$<TARGET_FILE:corvelle>"
                             CORVELLE_BENCH_PATH="Z:$<TARGET_FILE:corvelle-bench>")
endif()
