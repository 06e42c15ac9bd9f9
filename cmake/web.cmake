# The web build (emcmake): the libraries come from the WebAssembly builds that
# scripts/web-deps keeps in a cache outside the clone (FA_WEB_DEPS, its prefix), and are
# declared here under the names the native build's packages give them, so src/ builds the
# same way for both. Every object is built for threads: the page tracker searches off the
# browser's main thread.
if(NOT FA_WEB_DEPS OR NOT EXISTS "${FA_WEB_DEPS}/.complete")
  message(FATAL_ERROR "FA_WEB_DEPS must name a complete build of scripts/web-deps (scripts/build web sets it)")
endif()

add_compile_options(-pthread -fexceptions -msimd128)
# libc++ 13 lacks <coroutine> and the floating-point <charconv>: small stand-ins for both.
# (The compiler finds the experimental coroutines as intended and says they are deprecated.)
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fexceptions)

function(fa_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} INTERFACE ${FA_WEB_DEPS}/include ${ARGN})
endfunction()

fa_web_library(glm::glm)
fa_web_library(nlohmann_json::nlohmann_json)
fa_web_library(PNG::PNG)
target_link_libraries(PNG::PNG INTERFACE ${FA_WEB_DEPS}/lib/libpng16.a ${FA_WEB_DEPS}/lib/libz.a)
fa_web_library(Freetype::Freetype ${FA_WEB_DEPS}/include/freetype2)
target_link_libraries(Freetype::Freetype INTERFACE ${FA_WEB_DEPS}/lib/libfreetype.a ${FA_WEB_DEPS}/lib/libz.a)
fa_web_library(PkgConfig::VORBISFILE)
target_link_libraries(PkgConfig::VORBISFILE INTERFACE ${FA_WEB_DEPS}/lib/libvorbisfile.a
                      ${FA_WEB_DEPS}/lib/libvorbis.a ${FA_WEB_DEPS}/lib/libogg.a)
fa_web_library(OpenSSL::Crypto)
target_link_libraries(OpenSSL::Crypto INTERFACE ${FA_WEB_DEPS}/lib/libcrypto.a)
add_library(Threads::Threads INTERFACE IMPORTED)

set(OpenCV_DIR ${FA_WEB_DEPS}/lib/cmake/opencv4)
list(APPEND CMAKE_FIND_ROOT_PATH ${FA_WEB_DEPS})
find_package(OpenCV REQUIRED COMPONENTS core imgproc imgcodecs features2d calib3d video flann)

# What the browser has: the tracker (no camera device of OpenCV's: the page's camera feeds
# it), the GL renderer on WebGL 2, sound through Web Audio; no desktop window.
set(FA_HAVE_TRACKER ON)
set(FA_HAVE_RENDER ON)
set(FA_HAVE_WINDOW OFF)
set(FA_BENCH OFF)
message(STATUS "fascicolo-ar web build, libraries from ${FA_WEB_DEPS}")
