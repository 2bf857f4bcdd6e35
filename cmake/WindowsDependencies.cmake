# WindowsDependencies.cmake — what the Windows build takes from Debian's sources and builds with its own
# toolchain: libjpeg (libjpeg-turbo's source package) as a static library, and GoogleTest for the tests.
#
# libjpeg is built once, at the first configure, into the build folder; later configures find it there and build
# nothing. Its source comes through scripts/libjpeg-source.sh, which uses the machine's own apt sources.

set(ZEROD_LIBJPEG_PREFIX ${CMAKE_BINARY_DIR}/libjpeg-mingw)
set(ZEROD_LIBJPEG_LIBRARY ${ZEROD_LIBJPEG_PREFIX}/lib/libjpeg.a)
if(NOT EXISTS ${ZEROD_LIBJPEG_LIBRARY})
  message(STATUS "Building libjpeg for Windows from Debian's libjpeg-turbo source")
  execute_process(
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/libjpeg-source.sh ${CMAKE_BINARY_DIR}/libjpeg-source
    OUTPUT_VARIABLE source OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT EXISTS ${source}/CMakeLists.txt)
    message(FATAL_ERROR "Debian's libjpeg-turbo source could not be fetched (scripts/libjpeg-source.sh)")
  endif()
  # No SIMD (it needs nasm), no shared library, no TurboJPEG API; a real install folder, since the default
  # for Windows is a c:/ path that breaks the library's configure.
  set(build ${CMAKE_BINARY_DIR}/libjpeg-build)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${source} -B ${build} -G ${CMAKE_GENERATOR}
            -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
            -DCMAKE_INSTALL_PREFIX=${ZEROD_LIBJPEG_PREFIX}
            -DWITH_SIMD=0 -DENABLE_SHARED=0 -DWITH_TURBOJPEG=0
    OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(result EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target install
                    OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE result)
  endif()
  # The library's own warnings are shown only when it fails.
  if(NOT result EQUAL 0 OR NOT EXISTS ${ZEROD_LIBJPEG_LIBRARY})
    message(FATAL_ERROR "libjpeg for Windows did not build in ${build}:\n${errors}")
  endif()
endif()
set(JPEG_INCLUDE_DIR ${ZEROD_LIBJPEG_PREFIX}/include CACHE PATH "libjpeg's headers for Windows" FORCE)
set(JPEG_LIBRARY_RELEASE ${ZEROD_LIBJPEG_LIBRARY} CACHE FILEPATH "libjpeg for Windows" FORCE)
set(JPEG_LIBRARY ${ZEROD_LIBJPEG_LIBRARY} CACHE FILEPATH "libjpeg for Windows" FORCE)
find_package(JPEG REQUIRED)

# GoogleTest from Debian's googletest sources, compiled like the rest.
if(ZEROD_TESTS)
  set(ZEROD_GOOGLETEST_SOURCE /usr/src/googletest/googletest)
  if(NOT EXISTS ${ZEROD_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest's sources are missing: scripts/deps.sh windows installs them")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ZEROD_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
