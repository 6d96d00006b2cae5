# A subsystem's rules (storing functions, cascades, look-ups) live in a library of their own
# that links Qt Core and the rules below it, never Qt Gui or Widgets, apart from the windows:
#
#   orbilan_rules_library(reference_rules suppliers.cpp clients.cpp ...)
#   target_link_libraries(reference_rules PUBLIC shell_rules store)
#
# A Widgets or Gui header included by its sources (directly or through a window header) stops
# the build with a clear message, and so does a link to Qt Gui or Widgets (checked at the end
# of the configuration by orbilan_check_rules_libraries()).
function(orbilan_no_widgets target)
  target_include_directories(${target} BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/cmake/no_widgets)
  set_property(GLOBAL APPEND PROPERTY ORBILAN_RULES_TARGETS ${target})
endfunction()

function(orbilan_rules_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core)
  orbilan_no_widgets(${name})
endfunction()

function(_orbilan_links_gui target result)
  set(found "")
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  foreach(lib IN LISTS links interface)
    if(lib MATCHES "^Qt6::(Gui|Widgets|PrintSupport|Test)$")
      set(found "${lib}")
    elseif(TARGET ${lib} AND NOT lib MATCHES "^Qt6::")
      _orbilan_links_gui(${lib} sub)
      if(sub)
        set(found "${lib} -> ${sub}")
      endif()
    endif()
    if(found)
      break()
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

function(orbilan_check_rules_libraries)
  get_property(targets GLOBAL PROPERTY ORBILAN_RULES_TARGETS)
  foreach(target IN LISTS targets)
    _orbilan_links_gui(${target} found)
    if(found)
      message(FATAL_ERROR "${target} works without widgets but links ${found}")
    endif()
  endforeach()
endfunction()
