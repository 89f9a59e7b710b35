# The continue run: a planner plays a classic game through every kind of continue and writes the script;
# the real binary replays it, and its saved games, log, analytics and pictures are checked.
add_executable(continue_game_planner ${CMAKE_CURRENT_LIST_DIR}/continue_game_test.cpp)
foreach(layer IN LISTS BLOCKHAT_LAYERS)
  if(TARGET ${layer})
    target_link_libraries(continue_game_planner PRIVATE ${layer})
  endif()
endforeach()
target_include_directories(continue_game_planner PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests/common)
blockhat_warnings(continue_game_planner)
add_test(NAME e2e_continue_game
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/continue_game_test.sh $<TARGET_FILE:blockhat>
          $<TARGET_FILE:continue_game_planner> $<TARGET_FILE:blockhat-save> ${E2E_WORK}/continue)
set_tests_properties(e2e_continue_game PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 900)
