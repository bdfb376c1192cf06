include(GoogleTest)

# Writes a generated file only when its content differs, so a configure run leaves the files it
# wrote before (and everything built from them) untouched.
function(orbit_generate path content)
  file(CONFIGURE OUTPUT ${path} CONTENT "${content}" @ONLY)
endfunction()

# orbit_library(<target> [DEPS ...] [PRIVATE_DEPS ...] [TEST_DEPS ...] [SUBFOLDERS ...])
# Builds every *.cpp of the calling folder (and of the listed sub-folders, for a group whose parts
# call each other) into a static library. The *_test.cpp files of the folder make one test
# executable, <target>_tests, and those of each sub-folder <target>_<sub>_tests; ctest runs their
# tests one process each. DEPS are the libraries the folder uses: the layer check allows its files
# to include exactly those folders and the ones below them (TEST_DEPS widen it for the tests).
function(orbit_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS;SUBFOLDERS" ${ARGN})
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(sub ${ARG_SUBFOLDERS})
    list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
  endforeach()

  set(sources "")
  foreach(dir ${dirs})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  if(NOT sources)
    # A folder that holds only headers so far still gives a linkable library.
    set(sources ${PROJECT_BINARY_DIR}/generated/orbit_empty.cpp)
    orbit_generate(${sources} "")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(folders ${folder})
  foreach(sub ${ARG_SUBFOLDERS})
    list(APPEND folders ${folder}/${sub})
  endforeach()
  set_target_properties(${target} PROPERTIES ORBIT_FOLDERS "${folders}" ORBIT_TEST_DEPS "${ARG_TEST_DEPS}")
  set_property(GLOBAL APPEND PROPERTY ORBIT_LIBRARIES ${target})

  foreach(dir ${dirs})
    file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
    if(NOT tests)
      continue()
    endif()
    if(dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
      set(exe ${target}_tests)
    else()
      file(RELATIVE_PATH sub ${CMAKE_CURRENT_SOURCE_DIR} ${dir})
      string(REPLACE "/" "_" sub ${sub})
      set(exe ${target}_${sub}_tests)
    endif()
    add_executable(${exe} ${tests})
    # A testing library goes in whole: its stand-ins install themselves when the program starts,
    # so a test that relies on them finds them whether it names one or not.
    set(deps "")
    foreach(dep ${ARG_TEST_DEPS})
      if(dep MATCHES "_testing$")
        list(APPEND deps "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
      else()
        list(APPEND deps ${dep})
      endif()
    endforeach()
    target_link_libraries(${exe} PRIVATE ${target} ${deps} GTest::gtest_main GTest::gmock)
    orbit_process_reset(${exe})
    target_compile_definitions(${exe} PRIVATE ORBIT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)
  endforeach()
endfunction()

# orbit_testing_library(<target> DEPS ...)
# The stand-ins and test doubles of the calling folder's testing/*.cpp, as a static library that
# only tests link (a folder's tests declare it in TEST_DEPS), so no product code can fall back to
# one. Its files are checked with the folder's test files.
function(orbit_testing_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/testing/*.cpp)
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# Tests on the engine put the process back after each test (engine/core/testing/ProcessReset.h):
# the executable gets a source that includes that header and the `testing/ProcessReset.h` of every
# folder it links (lower folders first), where each folder registers the resets of its singletons.
function(orbit_process_reset exe)
  orbit_library_closure(${exe} closure)
  if(NOT "orbit_engine_core" IN_LIST closure)
    return()
  endif()
  # The core's resets put its services back to their stand-ins, which only tests link.
  get_target_property(direct ${exe} LINK_LIBRARIES)
  if("orbit_core" IN_LIST closure AND NOT "${direct}" MATCHES "orbit_core_testing")
    target_link_libraries(${exe} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,orbit_core_testing>")
  endif()
  list(REVERSE closure)
  set(content "// Generated: the process resets of the folders ${exe} links.\n")
  string(APPEND content "#include \"engine/core/testing/ProcessReset.h\"\n")
  foreach(lib ${closure})
    get_target_property(folders ${lib} ORBIT_FOLDERS)
    if(NOT folders)
      continue()
    endif()
    foreach(f ${folders})
      if(EXISTS ${PROJECT_SOURCE_DIR}/${f}/testing/ProcessReset.h AND NOT f STREQUAL "engine/core")
        string(APPEND content "#include \"${f}/testing/ProcessReset.h\"\n")
      endif()
    endforeach()
  endforeach()
  set(source ${PROJECT_BINARY_DIR}/generated/${exe}_process_reset.cpp)
  orbit_generate(${source} "${content}")
  target_sources(${exe} PRIVATE ${source})
endfunction()

# The orbit libraries a target links, directly or through others (interface libraries such as
# orbit_engine are looked through).
function(orbit_library_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    set(links "")
    get_target_property(type ${current} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      string(REGEX REPLACE "^\\$<LINK_LIBRARY:[A-Z_]+,(.*)>$" "\\1" link "${link}")
      if(TARGET ${link} AND NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(orbit_folders_of targets out)
  set(result "")
  foreach(t ${targets})
    get_target_property(f ${t} ORBIT_FOLDERS)
    if(f)
      list(APPEND result ${f})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Makes every orbit library depend on a check of its folder's includes: a file may include its own
# folder and the folders of the libraries it declares (and theirs, down the order); a test file or a
# file under testing/ may also include what its TEST_DEPS declare. The check reruns only when one of
# the folder's files changes. Call once, after every folder is added.
function(orbit_check_layers)
  get_property(libraries GLOBAL PROPERTY ORBIT_LIBRARIES)
  orbit_folders_of("${libraries}" known)
  foreach(lib ${libraries})
    get_target_property(own ${lib} ORBIT_FOLDERS)
    orbit_library_closure(${lib} below)
    orbit_folders_of("${below}" allowed)
    get_target_property(test_deps ${lib} ORBIT_TEST_DEPS)
    set(test_below "")
    foreach(dep ${test_deps})
      if(TARGET ${dep})
        list(APPEND test_below ${dep})
        orbit_library_closure(${dep} more)
        list(APPEND test_below ${more})
      endif()
    endforeach()
    orbit_folders_of("${test_below}" test_allowed)

    set(files "")
    foreach(folder ${own})
      file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
           ${PROJECT_SOURCE_DIR}/${folder}/testing/*.h ${PROJECT_SOURCE_DIR}/${folder}/testing/*.cpp)
      list(APPEND files ${found})
    endforeach()
    set(stamp ${PROJECT_BINARY_DIR}/layers/${lib}.checked)
    set(args ${PROJECT_BINARY_DIR}/layers/${lib}.cmake)
    orbit_generate(${args} "set(LIBRARY ${lib})\nset(OWN \"${own}\")\nset(KNOWN \"${known}\")\nset(ALLOWED \"${allowed}\")\nset(TEST_ALLOWED \"${test_allowed}\")\nset(FILES \"${files}\")\nset(ROOT \"${PROJECT_SOURCE_DIR}\")\n")
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DARGS=${args} -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
      DEPENDS ${files} ${args} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
      COMMENT "Checking the includes of ${lib} against the layer order"
      VERBATIM)
    add_custom_target(${lib}_layers DEPENDS ${stamp})
    add_dependencies(${lib} ${lib}_layers)
  endforeach()
endfunction()
