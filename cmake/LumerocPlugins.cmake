# lumeroc_add_device_plugin(<name> SOURCES ... [LIBS ...] [OUTPUT_DIRECTORY dir] [INSTALL])
# A device plug-in: a shared module "<name>.kvdevice" built on the plug-in framework, put into the
# "plugins" folder beside the binaries (where kvdd looks for plug-ins) unless told otherwise.
# INSTALL: installed into the plug-in folder beside the installed kvdd, writable by its owner only
# (kvdd refuses plug-ins that others may change).
set(LUMEROC_PLUGIN_SUFFIX ".kvdevice")
function(lumeroc_add_device_plugin name)
  cmake_parse_arguments(P "INSTALL" "OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  if(NOT P_OUTPUT_DIRECTORY)
    set(P_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/plugins)
  endif()
  add_library(${name} MODULE ${P_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX "${LUMEROC_PLUGIN_SUFFIX}"
                        LIBRARY_OUTPUT_DIRECTORY ${P_OUTPUT_DIRECTORY} AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(${name} PRIVATE kvdeviceplugin ${P_LIBS})
  lumeroc_warnings(${name})
  if(P_INSTALL)
    set_target_properties(${name} PROPERTIES INSTALL_RPATH "${LUMEROC_INSTALL_RPATH_PLUGIN}")
    install(TARGETS ${name} LIBRARY DESTINATION ${LUMEROC_INSTALL_PLUGIN_DIR}
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endfunction()
