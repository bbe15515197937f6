include(GoogleTest)

# The test files themselves are compiled without optimisation in the Check
# build: they are most of what the suite compiles and a third quicker so,
# while the code they test stays as the Check build makes it. Their shared
# precompiled header gets the same flag (the compiler refuses a header built
# with other optimisation).
function(kd_test_code_unoptimised target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Check>:-O0>)
endfunction()

# kd_add_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2 [TIMEOUT s] [SHARDS n] [COST c])
# One test binary per call. ctest runs it in a few shards (gtest's own
# sharding), so the binaries' cases run in parallel while each process starts
# once per shard rather than once per case; a failure's output names its case.
# KD_TEST_EACH_CASE=ON gives every case a ctest entry and a process of its own.
# The offscreen Qt platform means widget tests need no display. COST puts a
# long binary's shards first in a clean build's run (ctest has no timings of
# its own then), so they do not finish alone at the end.
# Test files are batched twice as many at a time as the libraries' files:
# unoptimised, a batch of 64 costs about a ninth less to compile than two of 32.
set(KD_TEST_UNITY_BATCH 64 CACHE STRING "Files in one unity batch of a test binary")
option(KD_TEST_EACH_CASE "Run every test case in a process of its own" OFF)
function(kd_add_test name)
  if(NOT KD_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "TIMEOUT;SHARDS;COST" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${KD_TEST_UNITY_BATCH})
  target_link_libraries(${name} PRIVATE ${T_LIBS} kd_test_environment GTest::gtest GTest::gtest_main GTest::gmock)
  if(TARGET kd_testsupport)
    target_link_libraries(${name} PRIVATE kd_testsupport)
  endif()
  if(TARGET kd_test_pch)
    target_precompile_headers(${name} REUSE_FROM kd_test_pch)
  endif()
  kd_test_code_unoptimised(${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  if(KD_TEST_EACH_CASE)
    # Listed when ctest runs, not at build time: listing needs no display, but
    # the build should not run the binaries it has just made.
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 120
      PROPERTIES TIMEOUT ${T_TIMEOUT})
    return()
  endif()
  if(NOT T_SHARDS)
    set(T_SHARDS 4)
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${name}.${i} COMMAND ${name})
    set_tests_properties(${name}.${i} PROPERTIES TIMEOUT ${T_TIMEOUT}
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${i}")
    if(T_COST)
      set_tests_properties(${name}.${i} PROPERTIES COST ${T_COST})
    endif()
  endforeach()
endfunction()

# kd_add_benchmark(name SOURCES ... LIBS ... [COST c]): full size only when run by
# hand; ctest runs it once at its small size (KD_BENCH_SMALL, see
# testsupport/bench.h), so a hang or a broken workload fails the tests.
function(kd_add_benchmark name)
  if(NOT KD_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "COST" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} kd_testsupport benchmark::benchmark)
  if(KD_BUILD_TESTS)
    # In the Check build a benchmark only runs small, as a test: compiled as
    # the test files are (timings come from the Release build).
    if(TARGET kd_test_pch)
      target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
      target_precompile_headers(${name} REUSE_FROM kd_test_pch)
    endif()
    kd_test_code_unoptimised(${name})
    add_test(NAME ${name}_small COMMAND ${name})
    set_tests_properties(${name}_small PROPERTIES TIMEOUT 300
      ENVIRONMENT "KD_BENCH_SMALL=1;QT_QPA_PLATFORM=offscreen")
    if(B_COST)
      set_tests_properties(${name}_small PROPERTIES COST ${B_COST})
    endif()
  endif()
endfunction()

# The shared precompiled headers, each built once: kd_pch for the libraries
# and programs, kd_test_pch for the test binaries. A target reusing one must
# be compiled with the macros and -fPIC it was built with (the compiler
# ignores it otherwise): every target linking Qt has QT_CORE_LIB, QT_NO_DEBUG
# outside Debug and -fPIC from Qt Core, and every test binary adds Qt Gui and
# Widgets (the test support) and the test framework's macro. So kd_pch links
# Qt Core and only sees Qt Gui's headers; kd_test_pch links what every test
# links.
function(kd_add_pch_donors)
  if(NOT KD_PRECOMPILED_HEADERS)
    return()
  endif()
  add_library(kd_pch OBJECT ${KD_PCH_DIR}/pch_donor.cpp)
  target_link_libraries(kd_pch PRIVATE Qt6::Core)
  target_include_directories(kd_pch SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>)
  target_precompile_headers(kd_pch PRIVATE ${KD_PCH_DIR}/kd_pch.h)
  set_target_properties(kd_pch PROPERTIES AUTOMOC OFF)
  if(KD_BUILD_TESTS)
    add_library(kd_test_pch OBJECT ${KD_PCH_DIR}/pch_donor.cpp)
    target_link_libraries(kd_test_pch PRIVATE Qt6::Widgets GTest::gtest GTest::gmock)
    target_precompile_headers(kd_test_pch PRIVATE ${KD_PCH_DIR}/kd_test_pch.h)
    set_target_properties(kd_test_pch PROPERTIES AUTOMOC OFF)
    kd_test_code_unoptimised(kd_test_pch)
  endif()
endfunction()

# The environment every test binary starts with, compiled once.
function(kd_add_test_environment)
  if(NOT KD_BUILD_TESTS)
    return()
  endif()
  add_library(kd_test_environment OBJECT ${CMAKE_SOURCE_DIR}/cmake/test_environment.cpp)
  target_link_libraries(kd_test_environment PRIVATE GTest::gtest kd_dao)
  target_compile_definitions(kd_test_environment PRIVATE
    KD_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KD_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set_target_properties(kd_test_environment PROPERTIES AUTOMOC OFF)
endfunction()

# Gives every library and program target below `dir` that links Qt the shared
# precompiled header (test binaries have theirs already). Targets without Qt
# (the database layer) are compiled without one.
function(kd_precompile_dir dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(pch ${t} PRECOMPILE_HEADERS)
    get_target_property(reuse ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    if((type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "EXECUTABLE"
        OR type STREQUAL "OBJECT_LIBRARY") AND NOT pch AND NOT reuse)
      _kd_compiles_with(${t} Qt6::Core links_qt)
      # A target that turns Qt's keywords off cannot use a header built with them.
      get_target_property(defs ${t} COMPILE_DEFINITIONS)
      if(links_qt AND NOT "QT_NO_KEYWORDS" IN_LIST defs)
        target_precompile_headers(${t} REUSE_FROM kd_pch)
      endif()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s IN LISTS subdirs)
    kd_precompile_dir(${s})
  endforeach()
endfunction()
