# A share from the main menu in the real binary: the share page through the address service and the
# share reward paid once on the return to the app.
add_test(NAME e2e_share_from_menu
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/share_from_menu.sh $<TARGET_FILE:blockhat> ${E2E_WORK}/share)
set_tests_properties(e2e_share_from_menu PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 300)
