# EmbedResources.cmake — zerod_embed_resources(TARGET MANIFEST): embeds the files a resource manifest names.
#
# A manifest holds one resource a line, "id type file [hotx hoty]": id 1..65535, type bitmap, icon or cursor, the
# file relative to the manifest's folder (bitmaps as .bmp, icons and cursors as .png), and for a cursor its hot
# spot. '#' starts a comment. At build time the manifest becomes an assembly file that takes every file in with
# .incbin and lays out a table of records in the section "zerod_resources", where the platform layer finds them.
#
# TARGET is an interface library that carries the table's object file to every program linking it, directly or
# through other libraries, so the linker never drops the table for want of a reference to it. PROGRAM_ICONS ids...
# names the icons that stand for the program; only the Windows build makes more sizes of them.

# On Windows the manifest becomes a resource script instead (WindowsResources.cmake).
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsResources.cmake)
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/ResourceManifest.cmake)
set(ZEROD_EMBED_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/EmbedResourcesTable.cmake)
set(ZEROD_EMBED_MANIFEST_READER ${CMAKE_CURRENT_LIST_DIR}/ResourceManifest.cmake)

function(zerod_embed_resources target manifest)
  get_filename_component(manifest ${manifest} ABSOLUTE)
  get_filename_component(folder ${manifest} DIRECTORY)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_table.s)
  set(depends ${manifest} ${ZEROD_EMBED_GENERATOR} ${ZEROD_EMBED_MANIFEST_READER})
  # The files are read here only to know what the table depends on; a changed manifest reconfigures.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  zerod_manifest_lines(${manifest} lines)
  foreach(line IN LISTS lines)
    string(REPLACE " " ";" fields "${line}")
    list(LENGTH fields count)
    if(count LESS 3)
      message(FATAL_ERROR "${manifest}: \"${line}\" needs an id, a type and a file")
    endif()
    list(GET fields 2 file)
    list(APPEND depends ${folder}/${file})
  endforeach()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DOUTPUT=${output} -P ${ZEROD_EMBED_GENERATOR}
    DEPENDS ${depends}
    COMMENT "Embedding the resources of ${manifest}"
    VERBATIM)
  add_library(${target}_table OBJECT ${output})
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE ${target}_table $<TARGET_OBJECTS:${target}_table>)
endfunction()
