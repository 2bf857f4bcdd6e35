# InstallFiles.cmake — run by `cmake --install`: writes the desktop entry and the manual page with the paths of
# the prefix being installed to (known only then: --prefix may differ from the configured one). The variables
# ZEROD_PACKAGING_SOURCE, ZEROD_PACKAGING_BINARY, ZEROD_VERSION, ZEROD_DATE and the install folders
# ZEROD_{BINDIR,LIBEXECDIR,DATADIR,XSCREENSAVER_CONFIG_DIR,HOST_PROGRAM_DIR} (relative to the prefix, or absolute)
# are set before. It also links the launcher into the folder where screen-saver hosts look for saver programs.

function(zerod_full_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# A path as one argument of a desktop entry's Exec line: quoted where it holds more than plain characters,
# with ", `, $ and \ escaped inside the quotes, and every \ doubled again for the entry's string syntax.
function(zerod_exec_argument out path)
  if(path MATCHES "^[A-Za-z0-9/._+-]+$")
    set(${out} "${path}" PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${path}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  set(${out} "\"${quoted}\"" PARENT_SCOPE)
endfunction()

# A path for a shell command line: in single quotes where it holds more than plain characters.
function(zerod_shell_argument out path)
  if(path MATCHES "^[A-Za-z0-9/._+-]+$")
    set(${out} "${path}" PARENT_SCOPE)
  else()
    string(REPLACE "'" "'\\''" quoted "${path}")
    set(${out} "'${quoted}'" PARENT_SCOPE)
  endif()
endfunction()

# Text for the manual page, printed as given: backslashes and hyphens escaped, blanks that never break a line,
# no hyphenation, and no request at the start of a line.
function(zerod_roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REPLACE " " "\\ " text "${text}")
  set(${out} "\\%${text}" PARENT_SCOPE)
endfunction()

zerod_full_path(bindir "${ZEROD_BINDIR}")
zerod_full_path(libexecdir "${ZEROD_LIBEXECDIR}")
zerod_full_path(datadir "${ZEROD_DATADIR}")
zerod_full_path(xmldir "${ZEROD_XSCREENSAVER_CONFIG_DIR}")
set(ZEROD_PROGRAM "${bindir}/zerod")
set(launcher "${libexecdir}/xscreensaver/zerod")

# The hosts' own folder gets a link to the launcher (the launcher finds the program through it), and the desktop
# entry names the link: MATE's saver runs only what lies in its folders.
set(host_program "${launcher}")
if(NOT ZEROD_HOST_PROGRAM_DIR STREQUAL "")
  zerod_full_path(hostdir "${ZEROD_HOST_PROGRAM_DIR}")
  if(NOT hostdir STREQUAL "${libexecdir}/xscreensaver")
    # Made under a name of its own: installs from one build folder may run at the same time.
    string(RANDOM LENGTH 12 tag)
    set(link "${ZEROD_PACKAGING_BINARY}/zerod-host-link-${tag}")
    file(CREATE_LINK "${launcher}" "${link}" SYMBOLIC)
    file(INSTALL "${link}" DESTINATION "${hostdir}" RENAME zerod)
    file(REMOVE "${link}")
    set(host_program "${hostdir}/zerod")
  endif()
endif()
zerod_exec_argument(ZEROD_LAUNCHER_EXEC "${host_program}")
configure_file("${ZEROD_PACKAGING_SOURCE}/zerod.desktop.in" "${ZEROD_PACKAGING_BINARY}/zerod.desktop" @ONLY)

zerod_roff(ZEROD_MAN_PROGRAM "${ZEROD_PROGRAM}")
zerod_roff(ZEROD_MAN_LAUNCHER "${launcher}")
zerod_roff(ZEROD_MAN_HOST_PROGRAM "${host_program}")
zerod_shell_argument(launcher_command "${launcher}")
zerod_roff(ZEROD_MAN_LAUNCHER_COMMAND "${launcher_command}")
zerod_roff(ZEROD_MAN_DATADIR "${datadir}/zerod")
zerod_roff(ZEROD_MAN_XML "${xmldir}/zerod.xml")
zerod_roff(ZEROD_MAN_DESKTOP "${datadir}/applications/screensavers/zerod.desktop")
set(ZEROD_MAN_VERSION "${ZEROD_VERSION}")
set(ZEROD_MAN_DATE "${ZEROD_DATE}")
configure_file("${ZEROD_PACKAGING_SOURCE}/zerod.6.in" "${ZEROD_PACKAGING_BINARY}/zerod.6" @ONLY)
