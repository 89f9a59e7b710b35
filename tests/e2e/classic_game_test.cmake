# The scripted classic game: a planner plays the game scene headless and writes the scripts; the real
# binary replays them, is stopped mid-game, restarted, and must reach the planned saved games and score.
add_executable(classic_game_planner ${CMAKE_CURRENT_LIST_DIR}/classic_game_test.cpp)
foreach(layer IN LISTS BLOCKHAT_LAYERS)
  if(TARGET ${layer})
    target_link_libraries(classic_game_planner PRIVATE ${layer})
  endif()
endforeach()
target_include_directories(classic_game_planner PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests/common)
blockhat_warnings(classic_game_planner)
add_test(NAME e2e_classic_game
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/classic_game_test.sh $<TARGET_FILE:blockhat>
          $<TARGET_FILE:classic_game_planner> $<TARGET_FILE:blockhat-save> ${E2E_WORK}/classic)
set_tests_properties(e2e_classic_game PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 600)
