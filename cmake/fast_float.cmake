# fast_float, header-only (Debian libfast-float-dev): the exact decimal reader of the DXF and
# settings values on every toolchain, the page's too, whose C++ library has no floating-point
# std::from_chars. The package puts it in /usr/include/fast_float/, beside the build machine's C
# library, which the Windows and web compilers must never search; so every build takes it from a
# folder of its own in the build tree that holds fast_float/ alone, as a link to the package's.
find_path(CORVELLE_FAST_FLOAT_PARENT fast_float/fast_float.h
          PATHS /usr/include /usr/local/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "The folder that holds fast_float/fast_float.h (Debian: /usr/include)")
if(NOT EXISTS ${CORVELLE_FAST_FLOAT_PARENT}/fast_float/fast_float.h)
  set(searched ${CORVELLE_FAST_FLOAT_PARENT})
  if(NOT CORVELLE_FAST_FLOAT_PARENT)
    set(searched "/usr/include or /usr/local/include")
  endif()
  message(FATAL_ERROR "fast_float not found (no fast_float/fast_float.h in ${searched}): "
                      "install Debian's libfast-float-dev (bash scripts/install-deps.sh does), or give the folder "
                      "that holds fast_float/ with -DCORVELLE_FAST_FLOAT_PARENT=...")
endif()

set(fast_float_include ${CMAKE_BINARY_DIR}/fast_float_include)
file(MAKE_DIRECTORY ${fast_float_include})
file(CREATE_LINK ${CORVELLE_FAST_FLOAT_PARENT}/fast_float ${fast_float_include}/fast_float SYMBOLIC RESULT link_result)
if(NOT link_result EQUAL 0)
  message(FATAL_ERROR "cannot link ${fast_float_include}/fast_float to ${CORVELLE_FAST_FLOAT_PARENT}/fast_float: "
                      "${link_result}")
endif()

# A system folder, so that its headers fall under none of the program's warnings.
add_library(corvelle_fast_float INTERFACE)
target_include_directories(corvelle_fast_float SYSTEM INTERFACE ${fast_float_include})
