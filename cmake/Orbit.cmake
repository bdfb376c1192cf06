include(GoogleTest)

# orbit_library(<target> [DEPS ...] [PRIVATE_DEPS ...])
# Builds every *.cpp of the calling folder (not its sub-folders) into a static library and every
# *_test.cpp beside them into one test executable, whose tests ctest runs one process each.
function(orbit_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  if(NOT sources)
    # A folder that holds only headers so far still gives a linkable library.
    set(sources ${PROJECT_BINARY_DIR}/generated/orbit_empty.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    add_executable(${target}_tests ${tests})
    target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_DEPS}
                          GTest::gtest_main GTest::gmock)
    target_compile_definitions(${target}_tests PRIVATE
                               ORBIT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${target}_tests
                         DISCOVERY_TIMEOUT 120
                         PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# The system folders (core, data, runtime, resources, ...) call each other both ways, so they build
# into one library, orbit_system. orbit_system_folder(<name> [TEST_DEPS ...]) adds the calling
# folder's sources to it and makes the folder's own test executable <name>_tests.
function(orbit_system_folder name)
  cmake_parse_arguments(ARG "" "" "TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  if(sources)
    target_sources(orbit_system PRIVATE ${sources})
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE orbit_system ${ARG_TEST_DEPS}
                          GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name}_tests PRIVATE ORBIT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)
  endif()
endfunction()
