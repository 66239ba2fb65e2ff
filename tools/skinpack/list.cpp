/*
 * Prints a text report of one skin file. The file is first read and checked by `readSkinFile`, and
 * the header line and the table of entry names and body sizes come from that reader alone. The
 * reader is then passed to `buildElements`, and everything after the table describes the elements
 * that loading builds: the four window borders, the push button with its check and radio bitmaps,
 * the title and its text settings, each present element and border element, the group box, the
 * caption buttons and the colour slots. Any read or build failure is thrown before the matching
 * part prints.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/gfx/utf8.h"
#include "skin/skin_error.h"
#include "skin/skin_loader.h"
#include "tools/skinpack/commands.h"

namespace dz::skinpack {
namespace {

// System colours are tested first and printed by index. A colour that is not drawable prints as
// "none". Any other colour prints as three decimal channels, for example "200 20 60".
std::string colourText(gfx::ColorRef c) {
  char buf[32];
  if (gfx::isSystemColor(c)) std::snprintf(buf, sizeof buf, "system %d", gfx::systemColorIndex(c));
  else if (!gfx::isDrawableColor(c)) std::snprintf(buf, sizeof buf, "none");
  else std::snprintf(buf, sizeof buf, "%d %d %d", gfx::colorRed(c), gfx::colorGreen(c), gfx::colorBlue(c));
  return buf;
}

// Prints one element per line: the size of the whole bitmap (not of one frame), the frame count,
// the four margins and the flags. The name passes through `printableText`, so odd bytes cannot
// garble the terminal.
void printElement(const char* label, const skin::TDataSkinObject& e) {
  std::printf("  %-16s %4dx%-4d frames %-3d margins %d %d %d %d  trans %d tile %d style %d  [%s]\n", label,
              e.bitmap.width(), e.bitmap.height(), e.frames, e.leftWidth, e.topHeight, e.rightWidth, e.bottomHeight,
              int(e.transparent), e.tile, e.style, gfx::printableText(e.name).c_str());
}

}  // namespace

void list(const Args& args) {
  const skin::TSkinReader reader = readSkinFile(args[0]);
  std::size_t total = 0;
  // The total covers only the entry bodies, so it can be compared with the file size printed
  // beside it.
  for (std::size_t i = 0; i < reader.names().size(); ++i) total += reader.body(i).size();
  // The file size comes from a separate query on the path, not from the bytes the reader loaded.
  std::printf("skin file %zu bytes, version %d, %zu entries, %zu bytes of entries\n", std::size_t(std::filesystem::file_size(args[0])), reader.version(),
              reader.names().size(), total);
  for (std::size_t i = 0; i < reader.names().size(); ++i)
    std::printf("  %-24s %8zu\n", gfx::printableText(reader.names()[i]).c_str(), reader.body(i).size());

  const skin::SkinElements s = buildElements(args[0], reader);
  std::printf("\nskin \"%s\", %zu sections\n", gfx::printableText(s.skinName).c_str(), s.sectionNames.size());
  std::printf("window borders (Top and Bottom stack their frames; tile holds the stretch flag):\n");
  printElement("Top", s.top);
  printElement("Left", s.left);
  printElement("Right", s.right);
  printElement("Bottom", s.bottom);
  std::printf("push button, title:\n");
  printElement("Buttons", s.button);
  std::printf("  %-16s %4dx%-4d frames %d\n", "CheckButton", s.button.checkBitmap.width(), s.button.checkBitmap.height(),
              s.button.checkFrames);
  std::printf("  %-16s %4dx%-4d frames %d\n", "RadioButton", s.button.radioBitmap.width(), s.button.radioBitmap.height(),
              s.button.radioFrames);
  printElement("Title", s.title);
  std::printf("  text shift %d, vertical %d, right clip %d, alignment %d, font height %d, active %s, inactive %s\n",
              s.title.textShift, s.title.textShiftVert, s.title.textRightClip, s.title.textAlignment, s.title.fontHeight,
              colourText(s.title.activeText).c_str(), colourText(s.title.inactiveText).c_str());
  std::printf("elements:\n");
  // `element` returns null for an element the skin lacks, and such elements are left out of the
  // list.
  for (std::size_t i = 0; i < skin::kSkinElementCount; ++i)
    if (const auto* e = s.element(skin::SkinElement(i))) printElement(skin::elementName(skin::SkinElement(i)), *e);
  for (std::size_t i = 0; i < skin::kSkinBorderElementCount; ++i)
    if (const auto* e = s.element(skin::SkinBorderElement(i))) {
      printElement(skin::elementName(skin::SkinBorderElement(i)), *e);
      // A second bitmap is shown only when it is non-empty, on its own line with an empty label.
      if (!e->bitmap2.isEmpty()) std::printf("  %-16s %4dx%-4d (second bitmap)\n", "", e->bitmap2.width(), e->bitmap2.height());
    }
  // The group box is printed only when it is set.
  if (s.groupBox) printElement("GroupBox", *s.groupBox);
  std::printf("caption buttons:\n");
  for (const auto& b : s.captionButtons)
    std::printf("  %-16s action %d align %d at %d,%d visibility %d/%d frames %d bitmap %dx%d\n", gfx::printableText(b.name).c_str(), b.action,
                b.align, b.x, b.y, b.visibility, b.visibility1, b.frames, b.bitmap.width(), b.bitmap.height());
  std::printf("colours:");
  // Only the slots marked as given are printed, each with its slot index.
  for (std::size_t i = 0; i < skin::kColourSlotCount; ++i)
    if (s.colours.given[i]) std::printf(" [%zu] %s", i, colourText(s.colours.value[i]).c_str());
  std::printf("\n");
}

}  // namespace dz::skinpack
