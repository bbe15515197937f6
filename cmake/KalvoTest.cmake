include(GoogleTest)

# kd_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2 [TIMEOUT s])
# One test binary per call; ctest runs each of its test cases on its own
# (so a failure names its case and cases run in parallel), with the offscreen
# Qt platform so widget tests need no display.
function(kd_add_test name)
  if(NOT KD_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/test_environment.cpp)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/cmake/test_environment.cpp PROPERTIES
    SKIP_PRECOMPILE_HEADERS ON
    COMPILE_DEFINITIONS "KD_TEST_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\";KD_TEST_BINARY_DIR=\"${CMAKE_BINARY_DIR}\"")
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(TARGET kd_testsupport)
    target_link_libraries(${name} PRIVATE kd_testsupport)
  endif()
  if(KD_PRECOMPILED_HEADERS)
    target_precompile_headers(${name} PRIVATE ${KD_PCH_DIR}/kd_test_pch.h)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  # Listed when ctest runs, not at build time: listing needs no display, but
  # the build should not run the binaries it has just made.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# kd_add_benchmark(name SOURCES ... LIBS ...): built, never run by ctest.
function(kd_add_benchmark name)
  if(NOT KD_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  if(KD_PRECOMPILED_HEADERS)
    target_precompile_headers(${name} PRIVATE ${KD_PCH_DIR}/kd_pch.h)
  endif()
endfunction()

# Gives every library and program target below `dir` the shared precompiled
# header (test and benchmark binaries have theirs already).
function(kd_precompile_dir dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(pch ${t} PRECOMPILE_HEADERS)
    if((type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "EXECUTABLE"
        OR type STREQUAL "OBJECT_LIBRARY") AND NOT pch)
      target_precompile_headers(${t} PRIVATE ${KD_PCH_DIR}/kd_pch.h)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s IN LISTS subdirs)
    kd_precompile_dir(${s})
  endforeach()
endfunction()
