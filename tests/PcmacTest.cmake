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

# pcmac_qt_test(NAME src...): one Qt Test program of the desktop layers, run
# by ctest on the offscreen platform with the built pcmac and the benchmarks'
# generator at hand. The folder finds Qt6's Test component first.
function(pcmac_qt_test name)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE pcmac_app pcmac_test_support Qt6::Test)
  target_compile_definitions(${name} PRIVATE
    PCMAC_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    PCMAC_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PCMAC_BINARY="$<TARGET_FILE:pcmac>"
    PCMAC_BENCH_GEN="$<TARGET_FILE:bench_gen>")
  add_dependencies(${name} pcmac bench_gen)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
endfunction()
