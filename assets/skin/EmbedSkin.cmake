# cmake -DINPUT=skin-file -DOUTPUT=file.cpp -P EmbedSkin.cmake
# Writes the definition of dz::skin::embeddedSkinFile() holding INPUT's bytes.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; do not edit.\n"
"#include \"skin/embedded_skin.h\"\n\n"
"namespace dz::skin {\n"
"namespace {\n"
"const std::uint8_t kSkinFile[${size}] = {\n${bytes}};\n"
"}  // namespace\n\n"
"std::span<const std::uint8_t> embeddedSkinFile() { return kSkinFile; }\n\n"
"}  // namespace dz::skin\n")
