# WebAssembly build: Debian's emscripten over libraries built by scripts/web-deps.sh.
# ZANTELO_WEB_PREFIX is where those libraries are installed.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT ZANTELO_WEB_PREFIX)
  set(ZANTELO_WEB_PREFIX "$ENV{ZANTELO_WEB_PREFIX}")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${ZANTELO_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${ZANTELO_WEB_PREFIX}")
# Without this CMake silently takes the host's .pc files and headers.
set(ENV{PKG_CONFIG_LIBDIR} "${ZANTELO_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
# Stand-ins for the parts of C++20 that emscripten's libc++ lacks; then the prefix's headers.
set(CMAKE_CXX_FLAGS_INIT "-isystem ${CMAKE_CURRENT_LIST_DIR}/../web/compat -isystem ${ZANTELO_WEB_PREFIX}/include")
set(CMAKE_C_FLAGS_INIT "-isystem ${ZANTELO_WEB_PREFIX}/include")
