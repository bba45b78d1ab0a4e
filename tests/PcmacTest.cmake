# pcmac_test(NAME src...): one GoogleTest program, run by ctest with the
# fixtures folder and the built pcmac at hand.
function(pcmac_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE pcmac_test_support)
  target_compile_definitions(${name} PRIVATE
    PCMAC_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    PCMAC_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PCMAC_BINARY="$<TARGET_FILE:pcmac>")
  add_dependencies(${name} pcmac)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
