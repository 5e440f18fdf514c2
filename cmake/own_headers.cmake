# Each library shows the code that links it its own headers and no others, so that an include
# across a boundary the layout forbids (a zoom shot reaching into the shell, the game into the
# window's backend) fails to compile instead of building by accident.
#
#   lh_own_headers(<target> <item>...)
#
# The target gets an include folder of its own in the build folder, include/<target>, holding
# links to its items under their names in the source tree, so an include is spelled as ever
# ("platform/clip.h", "engine/level_engine.h"). An item is a folder (linked whole, with what
# it holds), a header, or a pattern of headers in one folder ("platform/*.h": that folder's
# headers without its subfolders, which are libraries of their own). EXCEPT <header>... leaves
# out headers a pattern would take.
function(lh_own_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCEPT")
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  file(REMOVE_RECURSE "${root}")
  foreach(item IN LISTS arg_UNPARSED_ARGUMENTS)
    if(item MATCHES "[*]")
      file(GLOB found CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/${item}")
      list(REMOVE_ITEM found ${arg_EXCEPT})
    elseif(EXISTS "${PROJECT_SOURCE_DIR}/${item}")
      set(found "${item}")
    else()
      message(FATAL_ERROR "lh_own_headers(${target}): ${item} is not in the source tree")
    endif()
    foreach(path IN LISTS found)
      get_filename_component(parent "${root}/${path}" DIRECTORY)
      file(MAKE_DIRECTORY "${parent}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${path}" "${root}/${path}" SYMBOLIC)
    endforeach()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
