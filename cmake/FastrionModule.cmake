# Helpers that turn each folder into one static library with its own gtest executable.
#
#   fastrion_module(DEPS <folders> QT <Qt components> LIBS <other targets> TEST_MAIN core|gui|widgets|plain
#                   TEST_LIBS <extra test-only targets> [GL])
#
# The library is fastrion_<folder> (folder relative to src/, "/" written as "_"), built from the folder's
# *.cpp files; the tests are <folder>/tests/*.cpp, registered with the CTest label <folder>.
# GL marks tests that need a real display (the Makefile runs CTest under Xvfb); others run offscreen.

set(FASTRION_VERSION_STRING "${PROJECT_VERSION}")

# Precompiled headers: each target gets the standard headers plus the Qt headers of the highest Qt level it
# links (core < gui < widgets), and GoogleTest for test programs (cmake/pch/). A PCH that does not match the
# compile fails the build instead of being skipped (fastrion_use_pch below says which targets share one).
set(FASTRION_PCH_DIR ${PROJECT_SOURCE_DIR}/cmake/pch)
set(FASTRION_PCH_MIN_SOURCES 3)
set(FASTRION_PCH_HEADERS_0 std.h)
set(FASTRION_PCH_HEADERS_1 core.h)
set(FASTRION_PCH_HEADERS_2 gui.h)
set(FASTRION_PCH_HEADERS_3 widgets.h)

# Qt level of a list of link items: 0 none, 1 Core, 2 Gui, 3 Widgets.
function(fastrion_qt_level out)
  set(level 0)
  foreach(item IN LISTS ARGN)
    set(item_level 0)
    if(item MATCHES "^(Qt6::)?(Widgets|OpenGLWidgets|PdfWidgets|PrintSupport)$")
      set(item_level 3)
    elseif(item MATCHES "^(Qt6::)?(Gui|OpenGL|Pdf)$")
      set(item_level 2)
    elseif(item MATCHES "^(Qt6::)?(Core|Test)$")
      set(item_level 1)
    elseif(TARGET ${item})
      get_property(known GLOBAL PROPERTY FASTRION_QT_LEVEL_${item} SET)
      if(known)
        get_property(item_level GLOBAL PROPERTY FASTRION_QT_LEVEL_${item})
      endif()
    endif()
    if(item_level GREATER level)
      set(level ${item_level})
    endif()
  endforeach()
  set(${out} ${level} PARENT_SCOPE)
endfunction()

# Sources compile in unity batches: libraries FASTRION_LIB_UNITY_BATCH sources at a time, test programs
# FASTRION_TEST_UNITY_BATCH (0: one by one). Names at file scope of a folder (anonymous namespaces included) must
# therefore be unique within it.
set(FASTRION_LIB_UNITY_BATCH 8 CACHE STRING "Sources per unity batch of a library (0: none)")
set(FASTRION_TEST_UNITY_BATCH 8 CACHE STRING "Sources per unity batch of a test program (0: none)")
function(fastrion_unity target batch)
  if(batch GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()

function(fastrion_remember_qt_level target level)
  set_property(GLOBAL PROPERTY FASTRION_QT_LEVEL_${target} ${level})
endfunction()

# fastrion_use_pch(<target> <qt level> [TEST]): small targets (fewer than FASTRION_PCH_MIN_SOURCES C++ files)
# compile faster without one. With gcc every target of one Qt level (and test or not) shares one precompiled
# header, built once by a holder target (fastrion_pch_<level>[_test]): gcc accepts it wherever the macros it was
# built with are defined alike and the other definitions are names the header never mentions, and
# -Werror=invalid-pch fails the build where that does not hold. clang rejects a PCH whose command-line macros
# differ in any way, so there each target builds its own.
set(FASTRION_PCH_QT_1 Qt6::Core)
set(FASTRION_PCH_QT_2 Qt6::Gui)
set(FASTRION_PCH_QT_3 Qt6::Widgets)
function(fastrion_pch_headers out level test)
  set(headers ${FASTRION_PCH_DIR}/${FASTRION_PCH_HEADERS_${level}})
  if(test)
    list(APPEND headers ${FASTRION_PCH_DIR}/test.h)
  endif()
  list(TRANSFORM headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
  list(TRANSFORM headers APPEND ">")
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

function(fastrion_shared_pch out level test)
  set(holder fastrion_pch_${level})
  if(test)
    string(APPEND holder _test)
  endif()
  if(NOT TARGET ${holder})
    # A C source too: a target that reuses the holder's headers needs one for each of its languages (the
    # version stamp is C), and C gets an empty one.
    set(source ${CMAKE_BINARY_DIR}/pch/${holder})
    file(CONFIGURE OUTPUT ${source}.cpp CONTENT "// Holds the shared precompiled header.\n")
    file(CONFIGURE OUTPUT ${source}.c CONTENT "// Holds the shared precompiled header.\n")
    add_library(${holder} OBJECT ${source}.cpp ${source}.c)
    set_target_properties(${holder} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(${holder} PRIVATE ${FASTRION_PCH_QT_${level}})
    if(test)
      target_link_libraries(${holder} PRIVATE GTest::gmock GTest::gtest)
    endif()
    fastrion_pch_headers(headers ${level} "${test}")
    target_precompile_headers(${holder} PRIVATE ${headers} $<$<COMPILE_LANGUAGE:C>:${FASTRION_PCH_DIR}/c.h>)
    target_compile_options(${holder} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Werror=invalid-pch>)
  endif()
  set(${out} ${holder} PARENT_SCOPE)
endfunction()

function(fastrion_use_pch target level)
  cmake_parse_arguments(P "TEST" "" "" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS FASTRION_PCH_MIN_SOURCES)
    return()
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    fastrion_shared_pch(holder ${level} "${P_TEST}")
    target_precompile_headers(${target} REUSE_FROM ${holder})
  else()
    fastrion_pch_headers(headers ${level} "${P_TEST}")
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Werror=invalid-pch>)
endfunction()

function(fastrion_label_of out folder)
  string(REPLACE "/" "_" label "${folder}")
  set(${out} "${label}" PARENT_SCOPE)
endfunction()

function(fastrion_folder_of out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(rel MATCHES "^\\.\\.")
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

# Every executable and shared library we build carries its version in the ELF section .fastrion_version.
function(fastrion_stamp_version target)
  cmake_parse_arguments(S "" "VERSION" "" ${ARGN})
  if(NOT S_VERSION)
    set(S_VERSION "${FASTRION_VERSION_STRING}")
  endif()
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.c)
  file(CONFIGURE OUTPUT ${gen} CONTENT
"__attribute__((section(\".fastrion_version\"), used, visibility(\"hidden\")))
const char fastrion_binary_version[] = \"${S_VERSION}\";
")
  target_sources(${target} PRIVATE ${gen})
endfunction()

function(fastrion_link_deps target scope)
  cmake_parse_arguments(L "" "" "DEPS;QT;LIBS" ${ARGN})
  foreach(dep IN LISTS L_DEPS)
    fastrion_label_of(dep_label "${dep}")
    target_link_libraries(${target} ${scope} fastrion_${dep_label})
  endforeach()
  foreach(component IN LISTS L_QT)
    target_link_libraries(${target} ${scope} Qt6::${component})
  endforeach()
  target_link_libraries(${target} ${scope} ${L_LIBS})
endfunction()

function(fastrion_add_tests target label)
  cmake_parse_arguments(T "GL" "TEST_MAIN;QT_LEVEL" "TEST_LIBS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  if(NOT T_TEST_MAIN)
    set(T_TEST_MAIN core)
  endif()
  set(test_target ${target}_tests)
  add_executable(${test_target} ${test_sources})
  target_include_directories(${test_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(${test_target} PRIVATE ${target} fastrion_testmain_${T_TEST_MAIN} ${T_TEST_LIBS}
                        GTest::gmock GTest::gtest)
  fastrion_stamp_version(${test_target})
  set(main_level_plain 0)
  set(main_level_core 1)
  set(main_level_gui 2)
  set(main_level_widgets 3)
  fastrion_qt_level(libs_level ${T_TEST_LIBS})
  set(level ${main_level_${T_TEST_MAIN}})
  foreach(other IN ITEMS ${T_QT_LEVEL} ${libs_level})
    if(other GREATER level)
      set(level ${other})
    endif()
  endforeach()
  fastrion_use_pch(${test_target} ${level} TEST)
  fastrion_unity(${test_target} ${FASTRION_TEST_UNITY_BATCH})
  add_test(NAME ${label} COMMAND ${test_target})
  set(env
    "FASTRION_MACHINE_ROOT=${FASTRION_MACHINE_DIR}"
    "FASTRION_USER_ROOT=${CMAKE_BINARY_DIR}/test-user/${label}"
    "FASTRION_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    "FASTRION_BUILD_DIR=${CMAKE_BINARY_DIR}"
    ${FASTRION_TEST_ENV})
  if(NOT T_GL)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${label} PROPERTIES LABELS "${label}" ENVIRONMENT "${env}" TIMEOUT 900)
endfunction()

function(fastrion_module)
  cmake_parse_arguments(M "GL" "TEST_MAIN" "DEPS;QT;LIBS;TEST_LIBS" ${ARGN})
  fastrion_folder_of(folder)
  fastrion_label_of(label "${folder}")
  set(target fastrion_${label})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  fastrion_link_deps(${target} PUBLIC DEPS ${M_DEPS} QT ${M_QT} LIBS ${M_LIBS})
  set(dep_targets)
  foreach(dep IN LISTS M_DEPS)
    fastrion_label_of(dep_label "${dep}")
    list(APPEND dep_targets fastrion_${dep_label})
  endforeach()
  fastrion_qt_level(level ${M_QT} ${dep_targets} ${M_LIBS})
  fastrion_remember_qt_level(${target} ${level})
  fastrion_use_pch(${target} ${level})
  fastrion_unity(${target} ${FASTRION_LIB_UNITY_BATCH})
  set(gl_flag)
  if(M_GL)
    set(gl_flag GL)
  endif()
  fastrion_add_tests(${target} ${label} TEST_MAIN ${M_TEST_MAIN} TEST_LIBS ${M_TEST_LIBS} QT_LEVEL ${level}
                    ${gl_flag})
endfunction()

# A program of ours: fastrion_executable(<name> SOURCES ... DEPS ... QT ... LIBS ...)
function(fastrion_executable name)
  cmake_parse_arguments(E "" "" "SOURCES;DEPS;QT;LIBS" ${ARGN})
  add_executable(${name} ${E_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  fastrion_link_deps(${name} PRIVATE DEPS ${E_DEPS} QT ${E_QT} LIBS ${E_LIBS})
  fastrion_stamp_version(${name})
endfunction()

# A shared library of ours, placed in OUTPUT_DIR (default: the build's machine dll folder).
function(fastrion_shared_library name)
  cmake_parse_arguments(S "" "OUTPUT_DIR;VERSION" "SOURCES;DEPS;QT;LIBS" ${ARGN})
  if(NOT S_OUTPUT_DIR)
    set(S_OUTPUT_DIR ${FASTRION_DLL_DIR})
  endif()
  add_library(${name} SHARED ${S_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${S_OUTPUT_DIR}
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  fastrion_link_deps(${name} PRIVATE DEPS ${S_DEPS} QT ${S_QT} LIBS ${S_LIBS})
  fastrion_stamp_version(${name} VERSION ${S_VERSION}) # none given: the project version
endfunction()

# A reader's libFuzzer target: fuzz/<name>.cpp defines LLVMFuzzerTestOneInput; fuzz/corpus/<name>/ holds its
# crash-free corpus. Every build replays the corpus as a test (label fuzz); the sanitizer build (FASTRION_FUZZ)
# also builds the fuzzer fuzz_<name>.
#   fastrion_fuzz_target(<name> DEPS <folders> QT <components>)
function(fastrion_fuzz_target name)
  cmake_parse_arguments(F "" "" "DEPS;QT;LIBS" ${ARGN})
  set(source ${PROJECT_SOURCE_DIR}/fuzz/${name}.cpp)
  set(replay fuzz_replay_${name})
  add_executable(${replay} ${source} ${PROJECT_SOURCE_DIR}/testsupport/FuzzReplay.cpp)
  target_link_libraries(${replay} PRIVATE GTest::gtest Qt6::Core)
  add_test(NAME fuzz_${name} COMMAND ${replay})
  set(env
    "FASTRION_FUZZ_CORPUS=${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}"
    "QT_QPA_PLATFORM=offscreen"
    "FASTRION_MACHINE_ROOT=${FASTRION_MACHINE_DIR}"
    "FASTRION_USER_ROOT=${CMAKE_BINARY_DIR}/test-user/fuzz_${name}"
    ${FASTRION_TEST_ENV})
  set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz ENVIRONMENT "${env}")
  set(targets ${replay})
  if(FASTRION_FUZZ)
    set(fuzzer fuzz_${name})
    add_executable(${fuzzer} ${source})
    target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_all ${fuzzer})
    list(APPEND targets ${fuzzer})
  endif()
  foreach(target IN LISTS targets)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    fastrion_link_deps(${target} PRIVATE DEPS ${F_DEPS} QT ${F_QT} LIBS ${F_LIBS})
  endforeach()
endfunction()

# A Google Benchmark executable from bench/<name>.cpp, built by `make bench`, never by `make test`.
#   fastrion_benchmark(<name> DEPS <folders> QT <components>)
function(fastrion_benchmark name)
  cmake_parse_arguments(B "" "" "DEPS;QT;LIBS" ${ARGN})
  if(NOT TARGET benchmark::benchmark OR FASTRION_FUZZ)
    return()
  endif()
  add_executable(bench_${name} EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/${name}.cpp)
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  fastrion_link_deps(bench_${name} PRIVATE DEPS ${B_DEPS} QT ${B_QT} LIBS ${B_LIBS})
  target_link_libraries(bench_${name} PRIVATE benchmark::benchmark_main)
  add_dependencies(bench_all bench_${name})
endfunction()
