/*
 * Resolves FontSpecs to fonts through fontconfig and FreeType. FontEngine::font keeps one
 * ResolvedFont per spec. On a miss it applies face aliases, asks fontconfig for a best-first
 * candidate list, and builds a ResolvedFont from the first candidate that measures. FaceStore
 * shares faces between fonts: each file and index is opened once as a FaceFile, and each em size
 * with synthetic bold and slant becomes a SizedFace with its own glyph cache. A character is
 * looked up in the font's own caches, then in the primary face, then in fallback candidates whose
 * character set claims it. Destructors clear the owners in reverse order of dependency.
 */
#include "platform/gfx/font_engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

namespace dz::gfx {
namespace {

// Where the Tahoma-compatible faces of the Wine fonts package live; fontconfig does not look
// there by itself.
constexpr const char* kExtraFontFolder = "/usr/share/wine/fonts";
// Used when a spec's height is zero.
constexpr int kDefaultCharacterHeight = 13;
// Sizes beyond this (a corrupt layout, say) are drawn at this size rather than rendering
// glyphs of absurd size.
constexpr int kMaxEmPixels = 1000;

// Face names with no metric-compatible free face, and what stands in for them.
struct FaceAlias {
  // Compared with the lowercased spec face.
  const char* name;
  // Added to the fontconfig pattern as a second family.
  const char* substitute;
  // Raises the effective weight when the name matches.
  int minimumWeight;
};
constexpr FaceAlias kFaceAliases[] = {
    {"arial black", "DejaVu Sans", kWeightHeavy},
};

std::string lowercase(std::string s) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// One face of a font file, opened once and shared by every size and style drawn from it: the
// file is mapped once, and each pixel size is a size object of the face.
class FaceFile {
 public:
  // Throws runtime_error when FreeType cannot open the face; ResolvedFont catches this to try the
  // next candidate. The family is empty when the face names none.
  FaceFile(FT_Library library, const std::string& path, int index) {
    if (FT_New_Face(library, path.c_str(), index, &face_) != 0) {
      throw std::runtime_error("cannot open font file " + path);
    }
    family_ = face_->family_name ? face_->family_name : "";
    path_ = path;
  }
  ~FaceFile() { FT_Done_Face(face_); }  // also frees the size objects
  FaceFile(const FaceFile&) = delete;
  FaceFile& operator=(const FaceFile&) = delete;

  FT_Face face() const { return face_; }
  const std::string& family() const { return family_; }

  // The size object of an em size (in 26.6 pixels), made on first use.
  FT_Size size(FT_F26Dot6 emSize) {
    auto it = sizes_.find(emSize);
    if (it != sizes_.end()) return it->second;
    FT_Size size = nullptr;
    if (FT_New_Size(face_, &size) != 0) throw std::runtime_error("cannot size font file " + path_);
    if (FT_Activate_Size(size) != 0 || FT_Set_Char_Size(face_, 0, emSize, 72, 72) != 0) {
      FT_Done_Size(size);
      throw std::runtime_error("cannot size font file " + path_);
    }
    return sizes_.emplace(emSize, size).first->second;
  }

 private:
  FT_Face face_ = nullptr;
  std::string path_;
  std::string family_;
  std::map<FT_F26Dot6, FT_Size> sizes_;
};

// A face at one pixel size, with synthetic bold or slant when the file lacks them, and the cache
// of the glyphs it rendered.
class SizedFace {
 public:
  SizedFace(FaceFile& file, FT_F26Dot6 emSize, bool embolden, bool oblique)
      : file_(file), size_(file.size(emSize)), embolden_(embolden), oblique_(oblique) {
    // Strength in 26.6 units: em/24 with a floor of 16, a quarter pixel. Example: 13 px (832)
    // gives 34, about half a pixel.
    emboldenStrength_ = embolden ? std::max<FT_Pos>(16, emSize / 24) : 0;
  }
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;

  const std::string& family() const { return file_.family(); }
  // Returns 0 when the face lacks c.
  FT_UInt glyphIndex(char32_t c) const { return FT_Get_Char_Index(file_.face(), FT_ULong(c)); }

  // Each index is rendered once. The references stay valid because unordered_map keeps element
  // addresses across rehashing; ResolvedFont stores these addresses.
  const Glyph& glyph(FT_UInt index) {
    auto it = cache_.find(index);
    if (it == cache_.end()) it = cache_.emplace(index, render(index)).first;
    return it->second;
  }

 private:
  Glyph render(FT_UInt index) const {
    Glyph g;
    const FT_Face face = file_.face();
    // A failed load yields an empty glyph with zero advance.
    if (FT_Activate_Size(size_) != 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    FT_Pos advance = slot->advance.x;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (embolden_) {
        FT_Outline_Embolden(&slot->outline, emboldenStrength_);
        // The advance grows by the stroke added, so emboldened text does not crowd.
        advance += emboldenStrength_;
      }
      if (oblique_) {
        const FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // x += 0.2·y
        FT_Outline_Transform(&slot->outline, &shear);
      }
    }
    // Rounds 26.6 to whole pixels, e.g. 480 (7.5 px) becomes 512 >> 6 = 8.
    g.advance = int((advance + 32) >> 6);
    // On a failed render or a non-gray bitmap, the glyph keeps its advance but has no coverage, so
    // the pen still moves.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bm.width);
    g.height = int(bm.rows);
    g.coverage.resize(std::size_t(g.width) * std::size_t(g.height));
    for (int y = 0; y < g.height; ++y) {
      // Rows are pitch bytes apart in FreeType's buffer; only width bytes each are copied into the
      // tight coverage array.
      const unsigned char* src = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
      std::copy(src, src + g.width, g.coverage.begin() + std::ptrdiff_t(y) * g.width);
    }
    return g;
  }

  // Owned by the FaceStore, which destroys sized faces before files.
  FaceFile& file_;
  FT_Size size_;
  bool embolden_;
  bool oblique_;
  FT_Pos emboldenStrength_ = 0;
  std::unordered_map<FT_UInt, Glyph> cache_;
};

// One face fontconfig offers for a spec: the chosen one first, then the fallbacks.
struct Candidate {
  std::string path;
  int index = 0;
  int weight = kWeightNormal;  // OpenType scale
  bool italic = false;
  // An owned copy of fontconfig's character set, used by faceFor to skip fallbacks without opening
  // them.
  std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> charset{nullptr, &FcCharSetDestroy};
};

// The open faces at their sizes, shared by all fonts of an engine.
class FaceStore {
 public:
  FaceStore() {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType could not start");
  }
  ~FaceStore() {
    // Sized faces refer to files and files need the library, so they are released in that order.
    faces_.clear();
    files_.clear();
    FT_Done_FreeType(library_);
  }
  FaceStore(const FaceStore&) = delete;
  FaceStore& operator=(const FaceStore&) = delete;

  // The face of a candidate's file, opened on first use.
  FaceFile& file(const Candidate& c) {
    // A file that fails to open throws and is not stored, so a later call tries again.
    auto key = std::make_pair(c.path, c.index);
    auto it = files_.find(key);
    if (it == files_.end()) it = files_.emplace(key, std::make_unique<FaceFile>(library_, c.path, c.index)).first;
    return *it->second;
  }

  // The face of a candidate at an em size, made bold or slanted when the font spec asks for more
  // than the file has.
  SizedFace& face(const Candidate& c, FT_F26Dot6 emSize, const FontSpec& spec) {
    // Example: spec 700 over a 400 face differs by 300 and is emboldened; spec 600 over a 500 face
    // is bold over non-bold and is also emboldened; spec 700 over a 600 face is not.
    const bool embolden = spec.weight - c.weight >= 200 || (spec.bold() && c.weight < kWeightSemiBold);
    const bool oblique = spec.italic && !c.italic;
    // The synthetic flags are part of the key, so one file at one size can serve both plain and
    // synthetic faces.
    auto key = std::make_tuple(c.path, c.index, emSize, embolden, oblique);
    auto it = faces_.find(key);
    if (it == faces_.end()) {
      auto face = std::make_unique<SizedFace>(file(c), emSize, embolden, oblique);
      it = faces_.emplace(key, std::move(face)).first;
    }
    return *it->second;
  }

 private:
  FT_Library library_ = nullptr;
  std::map<std::pair<std::string, int>, std::unique_ptr<FaceFile>> files_;
  std::map<std::tuple<std::string, int, FT_F26Dot6, bool, bool>, std::unique_ptr<SizedFace>> faces_;
};


// A font for one spec. candidates_[0] is the primary face, which sets size and metrics; later
// candidates only supply characters the primary lacks.
class ResolvedFont final : public Font {
 public:
  // measure throws runtime_error when the front candidate cannot be opened or sized; that
  // candidate is dropped and the next one is measured from scratch. An emptied list throws.
  ResolvedFont(FaceStore& engine, FontSpec spec, FontSpec effective, std::vector<Candidate> candidates)
      : engine_(engine), spec_(std::move(spec)), effective_(std::move(effective)),
        candidates_(std::move(candidates)) {
    // The first face that opens is the chosen one.
    while (!candidates_.empty()) {
      try {
        measure();
        return;
      } catch (const std::runtime_error&) {
        candidates_.erase(candidates_.begin());
      }
    }
    throw std::runtime_error("no usable font face for \"" + spec_.face + "\"");
  }

  const FontSpec& spec() const override { return spec_; }
  const FontMetrics& metrics() const override { return metrics_; }
  std::string familyName() const override { return primary_->family(); }
  int underlinePosition() const override { return underlinePosition_; }
  int strikeOutPosition() const override { return strikeOutPosition_; }
  int lineThickness() const override { return lineThickness_; }

  const Glyph& glyph(char32_t c) const override {
    // Code points below 128 use the array; others use the map. Both hold pointers into SizedFace
    // caches owned by the FaceStore.
    if (c < 128 && ascii_[c]) return *ascii_[c];
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return *it->second;
    const auto [face, index] = faceFor(c);
    const Glyph* g = &face->glyph(index);
    if (c < 128) ascii_[c] = g;
    glyphs_.emplace(c, g);
    return *g;
  }

  std::string familyFor(char32_t c) const override { return faceFor(c).first->family(); }

 private:
  // The face that has c (the chosen face's missing-glyph box when none has it).
  std::pair<SizedFace*, FT_UInt> faceFor(char32_t c) const {
    // Index 0 is the missing glyph, so a nonzero index means the primary face has c.
    if (FT_UInt i = primary_->glyphIndex(c)) return {primary_, i};
    for (std::size_t k = 1; k < candidates_.size(); ++k) {
      // The fontconfig character set avoids opening files that cannot help.
      if (!FcCharSetHasChar(candidates_[k].charset.get(), FcChar32(c))) continue;
      try {
        // Fallbacks use the primary em size and the effective spec, so their glyphs match in size
        // and synthetic style.
        SizedFace& f = engine_.face(candidates_[k], emSize_, effective_);
        if (FT_UInt i = f.glyphIndex(c)) return {&f, i};
      } catch (const std::runtime_error&) {
        // An unreadable fallback file: try the next one.
      }
    }
    return {primary_, 0};
  }

  void measure() {
    // The chosen face decides the em size and the vertical metrics.
    const FT_Face f = engine_.file(candidates_[0]).face();  // metrics in font units
    // Some faces report no units per em; 2048 is assumed then.
    const double unitsPerEm = f->units_per_EM ? f->units_per_EM : 2048;
    double ascentUnits = f->ascender;
    double descentUnits = -f->descender;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
        os2 && os2->usWinAscent + os2->usWinDescent > 0) {
      ascentUnits = os2->usWinAscent;
      descentUnits = os2->usWinDescent;
    }
    const int height = spec_.height == 0 ? -kDefaultCharacterHeight : spec_.height;
    // Negative heights are the em size itself, and positive ones scale the cell to fit. Example:
    // height 16 with 2048 units and ascent plus descent 2288 gives em 14.32, stored as 917 in 26.6
    // units.
    const double em = height < 0 ? -double(height) : height * unitsPerEm / (ascentUnits + descentUnits);
    emSize_ = FT_F26Dot6(std::lround(std::clamp(em, 1.0, double(kMaxEmPixels)) * 64));
    primary_ = &engine_.face(candidates_[0], emSize_, effective_);
    const double scale = emSize_ / 64.0 / unitsPerEm;
    // Continuing the example with ascent 1854 and descent 434, the scale 917/64/2048 gives ascent
    // 13, descent 3, height 16 and internal leading 2.
    metrics_.ascent = int(std::lround(ascentUnits * scale));
    metrics_.descent = int(std::lround(descentUnits * scale));
    metrics_.height = metrics_.ascent + metrics_.descent;
    metrics_.internalLeading = std::max(0, metrics_.height - int(std::lround(emSize_ / 64.0)));
    metrics_.averageCharWidth = glyph(U'x').advance;
    metrics_.maxCharWidth = int(std::lround(f->max_advance_width * scale));
    lineThickness_ = std::max(1, int(std::lround(f->underline_thickness * scale)));
    // FreeType's underline position is negative below the baseline, so it is negated. Half the
    // thickness is subtracted so the rule is centred, with at least 1 pixel below the baseline.
    underlinePosition_ = std::max(1, int(std::lround(-f->underline_position * scale)) - lineThickness_ / 2);
    // Keeps the rule inside the descent where there is room, never above the baseline.
    underlinePosition_ = std::min(underlinePosition_, std::max(0, metrics_.descent - lineThickness_));
    // Negative, because drawLine adds it to the baseline; it sits at 30% of the ascent above it.
    strikeOutPosition_ = -int(std::lround(metrics_.ascent * 0.3));
  }

  FaceStore& engine_;
  FontSpec spec_;
  FontSpec effective_;  // the font spec after face aliases (weight)
  std::vector<Candidate> candidates_;
  FT_F26Dot6 emSize_ = 0;
  SizedFace* primary_ = nullptr;
  FontMetrics metrics_;
  int underlinePosition_ = 0;
  int strikeOutPosition_ = 0;
  int lineThickness_ = 1;
  // mutable lets the const glyph() fill these caches.
  mutable std::array<const Glyph*, 128> ascii_{};
  mutable std::unordered_map<char32_t, const Glyph*> glyphs_;
};

// Faces fontconfig offers for a spec, best first.
std::vector<Candidate> candidates(FcConfig* config, const FontSpec& spec) {
  // Builds a pattern from the requested family, any alias substitute, the weight converted from
  // the OpenType scale, the slant and scalability. It applies the configuration and default
  // substitutions and sorts the matching fonts best first. Entries without a file or character set
  // are skipped, as are entries marked not scalable. No match gives an empty list, which makes
  // ResolvedFont throw.
  FcPattern* pattern = FcPatternCreate();
  const std::string wanted = lowercase(spec.face);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(spec.face.c_str()));
  for (const FaceAlias& alias : kFaceAliases) {
    if (wanted == alias.name) {
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(alias.substitute));
    }
  }
  FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(spec.weight));
  FcPatternAddInteger(pattern, FC_SLANT, spec.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Trimming drops fonts that add no characters beyond the ones before them.
  FcFontSet* set = FcFontSort(config, pattern, FcTrue, nullptr, &result);
  FcPatternDestroy(pattern);
  std::vector<Candidate> out;
  if (!set) return out;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* p = set->fonts[i];
    FcChar8* file = nullptr;
    FcBool scalable = FcFalse;
    FcCharSet* charset = nullptr;
    if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) continue;
    if (FcPatternGetBool(p, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
    Candidate c;
    c.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(p, FC_INDEX, 0, &c.index);
    double fcWeight = FC_WEIGHT_REGULAR;
    // Weight may be stored as a double or an integer; both are read and converted back to the
    // OpenType scale.
    if (FcPatternGetDouble(p, FC_WEIGHT, 0, &fcWeight) != FcResultMatch) {
      int w = FC_WEIGHT_REGULAR;
      if (FcPatternGetInteger(p, FC_WEIGHT, 0, &w) == FcResultMatch) fcWeight = w;
    }
    c.weight = int(FcWeightToOpenTypeDouble(fcWeight));
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(p, FC_SLANT, 0, &slant);
    c.italic = slant != FC_SLANT_ROMAN;
    // Copied because the original belongs to the font set destroyed below.
    c.charset.reset(FcCharSetCopy(charset));
    out.push_back(std::move(c));
  }
  FcFontSetDestroy(set);
  return out;
}

}  // namespace

struct FontEngine::Impl {
  FaceStore faces;
  FcConfig* config = nullptr;
  // Keyed by every FontSpec field, so equal specs share one font.
  std::map<std::tuple<std::string, int, int, bool, bool, bool>, std::unique_ptr<Font>> fonts;

  Impl() : config(FcInitLoadConfigAndFonts()) {
    if (!config) throw std::runtime_error("fontconfig could not load its configuration");
    // The error code keeps is_directory from throwing; the folder is added only when it exists.
    std::error_code ignored;
    if (std::filesystem::is_directory(kExtraFontFolder, ignored)) {
      FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(kExtraFontFolder));
    }
  }
  ~Impl() {
    // Fonts refer to the faces, so they go first; faces is destroyed after this body.
    fonts.clear();
    FcConfigDestroy(config);
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
};

FontEngine::FontEngine() : impl_(std::make_unique<Impl>()) {}

FontEngine::~FontEngine() = default;

// The returned reference stays valid while the engine lives, since fonts are never erased. A
// failing construction throws and caches nothing.
const Font& FontEngine::font(const FontSpec& spec) {
  auto key = std::make_tuple(spec.face, spec.height, spec.weight, spec.italic, spec.underline, spec.strikeOut);
  auto it = impl_->fonts.find(key);
  if (it != impl_->fonts.end()) return *it->second;
  FontSpec effective = spec;
  for (const FaceAlias& alias : kFaceAliases) {
    // Aliases raise only the effective weight; the font still reports the spec it was asked for.
    if (lowercase(spec.face) == alias.name) effective.weight = std::max(effective.weight, alias.minimumWeight);
  }
  auto font = std::make_unique<ResolvedFont>(impl_->faces, spec, effective, candidates(impl_->config, effective));
  return *impl_->fonts.emplace(key, std::move(font)).first->second;
}

}  // namespace dz::gfx
