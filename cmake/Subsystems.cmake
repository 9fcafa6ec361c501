# Helpers that turn each source folder into one static library, so that a new
# file needs no edit here: sources are globbed and the glob is re-checked at build time.

set(CA_PCH_HEADER ${CMAKE_SOURCE_DIR}/src/pch/ca_pch.h)

function(ca_pch_target)
  add_library(ca_pch STATIC ${CMAKE_SOURCE_DIR}/src/pch/ca_pch.cpp)
  target_include_directories(ca_pch PUBLIC ${CMAKE_SOURCE_DIR}/src ${TINYXML_INCLUDE_DIR} ${Boost_INCLUDE_DIRS})
  target_link_libraries(ca_pch PUBLIC ${wxWidgets_LIBRARIES} Threads::Threads)
  target_precompile_headers(ca_pch PRIVATE ${CA_PCH_HEADER})
endfunction()

function(ca_use_pch target)
  target_precompile_headers(${target} REUSE_FROM ca_pch)
endfunction()

# ca_library(name folder [DEPS libs...] [EXCLUDE subfolders...])
function(ca_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/${ex}/")
  endforeach()
  set(target ca_${name})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_link_libraries(${target} PUBLIC ca_pch ${ARG_DEPS})
    ca_use_pch(${target})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ca_pch ${ARG_DEPS})
  endif()
endfunction()

# ca_test(name folder libs...): one GoogleTest program per test folder.
function(ca_test name folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(target test_${name})
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${ARGN} ca_test_support)
  ca_use_pch(${target})
  add_test(NAME ${name} COMMAND ${target} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES TIMEOUT 900 ENVIRONMENT "BREVOLT_TEST_SOURCE=${CMAKE_SOURCE_DIR}")
endfunction()
