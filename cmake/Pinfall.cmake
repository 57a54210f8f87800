# Shared build rules: warnings, sanitizers, and small helpers for libraries, tests and benchmarks.

set(PINFALL_ASSET_DIR "${CMAKE_SOURCE_DIR}/assets")
set(PINFALL_FONT_SOURCE "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf")
set(PINFALL_LATIN_FONT_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
set(PINFALL_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")

add_library(pinfall_options INTERFACE)
target_compile_options(pinfall_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# GCC 12 reports std::string concatenation as overlapping memcpy at -O2 (a known false positive).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(pinfall_options INTERFACE -Wno-restrict)
  # Link-time optimisation inlines across files and then reports the same concatenations as overflows.
  target_link_options(pinfall_options INTERFACE -Wno-stringop-overflow)
endif()
if(PINFALL_WERROR)
  target_compile_options(pinfall_options INTERFACE -Werror)
endif()
if(NOT PINFALL_SANITIZE AND NOT PINFALL_SHARED_LIBS)
  # Code nothing calls is left out of the program.
  target_compile_options(pinfall_options INTERFACE -ffunction-sections -fdata-sections)
  target_link_options(pinfall_options INTERFACE -Wl,--gc-sections)
endif()
if(PINFALL_SANITIZE)
  target_compile_options(pinfall_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(pinfall_options INTERFACE -fsanitize=address,undefined)
  # Sanitizer data is large; compressed debug sections keep a build with every test program small.
  target_compile_options(pinfall_options INTERFACE -gz)
  target_link_options(pinfall_options INTERFACE -gz)
endif()
target_compile_definitions(pinfall_options INTERFACE
  PINFALL_SOURCE_ASSET_DIR="${PINFALL_ASSET_DIR}"
  PINFALL_BUILD_FONT_DIR="${PINFALL_FONT_DIR}")

# The fonts ship with the system packages; the build cuts them to the characters the game's assets and code
# hold (plus ASCII) and keeps the cuts in the build, never in the tree. Any change to a text asset cuts
# them again. The Chinese face has no Latin letters or digits; the text layer takes those from DejaVu.
file(MAKE_DIRECTORY "${PINFALL_FONT_DIR}")
find_program(PINFALL_PYFTSUBSET pyftsubset)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE PINFALL_TEXT_SOURCES CONFIGURE_DEPENDS
  "${PINFALL_ASSET_DIR}/*.json" "${PINFALL_ASSET_DIR}/*.txt"
  "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
set(PINFALL_FONTS "${PINFALL_FONT_DIR}/DroidSansFallback.ttf" "${PINFALL_FONT_DIR}/DejaVuSans.ttf")
set(PINFALL_SUBSET_ARGS "")
if(PINFALL_PYFTSUBSET)
  set(PINFALL_SUBSET_ARGS --pyftsubset "${PINFALL_PYFTSUBSET}")
endif()
list(JOIN PINFALL_TEXT_SOURCES "\n" PINFALL_TEXT_LIST)
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/font-text-files.txt" CONTENT "${PINFALL_TEXT_LIST}")
add_custom_command(
  OUTPUT ${PINFALL_FONTS} "${PINFALL_FONT_DIR}/glyphs.txt"
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/fonts/cut_fonts.py" "${PINFALL_FONT_DIR}"
          --font "${PINFALL_FONT_SOURCE}=DroidSansFallback.ttf"
          --font "${PINFALL_LATIN_FONT_SOURCE}=DejaVuSans.ttf"
          --text-list "${CMAKE_BINARY_DIR}/font-text-files.txt" ${PINFALL_SUBSET_ARGS}
  DEPENDS ${PINFALL_TEXT_SOURCES} "${CMAKE_SOURCE_DIR}/tools/fonts/cut_fonts.py"
          "${CMAKE_BINARY_DIR}/font-text-files.txt"
  COMMENT "Cutting the fonts to the characters the game shows"
  VERBATIM)
add_custom_target(pinfall_fonts ALL DEPENDS ${PINFALL_FONTS})

# Adds every direct subfolder of DIR (recursively, depth first) that has a CMakeLists.txt.
function(pinfall_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# pinfall_library(NAME DEPS ...): a library of every .cpp in the calling folder (not its subfolders); shared
# with PINFALL_SHARED_LIBS, so that dozens of sanitized test programs do not each carry a copy of the game.
function(pinfall_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    # A folder whose code is all in headers so far still gives a linkable library.
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp" "")
    set(sources "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
  endif()
  if(PINFALL_SHARED_LIBS)
    add_library(${name} SHARED ${sources})
    set_property(GLOBAL APPEND PROPERTY PINFALL_SHARED_LIBRARIES ${name})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC pinfall_options ${ARG_DEPS})
endfunction()

# pinfall_test(NAME DEPS ...): one GoogleTest program of every .cpp in the calling folder, run by CTest headless.
function(pinfall_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE pinfall_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE PINFALL_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  # The software rasteriser draws on the test's own thread: the leak checker's tracer crashed at exit while
  # its worker threads stood idle, and a test's pictures stay the same however many cores the machine has.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
endfunction()

# pinfall_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program.
function(pinfall_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/bench")
  target_link_libraries(${name} PRIVATE pinfall_options ${ARG_DEPS} benchmark::benchmark)
endfunction()
