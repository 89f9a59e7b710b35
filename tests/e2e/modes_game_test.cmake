# The scripted rotate, hard and double-cross games: a planner plays each mode's game scene headless and
# writes the scripts; the real binary replays them and must reach the planned saved games and scores. The
# runs also take the documentation's picture of each mode (copy them into docs/ when the screen changed).
add_executable(modes_game_planner ${CMAKE_CURRENT_LIST_DIR}/modes_game_test.cpp)
foreach(layer IN LISTS BLOCKHAT_LAYERS)
  if(TARGET ${layer})
    target_link_libraries(modes_game_planner PRIVATE ${layer})
  endif()
endforeach()
target_include_directories(modes_game_planner PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests/common)
blockhat_warnings(modes_game_planner)
foreach(mode rotate hard double_cross)
  add_test(NAME e2e_${mode}_game
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/modes_game_test.sh $<TARGET_FILE:blockhat>
            $<TARGET_FILE:modes_game_planner> $<TARGET_FILE:blockhat-save> ${mode} ${E2E_WORK}/${mode})
  set_tests_properties(e2e_${mode}_game PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 600)
endforeach()
