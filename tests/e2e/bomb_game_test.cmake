# The scripted bomb game: a planner plays the game scene headless until a bomb is defused and a later one
# goes off; the real binary replays the script, stopped once while a bomb is on the board and once run to
# the explosion's game-over panel, and must reach the planned saved games, log lines and score.
add_executable(bomb_game_planner ${CMAKE_CURRENT_LIST_DIR}/bomb_game_test.cpp)
foreach(layer IN LISTS BLOCKHAT_LAYERS)
  if(TARGET ${layer})
    target_link_libraries(bomb_game_planner PRIVATE ${layer})
  endif()
endforeach()
target_include_directories(bomb_game_planner PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests/common)
blockhat_warnings(bomb_game_planner)
# The pictures (bomb-*.png) are written into the work folder; copy them into docs/ when the screen changed.
add_test(NAME e2e_bomb_game
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/bomb_game_test.sh $<TARGET_FILE:blockhat>
          $<TARGET_FILE:bomb_game_planner> $<TARGET_FILE:blockhat-save> ${E2E_WORK}/bomb)
set_tests_properties(e2e_bomb_game PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 600)
