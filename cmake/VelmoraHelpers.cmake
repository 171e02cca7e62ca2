# Warnings shared by every target of the project.
function(velmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(VELMORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Product code spells every user text out as a QStringLiteral / u"" literal; tests may be terser.
function(velmora_strict_strings target)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING)
endfunction()

# velmora_add_test(NAME SOURCES... [LIBS ...])
# One GoogleTest program per folder of tests/, registered with CTest.
function(velmora_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE velmora_core velmora_testsupport GTest::gtest ${ARG_LIBS})
  velmora_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMORA_SHARED=${VELMORA_SHARED_DIR}"
    TIMEOUT 600)
endfunction()

# velmora_layer(FOLDER SOURCES... [BELOW layer...])
# One folder of src/ as a static library of its own, `velmora_<folder>`, that links only the
# layers it names BELOW. Each layer publishes an include root that holds its own folder and
# nothing else, so `#include "<folder>/x.h"` resolves only for the folder itself and the layers
# it links: an include of a higher layer fails to build.
function(velmora_layer folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;BELOW" ${ARGN})
  set(target velmora_${folder})
  set(root "${PROJECT_BINARY_DIR}/layers/${folder}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC "${root}")
  target_link_libraries(${target} PUBLIC Qt6::Core)
  foreach(below IN LISTS ARG_BELOW)
    target_link_libraries(${target} PUBLIC velmora_${below})
  endforeach()
  target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  velmora_strict_strings(${target})
  velmora_warnings(${target})
endfunction()
