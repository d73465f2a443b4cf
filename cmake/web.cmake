# The WebAssembly build (emscripten's toolchain): no Qt; zlib, libpng, libsodium and
# libimagequant come from the sysroot that `scripts/setup.sh web` builds.
set(BRX_WEB_SYSROOT "${PROJECT_SOURCE_DIR}/build/web-sysroot" CACHE PATH "The WebAssembly libraries")
set(BRX_QT OFF CACHE BOOL "" FORCE)
list(APPEND CMAKE_FIND_ROOT_PATH "${BRX_WEB_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${BRX_WEB_SYSROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
# pkg-config's imported targets leave bare -l flags under this toolchain.
add_link_options("-L${BRX_WEB_SYSROOT}/lib")
add_link_options(-sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=4GB)

# A program run by node on the machine's own files (the tool, the demo makers). One file:
# this emscripten loads a separate .wasm with node's fetch, which fails.
function(brx_web_node_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1 -sEXIT_RUNTIME=1)
endfunction()
