# kd_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One test binary per call, run by ctest with the offscreen Qt platform so
# widget tests need no display.
function(kd_add_test name)
  if(NOT KD_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(TARGET kd_testsupport)
    target_link_libraries(${name} PRIVATE kd_testsupport)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KD_DAO_SYNCHRONOUS=OFF;KD_SOURCE_DIR=${CMAKE_SOURCE_DIR};KD_BINARY_DIR=${CMAKE_BINARY_DIR}"
    TIMEOUT ${T_TIMEOUT})
endfunction()

# kd_add_benchmark(name SOURCES ... LIBS ...): built, never run by ctest.
function(kd_add_benchmark name)
  if(NOT KD_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()
