# The lost-score restore through the real binary, with the list in a remote configuration file.
add_test(NAME e2e_lost_score_restore
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/lost_score_restore.sh $<TARGET_FILE:blockhat>
          $<TARGET_FILE:blockhat-save> $<TARGET_FILE:png_probe> ${CMAKE_CURRENT_LIST_DIR}/lost_score_restart.txt
          ${E2E_WORK}/lost_score)
set_tests_properties(e2e_lost_score_restore PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 180)
