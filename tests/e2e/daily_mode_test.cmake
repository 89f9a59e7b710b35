# The daily mode's day and the menu's gift buttons: a planner plays them on the test clock and writes the
# scripts; the real binary replays them with the same --clock, and its log, analytics and pictures are
# checked.
add_executable(daily_mode_planner ${CMAKE_CURRENT_LIST_DIR}/daily_mode_test.cpp)
foreach(layer IN LISTS BLOCKHAT_LAYERS)
  if(TARGET ${layer})
    target_link_libraries(daily_mode_planner PRIVATE ${layer})
  endif()
endforeach()
target_include_directories(daily_mode_planner PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests/common)
blockhat_warnings(daily_mode_planner)
add_test(NAME e2e_daily_mode
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/daily_mode_test.sh $<TARGET_FILE:blockhat>
          $<TARGET_FILE:daily_mode_planner> ${E2E_WORK}/daily)
set_tests_properties(e2e_daily_mode PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 1200)
