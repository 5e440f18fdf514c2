# Set-up of the browser build (Emscripten, through emcmake; scripts/web.sh runs it).
# The system's JSON header is used by itself: the rest of /usr/include is the host's, not
# the browser's, so the header's folder is linked alone into the build folder.
set(LH_TESTS OFF CACHE BOOL "" FORCE)
set(lh_json_header /usr/include/nlohmann)
if(NOT EXISTS "${lh_json_header}/json.hpp")
  message(FATAL_ERROR "the browser build needs nlohmann/json.hpp in /usr/include (bash scripts/deps.sh web)")
endif()
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/json-include")
file(CREATE_LINK "${lh_json_header}" "${CMAKE_BINARY_DIR}/json-include/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/json-include"
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/json-include")

# The game reports bad art and saves by exceptions: they are caught in the browser too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
