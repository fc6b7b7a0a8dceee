# Installed (cmake --install): the whole suite under the configured prefix.
#   bin/                  Lumeroc, the virtual printer, the lab tools, caldrake-diagnose, a link to
#                         kvdd
#   lib/lumeroc/          the private shared libraries, found through the run paths, with
#                         libi2cbridge.so (the calibration library loads it from its own folder)
#                         and liblabmonitor.so (which the bridge library loads from its own);
#                         kvdd and its plug-ins (lib/lumeroc/plugins, kvdd/CMakeLists.txt)
#   share/lumeroc/        every folder of data the programs read: the data folder of the tree and
#                         the folders the build makes beside the programs (os::Folders finds them
#                         there when the programs run installed)
#   share/applications, share/icons/hicolor, share/mime/packages: the menu entry, the icon and the
#                         MIME types of the workflow documents (desktop/)
#   lib/systemd/user/     kvdd.service (kvdd/CMakeLists.txt)
#   share/doc/lumeroc/    the licence, the list of files from elsewhere and the package's copyright

# The package's maintainer: the project has no mail address, so the default is a placeholder of the
# reserved domain "invalid"; a packager names theirs.
set(LUMEROC_PACKAGE_CONTACT "the Lumeroc authors <lumeroc@lumeroc.invalid>" CACHE STRING
    "Maintainer of the Debian package")
set(LUMEROC_INSTALL_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/lumeroc)
set(LUMEROC_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/lumeroc)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${LUMEROC_INSTALL_SHARE_DIR})
foreach(folder Profiles Help IT8 ScannerReferenceFiles preview-images Translations)
  install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${folder} DESTINATION ${LUMEROC_INSTALL_SHARE_DIR})
endforeach()

set(_lumeroc_programs Lumeroc lumeroc-virtual-printer lumeroc-lab lumeroc-labcapture caldrake-diagnose)
set_target_properties(${_lumeroc_programs} PROPERTIES INSTALL_RPATH "${LUMEROC_INSTALL_RPATH_BIN}")
install(TARGETS ${_lumeroc_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(_lumeroc_libraries corvex lumeroc_program torvanedevice Caldrake SorvantaColor i2cbridge
    spectrelsdk keltsdk glimra3sdk bvosdk tabrosdk pembrelsdk ferrantsdk labmonitor)
# What of the suite is the virtual lab's and holds its code: the stand-ins of the makers' libraries
# (the instruments' SDKs, the monitor at the far end of the bridge's bus) and the lab's own
# programs. Every other program and library the suite ships holds none of it (the test
# shared_library_exports looks).
set(LUMEROC_LAB_PARTS spectrelsdk keltsdk glimra3sdk bvosdk tabrosdk pembrelsdk ferrantsdk labmonitor
    lumeroc-virtual-printer lumeroc-lab lumeroc-labcapture)
set(LUMEROC_SHIPPED_PROGRAMS ${_lumeroc_programs} kvdd)
set_property(GLOBAL APPEND PROPERTY LUMEROC_SHIPPED_LIBRARIES ${_lumeroc_libraries})
set_target_properties(${_lumeroc_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ${_lumeroc_libraries} LIBRARY DESTINATION ${LUMEROC_INSTALL_LIB_DIR} NAMELINK_SKIP
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

install(FILES ${CMAKE_SOURCE_DIR}/desktop/lumeroc.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/lumeroc.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/lumeroc-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME lumeroc.xml)

# The copyright file in the machine-readable form Debian reads, made from LICENSE and from the
# notice of the density tables taken from colormath (data/colorimetry/COPYING.colormath); the changelog
# of the package (gzip -n: the same bytes on every configure).
set(_lumeroc_colormath ${CMAKE_SOURCE_DIR}/data/colorimetry/COPYING.colormath)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE ${_lumeroc_colormath})
file(READ ${CMAKE_SOURCE_DIR}/LICENSE _lumeroc_license)
string(REGEX REPLACE "^MIT License\n\nCopyright \\(c\\) ([^\n]*)\n\n" "" _lumeroc_terms "${_lumeroc_license}")
# A licence text as a copyright file's paragraph: each line indented by one blank, "." for an empty one.
function(_lumeroc_copyright_paragraph text out)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n([^\n])" "\n \\1" text " ${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
_lumeroc_copyright_paragraph("${_lumeroc_terms}" _lumeroc_terms)
# The BSD licence of the density tables taken from colormath, after its notice in COPYING.colormath.
file(READ ${_lumeroc_colormath} _lumeroc_bsd)
string(REGEX REPLACE "^.*\nLicense: BSD-3-clause\n\n" "" _lumeroc_bsd "${_lumeroc_bsd}")
# The notice as the package states it keeps the licence template's placeholder in its third clause;
# the copyright file gives that clause in the licence's standard wording.
string(REPLACE "the name of the <ORGANIZATION> nor" "the name of the copyright holder nor" _lumeroc_bsd "${_lumeroc_bsd}")
if(_lumeroc_bsd MATCHES "<[A-Z]+>")
  message(FATAL_ERROR "${_lumeroc_colormath}: a placeholder is left in the licence text")
endif()
_lumeroc_copyright_paragraph("${_lumeroc_bsd}" _lumeroc_bsd)
file(WRITE ${CMAKE_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Lumeroc

Files: *
Copyright: 2026 the Lumeroc authors
License: Expat
Comment: The licence is LICENSE in this folder. The tables of data/colorimetry
 (share/lumeroc/colorimetry) are numbers of published colorimetric standards; their sources,
 and what of them is confirmed, are listed in THIRD-PARTY.md in this folder.

Files: data/colorimetry/iso5_3_density_10nm.csv
Copyright: 2026 the Lumeroc authors
           2008-2018, Gregory Taylor
License: Expat and BSD-3-clause
Comment: The linear weight columns are the tables of colormath's density_standards.py (Debian's
 python3-colormath 3.0.0-4), under its BSD licence; data/colorimetry/COPYING.colormath
 (share/lumeroc/colorimetry) holds its notice as that package states it, whose third clause
 keeps the licence template's placeholder where this file names the copyright holder.

License: Expat
${_lumeroc_terms}

License: BSD-3-clause
${_lumeroc_bsd}
")
file(WRITE ${CMAKE_BINARY_DIR}/changelog
"lumeroc (${PROJECT_VERSION}) unstable; urgency=medium

  * Built from the Lumeroc tree, version ${PROJECT_VERSION}.

 -- ${LUMEROC_PACKAGE_CONTACT}  Thu, 01 Jan 2026 00:00:00 +0000
")
execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/changelog RESULT_VARIABLE _gzip)
if(NOT _gzip EQUAL 0)
  message(FATAL_ERROR "gzip could not compress the package's changelog")
endif()
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/THIRD-PARTY.md ${CMAKE_BINARY_DIR}/copyright
              ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${LUMEROC_INSTALL_DOC_DIR})

# The Debian package from the same rules (cpack -G DEB in the build folder). The unit names the
# configured prefix, so the package installs exactly there: configure with
# -DCMAKE_INSTALL_PREFIX=/usr for a package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumeroc)
set(CPACK_PACKAGE_VENDOR "the Lumeroc authors")
set(CPACK_PACKAGE_CONTACT "${LUMEROC_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour-management suite for the Linux desktop")
set(CPACK_PACKAGE_DESCRIPTION "Lumeroc measures colour with spectrophotometers and colorimeters
and turns the measurements into ICC profiles, device links and quality reports
for displays, projectors, printers, scanners and cameras. The package holds the
program, the device daemon kvdd with its plug-ins and systemd user unit, the
virtual lab's printer and tools, and the data they read.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_PREFIX}/${LUMEROC_INSTALL_LIB_DIR})
# What the programs start or load that no library link shows: Ghostscript (the virtual printer's
# RIP), Qt's image-format plug-ins (TIFF and JPEG pictures), the CUPS tools for the printer's queue.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ghostscript, qt5-image-formats-plugins, cups-client")
# Qt's own catalogues: its dialog buttons and file dialogs in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "colord, avahi-daemon, qttranslations5-l10n")
include(CPack)
