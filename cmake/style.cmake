# The style the sources are kept in, checked by the test command: the layout
# of every tracked source (.clang-format) and clang-tidy's checks
# (.clang-tidy) over the program's sources in src/.  A tool that is missing
# makes its test fail rather than pass unseen.
find_program(ORBITS_CLANG_FORMAT NAMES clang-format clang-format-14)
find_program(ORBITS_CLANG_TIDY NAMES clang-tidy clang-tidy-14)
find_program(ORBITS_RUN_CLANG_TIDY NAMES run-clang-tidy run-clang-tidy-14)

add_test(NAME style_format
  COMMAND sh -c [[
    files=$(git ls-files -- src tests bench fuzz tools | grep -E '\.(cpp|h)$')
    [ -n "$files" ] || { echo "no tracked C++ sources: not a git checkout?" >&2; exit 1; }
    printf '%s\n' "$files" | xargs -d '\n' "$0" --style=file --dry-run --Werror
  ]] ${ORBITS_CLANG_FORMAT}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})

# Every file of src/ in the compilation database, one clang-tidy per core
# this test may use.  clang 14's libstdc++ lacks std::source_location: each
# compile gets the fuzz build's replacement.
# The sanitizer build's code is the normal build's: read once, there.
# GCC's own flags (the kernels' scheduling), which clang does not know, are
# left out of the database clang-tidy reads.
if(NOT ORBITS_SANITIZE)
  add_test(NAME style_tidy
    COMMAND sh -c [[
      mkdir -p "$2/tidy" &&
        sed 's/ -fschedule-insns//g; s/ -fsched-pressure//g' "$2/compile_commands.json" >"$2/tidy/compile_commands.json" &&
        "$0" -clang-tidy-binary "$1" -p "$2/tidy" -j "$(nproc)" -quiet \
        "-extra-arg=-include$3/fuzz/source_location_compat.h" "^$3/src/"
    ]] ${ORBITS_RUN_CLANG_TIDY} ${ORBITS_CLANG_TIDY} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})

  set_tests_properties(style_tidy PROPERTIES TIMEOUT 1800)
endif()
