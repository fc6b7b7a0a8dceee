# Installs the build into the staging folder DEST (DESTDIR) and checks the suite's layout under
# PREFIX: every program and library finds what it links, no library is there but those the suite
# ships, every data folder the programs read is there with files, and the desktop entry, icon and
# MIME types agree with each other (and with desktop-file-validate and xdg-mime where those are
# installed).
include(${CMAKE_CURRENT_LIST_DIR}/StageInstall.cmake)
lumeroc_stage_install("${BUILD_DIR}" "${DEST}")
set(root "${DEST}${PREFIX}")

foreach(program Lumeroc kvdd lumeroc-virtual-printer lumeroc-lab lumeroc-labcapture caldrake-diagnose)
  execute_process(COMMAND test -x "${root}/${BINDIR}/${program}" RESULT_VARIABLE missing)
  if(missing)
    message(FATAL_ERROR "no program ${BINDIR}/${program}")
  endif()
endforeach()

# The daemon's link in bin/ reaches the daemon beside its plug-ins.
get_filename_component(daemon "${root}/${BINDIR}/kvdd" REALPATH)
if(NOT daemon STREQUAL "${root}/${LIBDIR}/kvdd" OR NOT EXISTS "${root}/${LIBDIR}/plugins/spectrel.kvdevice")
  message(FATAL_ERROR "${BINDIR}/kvdd leads to ${daemon}, not to the daemon beside its plug-ins in ${LIBDIR}")
endif()

# Libraries in lib/, none in bin/; the bridge library there, and the lab's monitor library it loads
# from its own folder beside it.
file(GLOB _libraries_in_bin "${root}/${BINDIR}/*.so*")
if(_libraries_in_bin OR NOT EXISTS "${root}/${LIBDIR}/libi2cbridge.so" OR NOT EXISTS "${root}/${LIBDIR}/liblabmonitor.so")
  message(FATAL_ERROR "libraries belong in ${LIBDIR} (libi2cbridge.so and liblabmonitor.so among them), not in ${BINDIR}: ${_libraries_in_bin}")
endif()

# Every installed ELF file finds its libraries where it is installed (run paths, not the build).
file(GLOB_RECURSE binaries "${root}/${BINDIR}/*" "${root}/${LIBDIR}/*")
foreach(binary IN LISTS binaries)
  if(IS_SYMLINK "${binary}")
    continue()     # ldd would not resolve the link for $ORIGIN; the loader does, and its file is checked
  endif()
  file(READ "${binary}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  execute_process(COMMAND ldd "${binary}" OUTPUT_VARIABLE linked)
  if(linked MATCHES "([^\n\t ]*) => not found")
    message(FATAL_ERROR "${binary} does not find ${CMAKE_MATCH_1} where it is installed")
  endif()
  if(linked MATCHES "${BUILD_DIR}/(lib|bin)/")
    message(FATAL_ERROR "${binary} loads a library of the build folder")
  endif()
endforeach()

# The libraries installed are the ones the suite ships (SHIPPED: the build's list of them, whose
# symbols shared_library_exports checks), no other library of the build tree: the internal engine of
# the tests and tools (libcorvex-internal-uninstalled.so) is not among them.
file(STRINGS "${SHIPPED}" shipped)
set(shipped_names "")
foreach(line IN LISTS shipped)
  if(NOT line MATCHES "^[^|]+\\|([^|]+)\\|")
    message(FATAL_ERROR "${SHIPPED}: not a library's line: ${line}")
  endif()
  get_filename_component(name "${CMAKE_MATCH_1}" NAME)
  list(APPEND shipped_names "${name}")
endforeach()
if(NOT shipped_names)
  message(FATAL_ERROR "${SHIPPED} names no library")
endif()
file(GLOB_RECURSE installed_libraries "${root}/${LIBDIR}/*.so*" "${root}/${LIBDIR}/*.kvdevice")
foreach(library IN LISTS installed_libraries)
  get_filename_component(name "${library}" NAME)
  list(FIND shipped_names "${name}" shipped_index)
  if(NOT IS_SYMLINK "${library}" AND shipped_index EQUAL -1)
    message(FATAL_ERROR "${library} is installed but is not a library the suite ships")
  endif()
endforeach()

# The data folders, each with the file the programs look for first.
set(share "${root}/${DATADIR}/lumeroc")
foreach(file colorimetry/cie1931_2deg_1nm.csv virtuallab/default-lab.json displayTechTypes.xml
             cups/lumeroc-virtual-printer.ppd Profiles/sRGB-Profile.icc Profiles/Lab-Profile.icm
             Help/en Help/aliases.txt preview-images/Landscape.tif Translations/Lumeroc_en.qm
             Translations/Lumeroc_de.qm Translations/Quorlen_de.qm
             charts/default-charts.bin)
  if(NOT EXISTS "${share}/${file}")
    message(FATAL_ERROR "no ${file} in ${DATADIR}/lumeroc")
  endif()
endforeach()
foreach(pattern "IT8/*" "ScannerReferenceFiles/*" "patchsets/*.txf" "printerqa/*.mxf" "Help/en/*")
  file(GLOB_RECURSE found "${share}/${pattern}")
  if(NOT found)
    message(FATAL_ERROR "nothing matches ${DATADIR}/lumeroc/${pattern}")
  endif()
endforeach()

# The menu entry starts the installed program, shows the installed icon and names exactly the
# MIME types the MIME package defines.
set(entry "${root}/${DATADIR}/applications/lumeroc.desktop")
file(READ "${entry}" desktop)
string(REGEX MATCH "\nExec=([^ \n]*)" _ "${desktop}")
if(NOT CMAKE_MATCH_1 OR IS_DIRECTORY "${root}/${BINDIR}/${CMAKE_MATCH_1}" OR NOT EXISTS "${root}/${BINDIR}/${CMAKE_MATCH_1}")
  message(FATAL_ERROR "the desktop entry starts no installed program ('${CMAKE_MATCH_1}')")
endif()
string(REGEX MATCH "\nIcon=([^\n]*)" _ "${desktop}")
if(NOT CMAKE_MATCH_1 OR NOT EXISTS "${root}/${DATADIR}/icons/hicolor/scalable/apps/${CMAKE_MATCH_1}.svg")
  message(FATAL_ERROR "the desktop entry's icon '${CMAKE_MATCH_1}' is not installed")
endif()
string(REGEX MATCH "\nMimeType=([^\n]*)" _ "${desktop}")
string(REGEX REPLACE ";$" "" entryTypes "${CMAKE_MATCH_1}")
file(READ "${root}/${DATADIR}/mime/packages/lumeroc.xml" mime)
string(REGEX MATCHALL "mime-type type=\"[^\"]*\"" definitions "${mime}")
set(definedTypes)
foreach(definition IN LISTS definitions)
  string(REGEX REPLACE ".*type=\"([^\"]*)\"" "\\1" type "${definition}")
  list(APPEND definedTypes ${type})
endforeach()
if(NOT entryTypes STREQUAL "${definedTypes}")
  message(FATAL_ERROR "the desktop entry opens '${entryTypes}', the MIME package defines '${definedTypes}'")
endif()
foreach(file LICENSE THIRD-PARTY.md copyright changelog.gz)
  if(NOT EXISTS "${root}/${DATADIR}/doc/lumeroc/${file}")
    message(FATAL_ERROR "no ${file} in ${DATADIR}/doc/lumeroc")
  endif()
endforeach()

find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} "${entry}" RESULT_VARIABLE invalid OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(invalid OR said MATCHES "error")
    message(FATAL_ERROR "desktop-file-validate: ${said}")
  endif()
endif()

# The program is every document type's default application once the desktop's databases are
# made (a private XDG data home, the staging folder as the system's data).
find_program(XDG_MIME xdg-mime)
find_program(UPDATE_MIME update-mime-database)
find_program(UPDATE_DESKTOP update-desktop-database)
if(XDG_MIME AND UPDATE_MIME AND UPDATE_DESKTOP)
  execute_process(COMMAND ${UPDATE_MIME} "${root}/${DATADIR}/mime" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${UPDATE_DESKTOP} "${root}/${DATADIR}/applications" RESULT_VARIABLE failed2)
  if(failed OR failed2)
    message(FATAL_ERROR "update-mime-database or update-desktop-database failed")
  endif()
  foreach(type IN LISTS definedTypes)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "XDG_DATA_HOME=${DEST}/home" "XDG_CONFIG_HOME=${DEST}/config"
                            "XDG_DATA_DIRS=${root}/${DATADIR}" XDG_CURRENT_DESKTOP= DE=generic
                            ${XDG_MIME} query default ${type}
                    OUTPUT_VARIABLE default OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT default STREQUAL "lumeroc.desktop")
      message(FATAL_ERROR "xdg-mime names '${default}' for ${type}")
    endif()
  endforeach()
  set(checked ", xdg-mime")
endif()
message(STATUS "installed under ${PREFIX}: programs, libraries, data, desktop entry${checked}")
