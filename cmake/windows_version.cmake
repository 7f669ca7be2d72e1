# The version resource of each Windows program: the product, its version, what the program is
# and the copyright of LICENSE (platform/win32/version.rc.in), made at configure time in the build
# folder and compiled into that program alone.
include(${CMAKE_CURRENT_LIST_DIR}/licence_texts.cmake)

function(corvelle_version_resource target description)
  if(NOT TARGET ${target})
    return()
  endif()
  set(PROGRAM_NAME ${target})
  set(PROGRAM_FILE ${target}.exe)
  set(PROGRAM_DESCRIPTION "${description}")
  set(resource ${CMAKE_BINARY_DIR}/generated/${target}_version.rc)
  configure_file(${CORVELLE_ROOT}/platform/win32/version.rc.in ${resource} @ONLY)
  target_sources(${target} PRIVATE ${resource})
endfunction()

corvelle_version_resource(corvelle "Corvelle, real-time OpenGL streak effect and fill-rate meter")
corvelle_version_resource(corvelle-bench "Corvelle benchmark, the program against floors of its GL work")
