# The settings panel in the real binary: sound, music and vibration turned off, kept across a restart.
add_test(NAME e2e_settings_toggles
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/settings_toggles.sh $<TARGET_FILE:blockhat>
          ${CMAKE_CURRENT_LIST_DIR}/settings_toggles.txt ${E2E_WORK}/settings)
set_tests_properties(e2e_settings_toggles PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 300)
