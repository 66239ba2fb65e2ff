# cmake -DINPUT=picture.jpg -DOUTPUT=file.cpp -P EmbedJpeg.cmake
# Writes the definition of dz::picgen::gameOverJpeg() holding INPUT's bytes.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "${INPUT} is empty")
endif()
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; do not edit.\n"
"#include \"tools/picgen/game_over_jpeg.h\"\n\n"
"namespace dz::picgen {\n"
"namespace {\n"
"const std::uint8_t kGameOverJpeg[${size}] = {\n${bytes}};\n"
"}  // namespace\n\n"
"std::span<const std::uint8_t> gameOverJpeg() { return kGameOverJpeg; }\n\n"
"}  // namespace dz::picgen\n")
