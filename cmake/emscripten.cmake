# Cross build for the browser with Debian's emscripten (3.1.6, package emscripten):
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
# Programs are a .js loader beside a .wasm module; the test programs run under node.
set(CORVELLE_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "emscripten's installation (Debian: /usr/share/emscripten)")
set(CORVELLE_PLATFORM web CACHE STRING "Window-system layer of the programs")

# node for emcc's own tools and for running what it builds. Node's global fetch (on by default since
# node 18) makes emcc 3.1.6's loader fetch the .wasm as a URL, which fails for a file: the loader
# reads it from disk when fetch is off. Node before 18 has no such option and no fetch.
find_program(CORVELLE_NODE NAMES node nodejs REQUIRED)
if(NOT DEFINED CACHE{CORVELLE_NODE_OPTIONS})
  execute_process(COMMAND ${CORVELLE_NODE} --no-experimental-fetch -e "" RESULT_VARIABLE no_fetch_result
                  OUTPUT_QUIET ERROR_QUIET)
  set(node_options "")
  if(no_fetch_result EQUAL 0)
    set(node_options --no-experimental-fetch)
  endif()
  set(CORVELLE_NODE_OPTIONS "${node_options}" CACHE STRING "Options of node when it runs emcc's output")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CORVELLE_NODE} ${CORVELLE_NODE_OPTIONS})

include(${CORVELLE_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# The optimising link runs emcc's JavaScript tools, which need Debian's node modules (acorn and
# others under /usr/share/nodejs). Debian's own node searches there; another node (NodeSource's)
# does not, and the link then fails at -O1 and above.
set(web_link_environment ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER ${web_link_environment})
set(CMAKE_CXX_LINKER_LAUNCHER ${web_link_environment})
# Programs are emitted as .js (the suffix Emscripten.cmake sets), never as .html: the page is the
# project's own (web/), so emcc's HTML minifier, which crashes at -O1 and above, never runs.
