# Boost.Math's distributions (Debian libboost-math-dev), header-only, for the desktop bench and the
# page's meter alike. The headers are reached through a folder that holds only boost/, so that a
# cross compiler (mingw-w64, emscripten) finds them without the build machine's other headers;
# they are system headers there, so that their own unused parameters are no warnings of ours.
if(TARGET corvelle_boost_math)
  return()
endif()
find_path(CORVELLE_BOOST_INCLUDE boost/math/distributions/binomial.hpp PATHS /usr/include
          NO_CMAKE_FIND_ROOT_PATH DOC "The folder that holds boost/ (Debian libboost-math-dev)")
if(NOT CORVELLE_BOOST_INCLUDE)
  message(FATAL_ERROR "Boost.Math not found (Debian package libboost-math-dev)")
endif()
set(boost_only ${CMAKE_BINARY_DIR}/boost-headers)
file(MAKE_DIRECTORY ${boost_only})
file(CREATE_LINK ${CORVELLE_BOOST_INCLUDE}/boost ${boost_only}/boost SYMBOLIC)
add_library(corvelle_boost_math INTERFACE)
target_include_directories(corvelle_boost_math SYSTEM INTERFACE ${boost_only})
