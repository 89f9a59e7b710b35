# The analytics catalogue check reads the event files of the end-to-end flows (the continue game, the
# timed and daily games, the hex game) once they have run, and checks them against
# tests/data/analytics/catalogue.tsv and docs/ANALYTICS.md.
set_tests_properties(e2e_continue_game e2e_timed_games e2e_hex_game PROPERTIES FIXTURES_SETUP e2e_event_files)
add_test(NAME e2e_analytics_catalogue
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/analytics_catalogue.sh ${CMAKE_SOURCE_DIR}
          ${E2E_WORK}/continue ${E2E_WORK}/timed ${E2E_WORK}/hex)
set_tests_properties(e2e_analytics_catalogue PROPERTIES FIXTURES_REQUIRED e2e_event_files TIMEOUT 120)
