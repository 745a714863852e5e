# Helpers shared by every folder's CMakeLists.txt.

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

# zandrove_library(NAME DEPS a b c): a library of the .cpp/.h files of the current folder.
function(zandrove_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(srcs)
    add_library(${name} STATIC ${srcs} ${hdrs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    target_compile_definitions(${name} PUBLIC ZANDROVE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  else()
    add_library(${name} INTERFACE ${hdrs})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    target_compile_definitions(${name} INTERFACE ZANDROVE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
  set_property(GLOBAL APPEND PROPERTY ZANDROVE_LIBS ${name})
endfunction()

# zandrove_test(NAME DEPS a b c): one test binary test_NAME of the .cpp files of the current folder.
function(zandrove_test name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()  # a folder whose tests are not written yet
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${A_DEPS} GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(test_${name} PRIVATE ZANDROVE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZANDROVE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 120 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "ZANDROVE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# Adds every folder below DIR (any depth) that has a CMakeLists.txt.
function(zandrove_add_tree dir)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()
