# Helpers shared by every folder's CMakeLists.txt.
#
# Sources are found by globbing (CONFIGURE_DEPENDS), recursively below each library's folder, so a
# new .cpp/.h or test file joins its library or test binary without a CMake edit.

set_property(GLOBAL PROPERTY ZANDROVE_LIBS "")

# Adds every direct subfolder of DIR that has a CMakeLists.txt, in name order.
function(zandrove_add_folders dir)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# zandrove_sources(OUT DIRS a b EXCLUDE c d): the .cpp and .h files below each of DIRS (relative to
# the current folder, any depth), leaving out those below any of EXCLUDE.
function(zandrove_sources out)
  cmake_parse_arguments(A "" "" "DIRS;EXCLUDE;PATTERNS" ${ARGN})
  if(NOT A_PATTERNS)
    set(A_PATTERNS *.cpp *.h)
  endif()
  set(found "")
  foreach(d ${A_DIRS})
    cmake_path(ABSOLUTE_PATH d BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    string(REGEX REPLACE "/$" "" d "${d}")
    set(globs "")
    foreach(p ${A_PATTERNS})
      list(APPEND globs ${d}/${p})
    endforeach()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${globs})
    list(APPEND found ${files})
  endforeach()
  foreach(x ${A_EXCLUDE})
    cmake_path(ABSOLUTE_PATH x BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    string(REGEX REPLACE "/$" "" x "${x}")
    string(REPLACE "+" "\\+" x "${x}")
    list(FILTER found EXCLUDE REGEX "^${x}/")
  endforeach()
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Unity batches never mix folders: file-local names (helpers in an anonymous namespace, constants)
# only need to be unique among the files of one folder. Each folder's .cpp files go in batches of
# CMAKE_UNITY_BUILD_BATCH_SIZE, in name order.
function(zandrove_unity_groups target)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  set(size ${CMAKE_UNITY_BUILD_BATCH_SIZE})
  if(NOT size OR size LESS 1)
    set(size 4)
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  set(dirs "")
  foreach(src ${ARGN})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
    string(MAKE_C_IDENTIFIER "${rel}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR batch "${count_${key}} / ${size}")
    math(EXPR count_${key} "${count_${key}} + 1")
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP "${key}_${batch}")
  endforeach()
endfunction()

# zandrove_library(NAME [DIR d] [EXCLUDE a b] DEPS a b c): a library of the .cpp/.h files below
# folder d (default: the current folder), header-only when there is no .cpp.
function(zandrove_library name)
  cmake_parse_arguments(A "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR .)
  endif()
  zandrove_sources(srcs DIRS ${A_DIR} EXCLUDE ${A_EXCLUDE} PATTERNS *.cpp)
  zandrove_sources(hdrs DIRS ${A_DIR} EXCLUDE ${A_EXCLUDE} PATTERNS *.h)
  if(srcs)
    add_library(${name} STATIC ${srcs} ${hdrs})
    zandrove_unity_groups(${name} ${srcs})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE ${hdrs})
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} ${scope} ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY ZANDROVE_LIBS ${name})
endfunction()

# zandrove_test(NAME DIRS a b DEPS x y): one test binary test_NAME of every .cpp below the folders
# DIRS (relative to the current folder, any depth), each test registered with CTest.
# SLOW: a gtest filter of the binary's longest tests. A fresh machine has no timings of earlier
# runs, so ctest would start tests in their listed order and the longest, listed last, would run
# alone at the end; these are given a high cost so that they start first.
function(zandrove_test name)
  cmake_parse_arguments(A "" "SLOW" "DIRS;DEPS" ${ARGN})
  zandrove_sources(srcs DIRS ${A_DIRS})
  if(NOT srcs)
    return()  # tests not written yet
  endif()
  add_executable(test_${name} ${srcs})
  zandrove_unity_groups(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${A_DEPS} GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(test_${name} PRIVATE ZANDROVE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZANDROVE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(discover NO_PRETTY_VALUES DISCOVERY_TIMEOUT 120 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set(environment ENVIRONMENT "ZANDROVE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(A_SLOW)
    gtest_discover_tests(test_${name} ${discover} TEST_FILTER "${A_SLOW}" PROPERTIES ${environment} COST 1000)
    gtest_discover_tests(test_${name} ${discover} TEST_FILTER "-${A_SLOW}" PROPERTIES ${environment})
  else()
    gtest_discover_tests(test_${name} ${discover} PROPERTIES ${environment})
  endif()
endfunction()
