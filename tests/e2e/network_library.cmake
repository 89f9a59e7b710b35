# libcurl is opened at the first fetch only, and a missing one is a failed fetch, not a failed game.
foreach(mode IN ITEMS links missing)
  add_test(NAME e2e_network_library_${mode}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/network_library.sh ${mode} $<TARGET_FILE:blockhat>
            ${E2E_WORK}/network_library_${mode})
  set_tests_properties(e2e_network_library_${mode} PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 120
                       SKIP_RETURN_CODE 77)
endforeach()
