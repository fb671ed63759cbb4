# One interface target carries the flags every project target compiles with.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

option(QUINDLE_WERROR "Treat warnings as errors" OFF)
option(QUINDLE_ASSERTIONS "Checked standard library (test builds)" OFF)
option(QUINDLE_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)

add_library(quindle_flags INTERFACE)
target_compile_features(quindle_flags INTERFACE cxx_std_20)
if(WIN32)
  # The Unicode Windows API, and windows.h without its min and max macros.
  target_compile_definitions(quindle_flags INTERFACE UNICODE _UNICODE NOMINMAX)
endif()
if(MSVC)
  target_compile_options(quindle_flags INTERFACE /W4 /utf-8)
  if(QUINDLE_WERROR)
    target_compile_options(quindle_flags INTERFACE /WX)
  endif()
else()
  target_compile_options(quindle_flags INTERFACE -Wall -Wextra -Wpedantic)
  if(QUINDLE_WERROR)
    target_compile_options(quindle_flags INTERFACE -Werror)
  endif()
  if(MINGW)
    # GCC 12's std::string inlining gives false -Wrestrict findings (GCC bug 105329).
    target_compile_options(quindle_flags INTERFACE -Wno-restrict)
  endif()
  if(MINGW AND CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    # Floating point in SSE2 registers, as on 64-bit: the x87 unit's 80-bit
    # intermediates round differently, so the 32-bit build's substitute would
    # generate another league (odds, mining times) than the Linux and 64-bit
    # builds. Every processor Windows 10 runs on has SSE2.
    target_compile_options(quindle_flags INTERFACE -msse2 -mfpmath=sse)
  endif()
  if(QUINDLE_ASSERTIONS)
    target_compile_definitions(quindle_flags INTERFACE _GLIBCXX_ASSERTIONS)
  endif()
  if(QUINDLE_SANITIZE)
    # A finding ends the run: undefined behaviour does not just print and go on.
    target_compile_options(quindle_flags INTERFACE -fsanitize=address,undefined
                           -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(quindle_flags INTERFACE -fsanitize=address,undefined)
  endif()
endif()
