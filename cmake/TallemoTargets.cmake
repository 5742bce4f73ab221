# Target helpers: one static library per source folder, test executables per
# test folder. Sources are globbed so that a new file needs no edit here.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Qt headers that nearly every unit includes; compiled once per library.
set(TALLEMO_PCH_HEADERS <QString> <QByteArray> <QStringList> <QList> <QHash> <QMap>
    <QFile> <QDir> <QFileInfo> <QVariant> <vector> <string> <memory> <optional>)

# tallemo_library(NAME DIR [DEPS ...])
# Builds src/DIR/*.cpp (not its subfolders) into a static library NAME; a
# folder without sources yet becomes an interface target with the same deps.
function(tallemo_library name dir)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
  list(FILTER _src EXCLUDE REGEX "/\\.#")
  set(_cpp ${_src})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(_cpp)
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    target_precompile_headers(${name} PRIVATE ${TALLEMO_PCH_HEADERS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# tallemo_tests(DIR LINK...)
# tests/DIR/*_test.cpp -> one GoogleTest executable, each case a CTest test.
# tests/DIR/*_gl_test.cpp -> a second executable, run under xvfb-run, label gl.
function(tallemo_tests dir)
  set(_links ${ARGN})
  string(REPLACE "/" "_" _name "test_${dir}")
  file(GLOB _all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*_test.cpp)
  set(_gl ${_all})
  list(FILTER _gl INCLUDE REGEX "_gl_test\\.cpp$")
  set(_plain ${_all})
  list(FILTER _plain EXCLUDE REGEX "_gl_test\\.cpp$")
  file(GLOB _helpers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.h)
  if(_plain)
    add_executable(${_name} ${_plain} ${_helpers})
    target_link_libraries(${_name} PRIVATE ${_links} GTest::gtest GTest::gmock)
    target_precompile_headers(${_name} PRIVATE ${TALLEMO_PCH_HEADERS} <gtest/gtest.h>)
    gtest_discover_tests(${_name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${dir}")
  endif()
  if(_gl)
    add_executable(${_name}_gl ${_gl} ${_helpers})
    target_link_libraries(${_name}_gl PRIVATE ${_links} GTest::gtest GTest::gmock)
    find_program(XVFB_RUN xvfb-run)
    if(XVFB_RUN)
      add_test(NAME ${_name}_gl
               COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${_name}_gl>)
      set_tests_properties(${_name}_gl PROPERTIES LABELS "gl" TIMEOUT 600)
    endif()
  endif()
endfunction()
