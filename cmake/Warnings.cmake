# Warnings as errors for every target of ours; call blockhat_warnings(target).
function(blockhat_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wconversion -Wshadow -Werror)
endfunction()

# Declares a layer library from the sources of its folder (recursively, without tests).
# Usage: blockhat_layer(NAME core SOURCES ... DEPS engine ...)
function(blockhat_layer)
  cmake_parse_arguments(L "" "NAME" "SOURCES;DEPS" ${ARGN})
  if(L_SOURCES)
    add_library(${L_NAME} STATIC ${L_SOURCES})
    target_include_directories(${L_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${L_NAME} PUBLIC ${L_DEPS})
    blockhat_warnings(${L_NAME})
  else()
    # A layer that has no sources yet is a header-only placeholder.
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${L_NAME} INTERFACE ${L_DEPS})
  endif()
  add_library(blockhat::${L_NAME} ALIAS ${L_NAME})
endfunction()

# Declares a game-group library: it links the foundation layers and every other member of
# BLOCKHAT_GAME_GROUP (static libraries may depend on each other in a cycle).
function(blockhat_game_layer)
  cmake_parse_arguments(L "" "NAME" "SOURCES" ${ARGN})
  set(peers ${BLOCKHAT_GAME_GROUP})
  list(REMOVE_ITEM peers ${L_NAME})
  blockhat_layer(NAME ${L_NAME} SOURCES ${L_SOURCES}
    DEPS engine services hexcoords persistence ${peers})
  # A call may cross the group several times (hex -> screens -> core), so the linker is given the
  # group's libraries often enough to resolve every chain.
  list(LENGTH BLOCKHAT_GAME_GROUP groupSize)
  set_property(TARGET ${L_NAME} PROPERTY LINK_INTERFACE_MULTIPLICITY ${groupSize})
endfunction()
