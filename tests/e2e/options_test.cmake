# The command line (arguments of a case are separated by commas): each refusal names the option and what it needs, before anything starts.
set(OPTION_CASES
  "missing_value|--seed|--seed needs N"
  "bad_number|--seed,x|--seed needs a whole number, got 'x'"
  "inline_value|--frames=-3|--frames needs a count, got '-3'"
  "unknown_option|--bogus|unknown option '--bogus' \\(see --help\\)"
  "stray_word|extra|unknown option 'extra' \\(see --help\\)"
  "bad_size|--size,10x10|--size needs WxH of at least 90x160, got '10x10'"
  "second_of_a_repeatable_is_checked|--screenshot-at,1:a.png,--screenshot-at,bad|--screenshot-at needs FRAME:FILE, got 'bad'")
foreach(case IN LISTS OPTION_CASES)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 arguments)
  list(GET parts 2 expected)
  string(REPLACE "," ";" arguments "${arguments}")
  add_test(NAME e2e_option_${name}
    COMMAND $<TARGET_FILE:blockhat> --headless --data-dir ${E2E_WORK}/options ${arguments})
  set_tests_properties(e2e_option_${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "${expected}" ENVIRONMENT "${E2E_ENV}")
endforeach()
add_test(NAME e2e_option_short_help COMMAND $<TARGET_FILE:blockhat> -h)
set_tests_properties(e2e_option_short_help PROPERTIES PASS_REGULAR_EXPRESSION "Usage: blockhat \\[OPTIONS\\].*--version")
add_test(NAME e2e_option_help_lists_the_keys COMMAND $<TARGET_FILE:blockhat> --help)
set_tests_properties(e2e_option_help_lists_the_keys PROPERTIES
  PASS_REGULAR_EXPRESSION "Keys:.*Tab, Shift\\+Tab, 1 2 3.*Arrow keys.*Enter, Space.*R .*H .*Escape")
