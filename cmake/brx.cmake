# Project-wide compile settings, applied target by target so that only our own code gets
# the warnings, and with BRX_WERROR (test and CI builds) warnings as errors.

set(BRX_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Wunused -Woverloaded-virtual -Wnull-dereference -Wformat=2)
if(BRX_WERROR)
  list(APPEND BRX_WARNINGS -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports std::string concatenation inlined at -O3 as overlapping copies (a
  # false positive inside libstdc++), which would break every optimised build.
  list(APPEND BRX_WARNINGS -Wno-restrict)
endif()

if(BRX_SANITIZE)
  set(BRX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  add_compile_options(${BRX_SANITIZER_FLAGS})
  add_link_options(${BRX_SANITIZER_FLAGS})
endif()

if(BRX_FUZZ)
  # Coverage for the libraries too, not only for the fuzz entry points.
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_compile_options(-fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/coverage_ignore.txt)
endif()

function(brx_defaults target)
  target_compile_options(${target} PRIVATE ${BRX_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# brx_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable per subsystem, run headless by CTest.
function(brx_test name)
  if(NOT BRX_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  brx_defaults(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BRX_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/testdata;ASAN_OPTIONS=detect_leaks=1")
endfunction()

# brx_fuzz(name SOURCE fuzz.cpp CORPUS dir LIBS ...)
# With BRX_FUZZ (clang) this is a real libFuzzer binary; otherwise the same entry point is
# linked to a small driver that replays the seed corpus, and that replay is a test.
function(brx_fuzz name)
  cmake_parse_arguments(F "" "SOURCE;CORPUS" "LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCE})
  brx_defaults(${name})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  if(BRX_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    if(BRX_TESTS)
      add_test(NAME ${name}_corpus COMMAND ${name} ${F_CORPUS})
      set_tests_properties(${name}_corpus PROPERTIES TIMEOUT 600)
    endif()
  endif()
endfunction()
