# The pictures of the square game for the documentation: a planner finds the moments, the script takes them.
# The planner registers the binary's built-in sprites, to find where the sparks of a combo show on screen.
add_executable(square_screenshots_planner ${CMAKE_CURRENT_LIST_DIR}/square_screenshots.cpp
               ${CMAKE_SOURCE_DIR}/src/app/BuiltInResources.cpp)
foreach(layer IN LISTS BLOCKHAT_LAYERS)
  if(TARGET ${layer})
    target_link_libraries(square_screenshots_planner PRIVATE ${layer})
  endif()
endforeach()
target_link_libraries(square_screenshots_planner PRIVATE engine_sdl)
target_include_directories(square_screenshots_planner PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests/common)
blockhat_warnings(square_screenshots_planner)
# Writes the pictures into the build tree; copy them into docs/ when the game screen changed.
add_test(NAME e2e_square_screenshots
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/square_screenshots.sh $<TARGET_FILE:blockhat>
          $<TARGET_FILE:square_screenshots_planner> $<TARGET_FILE:png_probe> ${E2E_WORK}/screenshots)
set_tests_properties(e2e_square_screenshots PROPERTIES ENVIRONMENT "${E2E_ENV}" TIMEOUT 600)
