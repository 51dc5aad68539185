# Test programs: how they are compiled.
#
#   kv_test_target(TARGET [QT])
#
# A test program's own code only calls the code under test and compares,
# so it is compiled at -O1 whatever the build type: the libraries it links
# keep the build's optimisation (a release build's tests check the release
# code), and the many large test files, full of GoogleTest's macros, build
# in a fraction of the time they take at -O3. The headers every test file
# includes (GoogleTest, the standard library, and with QT the Qt widgets)
# are compiled once per program into a precompiled header.
function(kv_test_target target)
  cmake_parse_arguments(arg "QT" "" "" ${ARGN})
  # Test files each keep their own small fixtures under the same names, so
  # a unity build (CMAKE_UNITY_BUILD, the whole test run's) leaves them apart.
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  # Under the sanitizers it is compiled at -O0, where its instrumented code
  # builds fastest; the libraries under test keep the build's -O1.
  if(KV_SANITIZE OR KV_FUZZ)
    target_compile_options(${target} PRIVATE -O0)
  else()
    target_compile_options(${target} PRIVATE -O1)
  endif()
  set(headers <gtest/gtest.h> <algorithm> <cstdint> <filesystem> <fstream> <functional>
              <memory> <sstream> <string> <vector>)
  if(arg_QT)
    list(APPEND headers <QApplication> <QImage> <QWidget>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
