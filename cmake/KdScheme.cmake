# A scheme is two libraries: kd_<scheme>_core (its rules, records and
# posting: the data and database layers only, so they run and are tested
# without a window) and kd_<scheme>_ui (its windows). A core that reaches the
# widget, GUI or print libraries stops the configuration, and so does the
# data layer or its tests reaching a scheme core; checked once every
# directory has added its link lines, so a later link elsewhere is caught too.

include(${CMAKE_CURRENT_LIST_DIR}/KdNoWidgets.cmake)

set_property(GLOBAL PROPERTY KD_SCHEME_CORES "")
set_property(GLOBAL PROPERTY KD_ENGINE_CORES "")

# kd_scheme_core(<scheme> [LINKS lib...]), called from app/schemes/<scheme>:
# the library kd_<scheme>_core from core/src/*.cpp, headers under core/include.
#
# ENGINE_CORE: the core stands on the report engine, which carries Qt Gui for
# its pictures; it is then held to no widgets and no print support instead.
function(kd_scheme_core scheme)
  cmake_parse_arguments(A "ENGINE_CORE" "" "LINKS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/core)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/src/*.cpp ${dir}/src/*.h ${dir}/include/*/*.h)
  set(target kd_${scheme}_core)
  add_library(${target} ${sources})
  target_include_directories(${target} PUBLIC ${dir}/include PRIVATE ${dir}/src)
  target_link_libraries(${target} PUBLIC kd_data kd_dao kd_common ${A_LINKS})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  if(A_ENGINE_CORE)
    target_link_libraries(${target} PUBLIC kd_reports)
    set_property(GLOBAL APPEND PROPERTY KD_ENGINE_CORES ${target})
  else()
    set_property(GLOBAL APPEND PROPERTY KD_SCHEME_CORES ${target})
  endif()
endfunction()

# kd_scheme_ui(<scheme> [LINKS lib...]): the library kd_<scheme>_ui of the
# scheme's windows, from ui/src/*.cpp with headers under ui/include; it
# links its core, the form kit and the shell.
function(kd_scheme_ui scheme)
  cmake_parse_arguments(A "" "" "LINKS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/ui)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/src/*.cpp ${dir}/src/*.h ${dir}/include/*/*.h)
  set(target kd_${scheme}_ui)
  add_library(${target} ${sources})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_include_directories(${target} PUBLIC ${dir}/include PRIVATE ${dir}/src)
  target_link_libraries(${target} PUBLIC kd_${scheme}_core kd_shell kd_ui kd_widgets ${A_LINKS} Qt6::Widgets)
endfunction()

function(kd_check_scheme_cores)
  get_property(cores GLOBAL PROPERTY KD_SCHEME_CORES)
  foreach(core IN LISTS cores)
    kd_forbid_links(${core} Qt6::Widgets Qt6::Gui Qt6::PrintSupport)
  endforeach()
  get_property(engineCores GLOBAL PROPERTY KD_ENGINE_CORES)
  foreach(core IN LISTS engineCores)
    kd_expect_links(${core} kd_reports)
    kd_forbid_links(${core} Qt6::Widgets Qt6::PrintSupport kd_reports_ui kd_widgets kd_ui)
  endforeach()
  # The data layer sits below every scheme, and so do its tests.
  kd_forbid_links(kd_data ${cores})
  kd_forbid_links(kd_data_tests ${cores})
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kd_check_scheme_cores)

# kd_package(<name> [ENGINE_CORE] [LINKS lib...] [UI_LINKS lib...]), called from app/<name>:
# a package made like a scheme. Its core is kd_scheme_core over core/src (an
# interface library over the same links while it has no sources yet), its
# windows kd_scheme_ui once ui/src/<name>_module.cpp exists, then its tests.
function(kd_package name)
  cmake_parse_arguments(A "ENGINE_CORE" "" "LINKS;UI_LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/core/src/*.cpp)
  if(sources AND A_ENGINE_CORE)
    kd_scheme_core(${name} ENGINE_CORE LINKS ${A_LINKS})
  elseif(sources)
    kd_scheme_core(${name} LINKS ${A_LINKS})
  else()
    add_library(kd_${name}_core INTERFACE)
    target_include_directories(kd_${name}_core INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/core/include)
    target_link_libraries(kd_${name}_core INTERFACE kd_data kd_dao kd_common ${A_LINKS})
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/ui/src/${name}_module.cpp)
    kd_scheme_ui(${name} LINKS ${A_UI_LINKS})
  endif()
  if(KD_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt)
    add_subdirectory(tests)
  endif()
endfunction()

# kd_package_tests(<name> [COST c]), called from app/<name>/tests: kd_<name>_tests
# from the folder's *.cpp over the package's core (and its windows when
# built), with the shipped rates, the golden pages of tests/golden, the
# masters' scratch agency and the RD report tests' form engine at hand.
function(kd_package_tests name)
  cmake_parse_arguments(P "" "COST" "" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(TOUPPER ${name} upper)
  set(target kd_${name}_tests)
  kd_add_test(${target} SOURCES ${sources} LIBS kd_${name}_core COST ${P_COST})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  target_compile_definitions(${target} PRIVATE KD_${upper}_SHIPPED_RATES="${PROJECT_SOURCE_DIR}/data/rates")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/app/masters/tests
                                               ${PROJECT_SOURCE_DIR}/app/schemes/rd/tests/reports
                                               ${PROJECT_SOURCE_DIR}/app/schemes/rd/tests)
  if(TARGET kd_${name}_ui)
    target_link_libraries(${target} PRIVATE kd_${name}_ui kd_report_testsupport Qt6::Test)
    target_compile_definitions(${target} PRIVATE KD_${upper}_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden")
    if(TARGET kd_dofrel)
      add_dependencies(${target} kd_dofrel)
    endif()
  endif()
endfunction()
