# Small helpers: one test executable per folder under tests/, one benchmark per file under bench/.
include(GoogleTest)

# ferrumo_add_test_dir(DIR NAME): every *.cpp in DIR (not in its sub-folders, which have their own)
# becomes one GoogleTest executable NAME.
function(ferrumo_add_test_dir dir name)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ferrumo_game ferrumo_engine ferrumo_test_support GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE FERRUMO_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
                                             FERRUMO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
