# The scripted hex game: a planner plays the game scene on the hex board and writes the scripts; the real
# binary replays them, is stopped mid-game, restarted, and must resume and reach the planned saved games.
# The hex pieces' colours depend on the skin's cell sprites, so the planner registers the same built-in
# resources as the binary.
add_executable(hex_game_planner ${CMAKE_CURRENT_LIST_DIR}/hex_game_test.cpp
               ${CMAKE_SOURCE_DIR}/src/app/BuiltInResources.cpp)
foreach(layer IN LISTS BLOCKHAT_LAYERS)
  if(TARGET ${layer})
    target_link_libraries(hex_game_planner PRIVATE ${layer})
  endif()
endforeach()
target_link_libraries(hex_game_planner PRIVATE engine_sdl)
target_include_directories(hex_game_planner PRIVATE ${CMAKE_SOURCE_DIR}/src)
blockhat_warnings(hex_game_planner)
add_test(NAME e2e_hex_game
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/hex_game_test.sh $<TARGET_FILE:blockhat>
          $<TARGET_FILE:hex_game_planner> $<TARGET_FILE:blockhat-save> ${E2E_WORK}/hex)
set_tests_properties(e2e_hex_game PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 600)
