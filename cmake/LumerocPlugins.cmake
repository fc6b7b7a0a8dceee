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
  # The daemon looks up the entry points of KV_DEVICE_PLUGIN; the framework, the device class and
  # the libraries linked in stay inside.
  lumeroc_exports(${name} HEADERS ${CMAKE_SOURCE_DIR}/plugins/framework/DevicePluginExports.h
    SYMBOLS DevicePluginEntry DevicePluginCopyDeviceInfo KvLibraryCopyProperties)
  lumeroc_warnings(${name})
  if(P_INSTALL)
    set_property(GLOBAL APPEND PROPERTY LUMEROC_SHIPPED_LIBRARIES ${name})
    set_target_properties(${name} PROPERTIES INSTALL_RPATH "${LUMEROC_INSTALL_RPATH_PLUGIN}")
    install(TARGETS ${name} LIBRARY DESTINATION ${LUMEROC_INSTALL_PLUGIN_DIR}
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endfunction()

# lumeroc_add_device_class(<target> SOURCES ... LIBS ...)
# A plug-in's device class as a static library, so that the plug-in and its tests can both reach
# it and its helpers: the folder on its users' include path, the libraries it is built on (the
# framework and the instrument's SDK) linked publicly.
function(lumeroc_add_device_class name)
  cmake_parse_arguments(D "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${D_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${D_LIBS})
  lumeroc_warnings(${name})
endfunction()

# lumeroc_add_plugin_daemon_test(<name> SOURCES ... LIBS ... PLUGINS <plug-in target>...)
# A plug-in test end to end under xvfb-run: "kvdd app" with the plug-ins, a private virtual lab,
# this process as the client through the device-services library. The program finds kvdd in
# KVDD_PATH and each plug-in in <PLUG-IN>_PLUGIN_PATH (its target name in upper case), and is built
# after them.
function(lumeroc_add_plugin_daemon_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;PLUGINS" ${ARGN})
  lumeroc_add_test(${name} SOURCES ${T_SOURCES}
    LIBS ${T_LIBS} torvanedevice lumeroc_test_lab lumeroc_test_daemon Qt5::Core
    XVFB)
  set(paths KVDD_PATH="$<TARGET_FILE:kvdd>")
  foreach(plugin IN LISTS T_PLUGINS)
    string(TOUPPER "${plugin}" key)
    list(APPEND paths ${key}_PLUGIN_PATH="$<TARGET_FILE:${plugin}>")
  endforeach()
  target_compile_definitions(${name} PRIVATE ${paths})
  add_dependencies(${name} kvdd ${T_PLUGINS})
endfunction()
