# Compiler flags shared by every Orchard target: warnings, sanitizers, fuzzing.
add_library(orchard_options INTERFACE)
target_compile_options(orchard_options INTERFACE -Wall -Wextra)
# Internal contracts (ORCHARD_ASSERT, src/engine/Contract.h) are checked in every build but
# plain Release.
target_compile_definitions(orchard_options INTERFACE $<$<NOT:$<CONFIG:Release>>:ORCHARD_CONTRACTS=1>)
if(ORCHARD_WERROR)
  target_compile_options(orchard_options INTERFACE -Werror)
endif()
# GCC 12's optimiser reports -Wrestrict and -Wstringop-overflow inside libstdc++'s own string
# copies (known false positives at -O2 and above, the second seen in test files built over the
# tests' precompiled header); they stay warnings there instead of failing the build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(orchard_options INTERFACE -Wno-error=restrict -Wno-error=stringop-overflow)
endif()
# With the sanitizers' instrumentation, GCC 12 reports -Wmaybe-uninitialized inside
# libstdc++'s std::regex and std::function at -O1 (false positives); that warning is off there.
if(ORCHARD_SANITIZERS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(orchard_options INTERFACE -Wno-maybe-uninitialized)
endif()

if(ORCHARD_SANITIZERS)
  set(_san "-fsanitize=${ORCHARD_SANITIZERS}")
  target_compile_options(orchard_options INTERFACE ${_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(orchard_options INTERFACE ${_san})
  if(ORCHARD_SANITIZERS MATCHES "thread")
    target_sources(orchard_options INTERFACE ${CMAKE_CURRENT_LIST_DIR}/tsan_suppressions.cpp)
  endif()
endif()

if(ORCHARD_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (use the fuzz preset)")
  endif()
  # Instrument everything for coverage; only the fuzz targets link the libFuzzer main.
  target_compile_options(orchard_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
