# Whole games played with the keys: a planner chooses the key presses on the game scene, the real binary
# replays them and must reach the planned end of the game (keys only on the square and the hex board, the
# pop-ups answered through the focus ring, and keys mixed with drags). The classic run writes keyboard-play.png; copy it into docs/ when the game screen changed.
add_executable(keys_game_planner ${CMAKE_CURRENT_LIST_DIR}/keys_game_test.cpp)
foreach(layer IN LISTS BLOCKHAT_LAYERS)
  if(TARGET ${layer})
    target_link_libraries(keys_game_planner PRIVATE ${layer})
  endif()
endforeach()
target_include_directories(keys_game_planner PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests/common)
blockhat_warnings(keys_game_planner)
foreach(game IN ITEMS "classic;21" "hex;22" "mixed;23")
  list(GET game 0 kind)
  list(GET game 1 seed)
  add_test(NAME e2e_keys_game_${kind}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/keys_game_test.sh $<TARGET_FILE:blockhat>
            $<TARGET_FILE:keys_game_planner> $<TARGET_FILE:blockhat-save> ${E2E_WORK}/keys_${kind} ${kind} ${seed})
  set_tests_properties(e2e_keys_game_${kind} PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 600)
endforeach()
