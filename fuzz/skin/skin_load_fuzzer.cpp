// Whole-skin loading with fuzzed parts. The first byte chooses what the rest of the input is:
//   even: the description, with a fixed set of small bitmaps in the archive;
//   odd:  the bytes of the bitmap every section of a fixed description names (the BMP reader).
// Loading either succeeds or throws SkinError.
#include <string>
#include <vector>

#include "platform/gfx/bmp.h"
#include "skin/skin_error.h"
#include "skin/skin_loader.h"

namespace {

using dz::skin::ArchiveEntry;

std::vector<std::uint8_t> bmp(int w, int h) {
  dz::gfx::Bitmap b(w, h, dz::gfx::makePixel(10, 20, 30));
  for (int x = 0; x < w; x += 3) b.setPixel(x, 0, dz::gfx::kKeyPixel);
  return dz::gfx::encodeBmp24(b);
}

const std::vector<ArchiveEntry>& fixedBitmaps() {
  static const std::vector<ArchiveEntry> entries = {
      {"a.bmp", bmp(12, 4)}, {"b.bmp", bmp(60, 21)}, {"c.bmp", bmp(1, 1)}, {"d.bmp", bmp(200, 22)}, {"e.bmp", bmp(57, 20)}};
  return entries;
}

// Every section the loader reads, naming x.bmp in every bitmap key.
const std::string kDescription = [] {
  std::string d = "[Personality]\nTop=x.bmp\nLeft=x.bmp\nRight=x.bmp\nBottom=x.bmp\nmenuBar=x.bmp\nTextBack=x.bmp\n"
                  "TopFrame=2\n[Buttons]\nBitmap=x.bmp\nCheckButton=x.bmp\nRadioButton=x.bmp\n[MDICONTROLS]\nImage=x.bmp\n"
                  "[Button.A]\nAction=1\nVisibility=2\nButtonImage=x.bmp\n[Button.B]\nAction=4\nButtonImage=x.bmp\n"
                  "[GroupBox]\nImage=x.bmp\n[Progress]\nBitmap=x.bmp\n";
  for (const char* s : {"Progress.Chunk", "GroupBoxEdge", "StatusBarEdges", "Tab.Pane", "ToolBars", "SunkEdge", "ExtraImages",
                        "Headerbar", "MenuItem", "MenuBackground", "Scrollbar", "HorzScroll", "VertScroll", "HorzScrollThumb",
                        "VertScrollThumb", "Trackbar.ThumbHorz", "Track", "TRACKVERT", "Tabs", "ComboButton", "UpDown.Horz"})
    d += std::string("[") + s + "]\nImage=x.bmp\nBorder=x.bmp\nGlyphImage=x.bmp\nLeftWidth=9\nRightWidth=9\nTopHeight=9\nBottomHeight=9\n";
  return d;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<ArchiveEntry> entries;
  const std::vector<std::uint8_t> rest(data + 1, data + size);
  if (data[0] % 2 == 0) {
    entries = fixedBitmaps();
    entries.push_back({"skin.ini", rest});
  } else {
    entries = {{"x.bmp", rest}, {"skin.ini", std::vector<std::uint8_t>(kDescription.begin(), kDescription.end())}};
  }
  dz::skin::TSkinReader reader;
  reader.loadArchive(dz::skin::buildSkinArchive(entries));
  try {
    (void)dz::skin::buildSkinElements(reader);
  } catch (const dz::skin::SkinError&) {
  }
  return 0;
}
