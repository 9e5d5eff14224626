# Helpers that keep each folder's CMakeLists short: a library is every .cpp below its folders.

add_library(longshot_warnings INTERFACE)
target_compile_options(longshot_warnings INTERFACE -Wall -Wextra)

# longshot_library(NAME DIRS dir... [EXCLUDE dir...] [DEPS target...])
# A folder with no sources yet gives an INTERFACE library, so the layers can be wired up front.
function(longshot_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE longshot_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# longshot_test(NAME SOURCES file... LIBS target... [THREADS] [LABELS label...])
# One GoogleTest program, its cases registered one by one with CTest. THREADS marks a test that
# touches more than one thread: scripts/test runs those again under ThreadSanitizer.
set_property(GLOBAL PROPERTY LONGSHOT_THREAD_TESTS "")
function(longshot_test name)
  cmake_parse_arguments(ARG "THREADS" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(LONGSHOT_ONLY_THREAD_TESTS AND NOT ARG_THREADS)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock longshot_warnings)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  set(labels ${ARG_LABELS})
  if(ARG_THREADS)
    list(APPEND labels threads)
    set_property(GLOBAL APPEND PROPERTY LONGSHOT_THREAD_TESTS ${name})
  endif()
  # An empty LABELS value would swallow the next keyword, so it is passed only when there is one.
  set(label_property "")
  if(labels)
    set(label_property LABELS "${labels}")
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES  # a parameter is named by its index, not by its bytes
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${label_property}
               ENVIRONMENT "LONGSHOT_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
  # Tests that open SDL set SDL_VIDEODRIVER and SDL_AUDIODRIVER themselves.
endfunction()

# longshot_bench(NAME SOURCES file... LIBS target...): built by scripts/test, run by hand.
function(longshot_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark longshot_warnings)
  # The loopback addresses a benchmark binds move with the run's block (support/TestAddress.h).
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
endfunction()
