# cmake -DSOURCE_DIR=ui -DJPEG=gameover.jpg -DOUTPUT=layouts.cpp -P EmbedLayouts.cmake
# Writes the definitions of ui/layouts.h: the three window layouts as text, the game-over
# picture's bytes written into Unit3's layout (as hex lines) where "@GAMEOVER_JPEG@" stands.
set(delimiter "dzlayout")

# A C++ raw string literal holding `text`.
function(raw_literal text out)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "a layout contains the literal delimiter )${delimiter}\"")
  endif()
  set(${out} "R\"${delimiter}(${text})${delimiter}\"" PARENT_SCOPE)
endfunction()

function(layout_literal file out)
  file(READ ${SOURCE_DIR}/${file} text)
  raw_literal("${text}" literal)
  set(${out} "${literal}" PARENT_SCOPE)
endfunction()

layout_literal(Unit1.layout main_literal)
layout_literal(Unit2.layout trade_literal)

file(READ ${SOURCE_DIR}/Unit3.layout game_over)
string(FIND "${game_over}" "@GAMEOVER_JPEG@" marker)
if(marker EQUAL -1)
  message(FATAL_ERROR "Unit3.layout has no @GAMEOVER_JPEG@ marker")
endif()
string(SUBSTRING "${game_over}" 0 ${marker} before)
math(EXPR after_start "${marker} + 15")
string(SUBSTRING "${game_over}" ${after_start} -1 after)
raw_literal("${before}" before_literal)
raw_literal("${after}" after_literal)

file(READ ${JPEG} hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "${JPEG} is empty")
endif()
# 64 hex digits (32 bytes) a line, each line a string literal of its own.
string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])" "\\1|" hex "${hex}")
string(REGEX REPLACE "(([0-9a-f]+\\|)([0-9a-f]+\\|)([0-9a-f]+\\|)([0-9a-f]+\\|)([0-9a-f]+\\|)([0-9a-f]+\\|)([0-9a-f]+\\|)([0-9a-f]+\\|))"
       "\\1\n" hex "${hex}")
string(REPLACE "|" "" hex "${hex}")
string(REGEX REPLACE "([0-9a-f]+)" "    \"      \\1\\\\n\"" hex "${hex}")

file(WRITE ${OUTPUT} "// Generated from ui/Unit1.layout, ui/Unit2.layout, ui/Unit3.layout and ${JPEG}; do not edit.\n"
"#include \"ui/layouts.h\"\n\n"
"namespace dz::ui {\n\n"
"std::string_view MainFormLayout() {\n  return ${main_literal};\n}\n\n"
"std::string_view TradeFormLayout() {\n  return ${trade_literal};\n}\n\n"
"std::string_view GameOverFormLayout() {\n  return ${before_literal}\n${hex}\n    ${after_literal};\n}\n\n"
"}  // namespace dz::ui\n")
