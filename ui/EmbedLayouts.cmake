# cmake -DSOURCE_DIR=ui -DJPEG=gameover.jpg -DSKIN=dedozo.skn -DOUTPUT=layouts.cpp -P EmbedLayouts.cmake
# Writes the definitions of ui/layouts.h: the three window layouts as text, the game-over
# picture's bytes written into Unit3's layout (as hex lines) where "@GAMEOVER_JPEG@" stands, and
# the skin stream (a 32-bit little-endian count and the skin file) into Unit1's layout where
# "@SKIN_STREAM@" stands.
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

# `hex` (pairs of hex digits) as lines of 64 digits, each line a string literal of its own.
function(hex_literal_lines hex out)
  string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])" "\\1|" hex "${hex}")
  string(REGEX REPLACE "(([0-9a-f]+\\|)([0-9a-f]+\\|)([0-9a-f]+\\|)([0-9a-f]+\\|)([0-9a-f]+\\|)([0-9a-f]+\\|)([0-9a-f]+\\|)([0-9a-f]+\\|))"
         "\\1\n" hex "${hex}")
  string(REPLACE "|" "" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f]+)" "    \"      \\1\\\\n\"" hex "${hex}")
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# A layout with a marker replaced by the hex lines of `hex`: the literal before, the lines, the
# literal after.
function(layout_with_bytes file marker hex out)
  file(READ ${SOURCE_DIR}/${file} text)
  string(FIND "${text}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} has no ${marker} marker")
  endif()
  string(LENGTH "${marker}" marker_length)
  string(SUBSTRING "${text}" 0 ${at} before)
  math(EXPR after_start "${at} + ${marker_length}")
  string(SUBSTRING "${text}" ${after_start} -1 after)
  raw_literal("${before}" before_literal)
  raw_literal("${after}" after_literal)
  hex_literal_lines("${hex}" lines)
  set(${out} "${before_literal}\n${lines}\n    ${after_literal}" PARENT_SCOPE)
endfunction()

# Two hex digits of a byte.
function(hex_byte value out)
  math(EXPR high "(${value} >> 4) & 15")
  math(EXPR low "${value} & 15")
  set(digits 0 1 2 3 4 5 6 7 8 9 a b c d e f)
  list(GET digits ${high} h)
  list(GET digits ${low} l)
  set(${out} "${h}${l}" PARENT_SCOPE)
endfunction()

file(READ ${SKIN} skin_hex HEX)
string(LENGTH "${skin_hex}" skin_digits)
if(skin_digits EQUAL 0)
  message(FATAL_ERROR "${SKIN} is empty")
endif()
math(EXPR skin_size "${skin_digits} / 2")
set(count_hex "")
foreach(shift 0 8 16 24)
  math(EXPR byte "(${skin_size} >> ${shift}) & 255")
  hex_byte(${byte} b)
  string(APPEND count_hex "${b}")
endforeach()
layout_with_bytes(Unit1.layout "@SKIN_STREAM@" "${count_hex}${skin_hex}" main_literal)
layout_literal(Unit2.layout trade_literal)

file(READ ${JPEG} jpeg_hex HEX)
string(LENGTH "${jpeg_hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "${JPEG} is empty")
endif()
layout_with_bytes(Unit3.layout "@GAMEOVER_JPEG@" "${jpeg_hex}" game_over_literal)

file(WRITE ${OUTPUT} "// Generated from ui/Unit1.layout, ui/Unit2.layout, ui/Unit3.layout, ${JPEG} and ${SKIN}; do not edit.\n"
"#include \"ui/layouts.h\"\n\n"
"namespace dz::ui {\n\n"
"std::string_view MainFormLayout() {\n  return ${main_literal};\n}\n\n"
"std::string_view TradeFormLayout() {\n  return ${trade_literal};\n}\n\n"
"std::string_view GameOverFormLayout() {\n  return ${game_over_literal};\n}\n\n"
"}  // namespace dz::ui\n")
