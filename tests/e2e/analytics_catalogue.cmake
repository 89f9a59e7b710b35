# The analytics catalogue check: the end-to-end flows replayed by the real binary, their event files
# checked against tests/data/analytics/catalogue.tsv and docs/ANALYTICS.md.
add_test(NAME e2e_analytics_catalogue
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/analytics_catalogue.sh ${CMAKE_SOURCE_DIR} $<TARGET_FILE:blockhat>
          $<TARGET_FILE:blockhat-save> $<TARGET_FILE:continue_game_planner> $<TARGET_FILE:timed_game_planner>
          $<TARGET_FILE:hex_game_planner> ${E2E_WORK}/analytics)
set_tests_properties(e2e_analytics_catalogue PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 1500)
