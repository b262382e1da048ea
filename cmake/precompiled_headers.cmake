# Precompiled headers: the third-party and standard headers that nearly every file includes
# (yaml-cpp comes in through the engine's field traits and glm through its math), parsed once
# per target rather than once per file. Each target builds its own, with its own flags, so the
# sanitizer and fuzz build never reads one built for another. ccache caches files built this
# way only with the sloppiness scripts/build sets.
#
# On by default with clang only: g++ 12 optimises a file built on a precompiled header
# differently, enough to report false -Wstringop-overflow and -Warray-bounds inside std::string
# ("[" + std::to_string(n)) in about a dozen files. -DSNIPER_PCH=OFF with clang shows a file
# that leans on a header it does not include.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(SNIPER_PCH_DEFAULT ON)
else()
  set(SNIPER_PCH_DEFAULT OFF)
endif()
option(SNIPER_PCH "Precompile the widely included third-party and standard headers" ${SNIPER_PCH_DEFAULT})

set(SNIPER_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <sstream> <string> <string_view> <utility> <vector>
  <glm/glm.hpp> <yaml-cpp/yaml.h>)

# clang writes the time of each header into a precompiled header, which ccache refuses.
if(SNIPER_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# sniper_precompile_headers(TARGET [HEADER...]): the common headers and the target's own.
function(sniper_precompile_headers target)
  if(SNIPER_PCH)
    target_precompile_headers(${target} PRIVATE ${SNIPER_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# sniper_test_build(TARGET [HEADER...]): a test program, on the common headers and its own. Its
# files build at -O2 in the release build, a quarter sooner than at -O3 and as quick to run;
# the game's objects it links stay at -O3.
function(sniper_test_build target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O2>)
  sniper_precompile_headers(${target} ${ARGN})
endfunction()
