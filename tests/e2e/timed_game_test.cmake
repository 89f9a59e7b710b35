# The scripted timed games: a planner plays time mode and the daily challenge headless and writes the
# scripts; the real binary replays them and must show the ice, the clock and the planned endings.
add_executable(timed_game_planner ${CMAKE_CURRENT_LIST_DIR}/timed_game_test.cpp)
foreach(layer IN LISTS BLOCKHAT_LAYERS)
  if(TARGET ${layer})
    target_link_libraries(timed_game_planner PRIVATE ${layer})
  endif()
endforeach()
target_include_directories(timed_game_planner PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests/common)
blockhat_warnings(timed_game_planner)
add_test(NAME e2e_timed_games
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/timed_game_test.sh $<TARGET_FILE:blockhat>
          $<TARGET_FILE:timed_game_planner> $<TARGET_FILE:blockhat-save> ${E2E_WORK}/timed)
set_tests_properties(e2e_timed_games PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 900)

add_test(NAME e2e_timed_mode_on_hex_is_refused
  COMMAND $<TARGET_FILE:blockhat> --headless --data-dir ${E2E_WORK}/timedhex --board hex --mode time_mode)
set_tests_properties(e2e_timed_mode_on_hex_is_refused PROPERTIES
  PASS_REGULAR_EXPRESSION "time_mode is played on the square board only" ENVIRONMENT "${E2E_ENV}")
