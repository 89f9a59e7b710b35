# The first-run tutorial by touch: a planner plays the tutorial scene from an empty data folder and on to
# a bomb game twice; the real binary replays the script and must finish the tutorial, show the bomb rules
# page once, and store the tutorial's settings. The pictures go into the work folder (tutorial-*.png); copy
# them into docs/ when the screens changed.
add_executable(tutorial_game_planner ${CMAKE_CURRENT_LIST_DIR}/tutorial_game_test.cpp
               ${CMAKE_SOURCE_DIR}/src/app/BuiltInResources.cpp)
foreach(layer IN LISTS BLOCKHAT_LAYERS)
  if(TARGET ${layer})
    target_link_libraries(tutorial_game_planner PRIVATE ${layer})
  endif()
endforeach()
target_link_libraries(tutorial_game_planner PRIVATE engine_sdl)
target_include_directories(tutorial_game_planner PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests/common)
blockhat_warnings(tutorial_game_planner)
add_test(NAME e2e_tutorial_game
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tutorial_game_test.sh $<TARGET_FILE:blockhat>
          $<TARGET_FILE:tutorial_game_planner> ${E2E_WORK}/tutorial)
set_tests_properties(e2e_tutorial_game PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 600)
