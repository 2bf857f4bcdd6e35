# FuzzLibjpeg.cmake — the fuzz build's JPEG library: libjpeg-turbo from Debian's source package, built with clang,
# the fuzz build's coverage counters and sanitizers, static and without SIMD, so that the fuzzers see and steer
# through the decoder itself. Defines zerod_libjpeg_fuzz, an imported static library that the fuzz build links in
# place of the system's libjpeg. The source is fetched once into _deps of the build folder.
include(ExternalProject)

set(ZEROD_LIBJPEG_DEPS ${CMAKE_BINARY_DIR}/_deps)
execute_process(
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/libjpeg-source.sh ${ZEROD_LIBJPEG_DEPS}
  OUTPUT_VARIABLE ZEROD_LIBJPEG_SOURCE
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE iResult)
if(NOT iResult EQUAL 0 OR NOT EXISTS "${ZEROD_LIBJPEG_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "ZEROD_FUZZ: could not fetch libjpeg-turbo's source (scripts/libjpeg-source.sh)")
endif()

# The same instrumentation as the project's own code in this build (see the root CMakeLists.txt). Only the static
# library is built, and used where it was built: its headers are the source's, and jconfig.h the build's. The
# install prefix is only set because the default one makes no sense to every toolchain; nothing is installed.
set(ZEROD_LIBJPEG_FLAGS "-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g")
set(ZEROD_LIBJPEG_BUILD ${ZEROD_LIBJPEG_DEPS}/libjpeg-build)
ExternalProject_Add(libjpeg_fuzz
  SOURCE_DIR ${ZEROD_LIBJPEG_SOURCE}
  BINARY_DIR ${ZEROD_LIBJPEG_BUILD}
  INSTALL_DIR ${ZEROD_LIBJPEG_DEPS}/libjpeg-prefix
  CMAKE_ARGS
    -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DCMAKE_C_FLAGS=${ZEROD_LIBJPEG_FLAGS}
    -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
    -DENABLE_SHARED=0
    -DENABLE_STATIC=1
    -DWITH_SIMD=0
    -DWITH_TURBOJPEG=0
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static
  BUILD_BYPRODUCTS ${ZEROD_LIBJPEG_BUILD}/libjpeg.a
  UPDATE_COMMAND ""
  INSTALL_COMMAND ""
  TEST_COMMAND "")

# The build's folder (for jconfig.h) must exist when the project is generated, before the library is configured.
file(MAKE_DIRECTORY ${ZEROD_LIBJPEG_BUILD})
add_library(zerod_libjpeg_fuzz STATIC IMPORTED GLOBAL)
set_target_properties(zerod_libjpeg_fuzz PROPERTIES
  IMPORTED_LOCATION ${ZEROD_LIBJPEG_BUILD}/libjpeg.a
  INTERFACE_INCLUDE_DIRECTORIES "${ZEROD_LIBJPEG_BUILD};${ZEROD_LIBJPEG_SOURCE}")
add_dependencies(zerod_libjpeg_fuzz libjpeg_fuzz)
