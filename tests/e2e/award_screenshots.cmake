# The pictures of the reward pop-ups: a planner finds the moments and claims the pop-ups, the script
# replays it in the real binary.
add_executable(award_screenshots_planner ${CMAKE_CURRENT_LIST_DIR}/award_screenshots.cpp)
foreach(layer IN LISTS BLOCKHAT_LAYERS)
  if(TARGET ${layer})
    target_link_libraries(award_screenshots_planner PRIVATE ${layer})
  endif()
endforeach()
target_include_directories(award_screenshots_planner PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests/common)
blockhat_warnings(award_screenshots_planner)
# Writes the pictures into the build tree; copy them into docs/ when the pop-ups changed.
add_test(NAME e2e_award_screenshots
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/award_screenshots.sh $<TARGET_FILE:blockhat>
          $<TARGET_FILE:award_screenshots_planner> $<TARGET_FILE:png_probe> ${E2E_WORK}/awards)
set_tests_properties(e2e_award_screenshots PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 600)
