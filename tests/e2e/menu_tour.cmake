# The menu tour: every menu button pressed by touch in the real binary, the mode selection over a game,
# home, and the back key's exit question.
add_test(NAME e2e_menu_tour
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/menu_tour.sh $<TARGET_FILE:blockhat> ${CMAKE_CURRENT_LIST_DIR}/menu_tour.txt
          ${E2E_WORK}/menutour)
set_tests_properties(e2e_menu_tour PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 900)
