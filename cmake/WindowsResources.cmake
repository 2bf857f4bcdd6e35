# WindowsResources.cmake — zerod_embed_resources(TARGET MANIFEST) for the Windows build: the same manifest becomes
# a resource script that windres compiles. Bitmaps go in as they are; icons and cursors are made into .ico and
# .cur files from the same PNG pictures by zerod-iconconv, built for the build machine from tools/iconconv.
#
# TARGET is an interface library that carries the compiled script's object file to every program linking it.
# windres numbers the images inside each script from 1, so a program links at most one script with icons.
#
# PROGRAM_ICONS ids...: the icons that stand for the program itself (Explorer shows the first for the file, the
# window and the settings show both); each is made at 16, 32, 48 and 256 pixels: for picture NAME.png, side S is
# NAME_S.png, which the art generator paints beside it, or the picture itself where it is S x S. The others keep
# the one size their picture has, which the program draws them at.
set(ZEROD_PROGRAM_ICON_SIDES 16 32 48 256)

include(${CMAKE_CURRENT_LIST_DIR}/ResourceManifest.cmake)
include(ExternalProject)
set(ZEROD_RC_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/WindowsResourceScript.cmake)
set(ZEROD_RC_MANIFEST_READER ${CMAKE_CURRENT_LIST_DIR}/ResourceManifest.cmake)

# The converter, once per build, with the build machine's own compiler.
if(NOT TARGET zerod_iconconv)
  set(ZEROD_ICONCONV ${CMAKE_BINARY_DIR}/host-tools/iconconv/zerod-iconconv CACHE INTERNAL "zerod-iconconv")
  ExternalProject_Add(zerod_iconconv
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/iconconv
    BINARY_DIR ${CMAKE_BINARY_DIR}/host-tools/iconconv
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${ZEROD_ICONCONV})
endif()

function(zerod_embed_resources target manifest)
  cmake_parse_arguments(E "" "" "PROGRAM_ICONS" ${ARGN})
  get_filename_component(manifest ${manifest} ABSOLUTE)
  get_filename_component(folder ${manifest} DIRECTORY)
  set(icons ${CMAKE_CURRENT_BINARY_DIR}/${target}_icons)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  file(MAKE_DIRECTORY ${icons})

  set(depends ${manifest})
  zerod_manifest_lines(${manifest} lines)
  foreach(line IN LISTS lines)
    string(REPLACE " " ";" fields "${line}")
    list(LENGTH fields count)
    if(count LESS 3)
      message(FATAL_ERROR "${manifest}: \"${line}\" needs an id, a type and a file")
    endif()
    list(GET fields 0 id)
    list(GET fields 1 type)
    list(GET fields 2 file)
    if(type STREQUAL "bitmap")
      list(APPEND depends ${folder}/${file})
    elseif(type STREQUAL "icon" OR type STREQUAL "cursor")
      set(extra "")
      set(suffix ico)
      set(sized "")
      if(type STREQUAL "icon" AND id IN_LIST E_PROGRAM_ICONS)
        string(REGEX REPLACE "\\.png$" "" stem "${file}")
        foreach(side IN LISTS ZEROD_PROGRAM_ICON_SIDES)
          if(EXISTS ${folder}/${stem}_${side}.png)
            list(APPEND extra ${side}:${folder}/${stem}_${side}.png)
            list(APPEND sized ${folder}/${stem}_${side}.png)
          else()
            list(APPEND extra ${side})
          endif()
        endforeach()
      endif()
      if(type STREQUAL "cursor")
        if(count LESS 5)
          message(FATAL_ERROR "${manifest}: the cursor \"${line}\" needs its hot spot")
        endif()
        list(GET fields 3 hotx)
        list(GET fields 4 hoty)
        set(extra ${hotx} ${hoty})
        set(suffix cur)
      endif()
      add_custom_command(
        OUTPUT ${icons}/${id}.${suffix}
        COMMAND ${ZEROD_ICONCONV} ${type} ${folder}/${file} ${icons}/${id}.${suffix} ${extra}
        DEPENDS ${folder}/${file} ${sized} zerod_iconconv ${ZEROD_ICONCONV}
        COMMENT "Making ${type} ${id} of ${file}"
        VERBATIM)
      list(APPEND depends ${icons}/${id}.${suffix} ${sized})
    else()
      message(FATAL_ERROR "${manifest}: unknown resource type \"${type}\"")
    endif()
  endforeach()

  add_custom_command(
    OUTPUT ${script}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DOUTPUT=${script} -DICONS=${icons} -P ${ZEROD_RC_GENERATOR}
    DEPENDS ${manifest} ${ZEROD_RC_GENERATOR} ${ZEROD_RC_MANIFEST_READER}
    COMMENT "Writing the resource script of ${manifest}"
    VERBATIM)
  # The script names its files; the compiled resources change with them.
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${depends}")
  add_library(${target}_rc OBJECT ${script})
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE ${target}_rc $<TARGET_OBJECTS:${target}_rc>)
endfunction()
