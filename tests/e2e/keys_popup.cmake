# Pop-ups answered with the keyboard only in the real binary: the pause goes home, the exit question quits.
add_test(NAME e2e_keys_popup
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/keys_popup.sh $<TARGET_FILE:blockhat> ${CMAKE_CURRENT_LIST_DIR}/keys_popup.txt
          ${E2E_WORK}/keyspopup)
set_tests_properties(e2e_keys_popup PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 300)
