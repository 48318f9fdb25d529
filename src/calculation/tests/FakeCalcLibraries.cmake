# Fake calculation libraries for the calculation-thread tests, each named Tervane.so in the dll folder of a
# machine root of its own under <build>/test-machines/ (the tests switch FASTRION_MACHINE_ROOT).
set(fake_calc_root ${CMAKE_BINARY_DIR}/test-machines)
file(MAKE_DIRECTORY ${fake_calc_root}/no-library/common-files/Brakvik/dll)
foreach(variant fake without-export)
  set(fake_target FakeCalc_${variant})
  string(REPLACE "-" "_" fake_target ${fake_target})
  fastrion_shared_library(${fake_target} SOURCES ${CMAKE_CURRENT_LIST_DIR}/fakes/FakeCalc.cpp DEPS model QT Core
                          OUTPUT_DIR ${fake_calc_root}/${variant}/common-files/Brakvik/dll)
  set_target_properties(${fake_target} PROPERTIES OUTPUT_NAME Tervane AUTOMOC OFF)
  # The static libraries inside stay private to each load, as in the stand-in calculation library.
  target_link_options(${fake_target} PRIVATE -Wl,--exclude-libs,ALL)
  if(variant STREQUAL "without-export")
    target_compile_definitions(${fake_target} PRIVATE FAKE_CALC_WITHOUT_EXPORT)
  endif()
  if(TARGET fastrion_calculation_tests)
    add_dependencies(fastrion_calculation_tests ${fake_target})
  endif()
endforeach()
