# Turns the stage texts of assets/stages/ into one C++ source that compiles them into the game.
# Run as a script: cmake -DSTAGE_DIR=<dir> -DOUTPUT=<file.cpp> -P EmbedStages.cmake
#
# Every file must be named stage<N>.txt with N from 1 to 200, or placeholder.txt (the text of the
# stages past the map that have none of their own), and hold some text; stage1.txt must be there.
# Anything else stops the build with a message naming the file.
cmake_minimum_required(VERSION 3.25)

set(max_stage 200)
# Only the texts: the folder also holds the bot's win rates (winrates.csv).
file(GLOB texts LIST_DIRECTORIES false "${STAGE_DIR}/*.txt")
list(SORT texts)

# The file's bytes as a constexpr char array named `symbol`: each byte as \xNN, 32 bytes to a line of
# adjacent literals.
function(stage_literal text symbol out_var)
  get_filename_component(name "${text}" NAME)
  file(READ "${text}" hex HEX)
  if(hex STREQUAL "")
    message(FATAL_ERROR "assets/stages/${name}: the stage text is empty")
  endif()
  string(LENGTH "${hex}" hex_length)
  set(escaped "")
  foreach(at RANGE 0 ${hex_length} 64)
    string(SUBSTRING "${hex}" ${at} 64 chunk)
    if(NOT chunk STREQUAL "")
      string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" chunk "${chunk}")
      string(APPEND escaped "\n    \"${chunk}\"")
    endif()
  endforeach()
  set(${out_var} "constexpr char ${symbol}[] =${escaped};\n" PARENT_SCOPE)
endfunction()

set(entries "")
set(literals "")
set(count 0)
set(have_stage1 FALSE)
set(placeholder "std::string_view()")
foreach(text ${texts})
  get_filename_component(name "${text}" NAME)
  if(name STREQUAL "placeholder.txt")
    stage_literal("${text}" kPlaceholder literal)
    string(APPEND literals "${literal}")
    set(placeholder "std::string_view(kPlaceholder, sizeof(kPlaceholder) - 1)")
    continue()
  endif()
  if(NOT name MATCHES "^stage([1-9][0-9]*)\\.txt$")
    message(FATAL_ERROR "assets/stages/${name}: a stage text is named stage<N>.txt or placeholder.txt")
  endif()
  set(number ${CMAKE_MATCH_1})
  if(number GREATER max_stage)
    message(FATAL_ERROR "assets/stages/${name}: stage numbers run from 1 to ${max_stage}")
  endif()
  if(number EQUAL 1)
    set(have_stage1 TRUE)
  endif()
  stage_literal("${text}" kStage${number} literal)
  string(APPEND literals "${literal}")
  string(APPEND entries "    {${number}, std::string_view(kStage${number}, sizeof(kStage${number}) - 1)},\n")
  math(EXPR count "${count} + 1")
endforeach()
if(NOT have_stage1)
  message(FATAL_ERROR "assets/stages/stage1.txt is missing: the game cannot start without stage 1")
endif()

file(WRITE "${OUTPUT}"
"// Generated from assets/stages/ by cmake/EmbedStages.cmake at build time; edit the texts, not this.
#include <array>
#include <span>
#include <string_view>

#include \"board/EmbeddedStages.h\"

namespace game {
namespace {

// clang-format off
${literals}
const std::array<EmbeddedStage, ${count}> kEmbeddedStages = {{
${entries}}};
// clang-format on

}  // namespace

std::span<const EmbeddedStage> EmbeddedStageTexts() {
    return kEmbeddedStages;
}

std::string_view EmbeddedPlaceholderText() {
    return ${placeholder};
}

}  // namespace game
")
