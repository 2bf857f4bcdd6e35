# WindowsResourceScript.cmake — the build-time step that writes a resource script from a resource manifest:
# cmake -DMANIFEST=... -DOUTPUT=... -DICONS=... -P WindowsResourceScript.cmake
# Bitmaps are named as the manifest names them; icon N and cursor N are ICONS/N.ico and ICONS/N.cur.
include(${CMAKE_CURRENT_LIST_DIR}/ResourceManifest.cmake)
get_filename_component(folder ${MANIFEST} DIRECTORY)
zerod_manifest_lines(${MANIFEST} lines)

set(text "// Written from ${MANIFEST} by WindowsResourceScript.cmake; remade at every build that changes it.\n")
foreach(line IN LISTS lines)
  string(REPLACE " " ";" fields "${line}")
  list(GET fields 0 id)
  list(GET fields 1 type)
  list(GET fields 2 file)
  if(type STREQUAL "bitmap")
    string(APPEND text "${id} BITMAP \"${folder}/${file}\"\n")
  elseif(type STREQUAL "icon")
    string(APPEND text "${id} ICON \"${ICONS}/${id}.ico\"\n")
  elseif(type STREQUAL "cursor")
    string(APPEND text "${id} CURSOR \"${ICONS}/${id}.cur\"\n")
  endif()
endforeach()

# Written only when it changes, so that an unchanged manifest compiles nothing again.
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
