# ResourceManifest.cmake — zerod_manifest_lines(MANIFEST OUT): the resource lines of a manifest, for the
# configure step (what the table depends on) and the build-time script (the table itself) alike.
#
# OUT gets one element a line with its comment ('#' to the end) cut off, its blanks squeezed to single spaces
# and empty lines left out, so that string(REPLACE " " ";" ...) splits a line into its fields. The manifest is
# read as text and split into lines by hand, with list brackets and semicolons made blanks: in a CMake list they
# would lose their meaning.
function(zerod_manifest_lines manifest out)
  file(READ ${manifest} content)
  string(REGEX REPLACE "[][;\r]" " " content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(result "")
  foreach(line IN LISTS lines)
    string(FIND "${line}" "#" hash)
    if(hash GREATER -1)
      string(SUBSTRING "${line}" 0 ${hash} line)
    endif()
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "")
      string(REGEX REPLACE "[ \t]+" " " line "${line}")
      list(APPEND result "${line}")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()
