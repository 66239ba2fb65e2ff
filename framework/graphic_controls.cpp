/*
 * Registers the published properties of the windowless label, image and splitter controls and
 * implements their drawing and behaviour. Each setter ignores an unchanged value, then repaints
 * through Invalidate or, for AutoSize, re-measures through AdjustBounds. The label also
 * re-measures after reparenting, after loading and after its text or font messages. The splitter
 * works as a left-button drag: MouseDown records the press point in parent coordinates and the
 * neighbour's size, each MouseMove resizes the neighbour from that starting size, and MouseUp ends
 * the drag and fires OnMoved.
 */
#include "framework/graphic_controls.h"

#include "framework/application.h"
#include "framework/class_builder.h"
#include "framework/win_control.h"

namespace dz::fw {

namespace {

// Shared by the label, image and splitter registrations, so all three publish the same common
// properties.
const std::initializer_list<std::string_view> kGraphicPublished = {
    "Align", "Visible", "Enabled", "ShowHint", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseUp", "OnMouseMove"};

}  // namespace

const TClassInfo& TCustomLabel::StaticClass() {
  // Built once, on the first call. The defaults given here (taLeftJustify, AutoSize true,
  // Transparent false) are the field initialisers in the header.
  static const TClassInfo info =
      ClassBuilder<TCustomLabel>("TCustomLabel", TGraphicControl::StaticClass())
          .Publish(kGraphicPublished)
          .Publish({"Caption", "Color", "ParentColor", "Font", "ParentFont"})
          .Enum<TAlignment>("Alignment", kAlignmentInfo, &TCustomLabel::Alignment, &TCustomLabel::SetAlignment,
                            TAlignment::taLeftJustify)
          .Boolean("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize, true)
          .Boolean("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent, false)
          .Build();
  return info;
}

const TClassInfo& TLabel::StaticClass() {
  static const TClassInfo info = ClassBuilder<TLabel>("TLabel", TCustomLabel::StaticClass()).Creatable().Build();
  return info;
}

const TClassInfo& TImage::StaticClass() {
  static const TClassInfo info = ClassBuilder<TImage>("TImage", TGraphicControl::StaticClass())
                                     .Creatable()
                                     .Publish(kGraphicPublished)
                                     .Object("Picture", &TImage::Picture)
                                     .Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch, false)
                                     .Boolean("Center", &TImage::Center, &TImage::SetCenter, false)
                                     .Build();
  return info;
}

const TClassInfo& TSplitter::StaticClass() {
  // Align is registered with default alLeft, which the constructor sets. MinSize is registered
  // with default 30, the field's initial value.
  static const TClassInfo info = ClassBuilder<TSplitter>("TSplitter", TGraphicControl::StaticClass())
                                     .Creatable()
                                     .Publish(kGraphicPublished)
                                     .Publish({"Color", "ParentColor"})
                                     .Enum<TAlign>("Align", kAlignInfo, &TSplitter::Align, &TSplitter::SetAlign,
                                                   TAlign::alLeft)
                                     .Integer("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize, 30, props::kExtentRange)
                                     .Event("OnMoved", &TSplitter::OnMoved)
                                     .Build();
  return info;
}

// ---- TCustomLabel

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  // With AutoSize on, AdjustBounds later replaces this 65 by 17 with the measured caption size,
  // once loading is over.
  SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment value) {
  if (value == fAlignment) return;
  fAlignment = value;
  Invalidate();
}

void TCustomLabel::SetAutoSize(bool value) {
  if (value == fAutoSize) return;
  fAutoSize = value;
  // Turning AutoSize off keeps the current bounds, because AdjustBounds returns at once.
  AdjustBounds();
}

void TCustomLabel::SetTransparent(bool value) {
  if (value == fTransparent) return;
  fTransparent = value;
  Invalidate();
}

void TCustomLabel::SetParent(TWinControl* parent) {
  TGraphicControl::SetParent(parent);
  // Re-measures as soon as the label has a parent.
  AdjustBounds();
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  // While loading, AdjustBounds returns early, so this single measurement happens after caption,
  // font and AutoSize have all been read.
  AdjustBounds();
}

void TCustomLabel::WndProc(TMessage& m) {
  TGraphicControl::WndProc(m);
  // The base handler runs first, so the new text or font is in place before measuring.
  if (m.Msg == CM_TEXTCHANGED || m.Msg == CM_FONTCHANGED) AdjustBounds();
}

void TCustomLabel::AdjustBounds() {
  if (!fAutoSize || IsLoading()) return;
  const TApplication* app = Application();
  // Without an application there is no font engine to measure with, so the bounds stay as they
  // are.
  if (app == nullptr) return;
  const gfx::Size size = MeasureText(app->Windows().fonts(), Font(), Caption());
  int left = Left();
  // The right edge stays put. For example, Left 100, Width 65 and a measured width of 40 give left
  // = 100 + 65 - 40 = 125, keeping the right edge at 165.
  if (fAlignment == TAlignment::taRightJustify) left += Width() - size.width;
  SetBounds(left, Top(), size.width, size.height);
}

void TCustomLabel::Paint() {
  TCanvas& canvas = Canvas();
  Rect r = ClientRect();
  if (!fTransparent) canvas.FillRect(r);
  // Clearing the brush style makes WithFont draw the text with a transparent background, so the
  // fill above shows through.
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  unsigned format = gfx::TextFormat::NoPrefix;
  // taLeftJustify needs no flag.
  if (fAlignment == TAlignment::taCenter) format |= gfx::TextFormat::Center;
  if (fAlignment == TAlignment::taRightJustify) format |= gfx::TextFormat::Right;
  // This changes the canvas font's own colour, not a copy of it.
  if (!Enabled()) canvas.Font().SetColor(clGrayText);
  canvas.DrawText(Caption(), r, format);
}

// ---- TImage

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
  // Any change to the picture repaints the image. The lambda captures this, which is sound because
  // fPicture is a member of the image.
  fPicture.OnChange = [this] { Invalidate(); };
  SetBounds(0, 0, 105, 105);
}

void TImage::SetStretch(bool value) {
  if (value == fStretch) return;
  fStretch = value;
  Invalidate();
}

void TImage::SetCenter(bool value) {
  if (value == fCenter) return;
  fCenter = value;
  Invalidate();
}

void TImage::Paint() {
  // An empty picture paints nothing at all, not even the background.
  if (fPicture.Empty()) return;
  const Rect client = ClientRect();
  if (fStretch) {
    Canvas().StretchDraw(client, fPicture.Bitmap());
    return;
  }
  int x = 0;
  int y = 0;
  if (fCenter) {
    // Example: a client 105 wide and a picture 40 wide give x = 65 / 2 = 32. A picture larger than
    // the client gives a negative offset, so its middle shows.
    x = (client.width() - fPicture.Width()) / 2;
    y = (client.height() - fPicture.Height()) / 2;
  }
  Canvas().Draw(x, y, fPicture.Bitmap());
}

// ---- TSplitter

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
  SetAlign(TAlign::alLeft);
  // 3 by 100 makes a thin vertical bar, which suits the alLeft set just above.
  SetBounds(0, 0, 3, 100);
}

TCursor TSplitter::ShownCursor() const {
  const TCursor own = Cursor();
  // Only crDefault and the two split cursors are replaced. So an explicit crHSplit on a
  // top-aligned splitter still shows as crVSplit.
  if (own != TCursor::crDefault && own != TCursor::crHSplit && own != TCursor::crVSplit) return own;
  return Horizontal() ? TCursor::crHSplit : TCursor::crVSplit;
}

// Values below 1 are raised to 1; for example, 0 becomes 1. Nothing is repainted, since MinSize
// only limits drags.
void TSplitter::SetMinSize(int value) { fMinSize = std::max(value, 1); }

void TSplitter::Paint() { Canvas().FillRect(ClientRect()); }

TControl* TSplitter::FindNeighbour() const {
  if (Parent() == nullptr) return nullptr;
  Point p{Left(), Top()};
  switch (Align()) {
    // The probe point lies one pixel outside the aligned side, on the splitter's top or left row:
    // at Left - 1 for alLeft, and at Left + Width for alRight.
    case TAlign::alLeft: --p.x; break;
    case TAlign::alRight: p.x += Width(); break;
    case TAlign::alTop: --p.y; break;
    case TAlign::alBottom: p.y += Height(); break;
    // Client, none and any other alignment have no neighbour.
    default: return nullptr;
  }
  for (TControl* c : Parent()->ControlList()) {
    // Only visible siblings with the same alignment qualify. The first one in ControlList order
    // whose bounds contain the point wins.
    if (c == this || !c->Visible() || c->Align() != Align()) continue;
    if (c->BoundsRect().contains(p)) return c;
  }
  return nullptr;
}

int TSplitter::MaxNeighbourSize(const TControl& neighbour) const {
  // Parent is not null here, because callers only get this far after FindNeighbour succeeded, and
  // that needs a parent.
  Rect client = Parent()->ClientRect();
  Parent()->AdjustClientRect(client);
  int taken = 0;
  for (const TControl* c : Parent()->ControlList()) {
    // Only the neighbour is skipped, so the splitter's own width or height counts as taken.
    if (c == &neighbour || !c->Visible()) continue;
    const TAlign a = c->Align();
    if (Horizontal() && (a == TAlign::alLeft || a == TAlign::alRight)) taken += c->Width();
    if (!Horizontal() && (a == TAlign::alTop || a == TAlign::alBottom)) taken += c->Height();
  }
  // Example: a client 400 wide, the splitter 3 wide, another left panel 100 wide and MinSize 30
  // give 400 - 103 - 30 = 267.
  return (Horizontal() ? client.width() : client.height()) - taken - fMinSize;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft) return;
  const TControl* neighbour = FindNeighbour();
  if (neighbour == nullptr) return;
  fDragging = true;
  // Stored in parent coordinates. The splitter itself moves as the neighbour resizes, so
  // control-relative points would drift.
  fDownAt = Point{Left() + x, Top() + y};
  fDownSize = Horizontal() ? neighbour->Width() : neighbour->Height();
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!fDragging) return;
  // The neighbour is looked up again on every move. If none is found, the move is ignored, but the
  // drag stays active.
  TControl* neighbour = FindNeighbour();
  if (neighbour == nullptr) return;
  const Point at{Left() + x, Top() + y};
  int delta = Horizontal() ? at.x - fDownAt.x : at.y - fDownAt.y;
  // For right and bottom alignment the neighbour lies on the far side. Dragging 20 pixels right
  // therefore shrinks a right-aligned neighbour by 20.
  if (Align() == TAlign::alRight || Align() == TAlign::alBottom) delta = -delta;
  // std::max keeps clamp's upper bound at or above the lower one when space is short. Example:
  // start 150, delta 200, MinSize 30 and a maximum of 267 give 267.
  const int size = std::clamp(fDownSize + delta, fMinSize, std::max(fMinSize, MaxNeighbourSize(*neighbour)));
  if (Horizontal()) {
    neighbour->SetWidth(size);
  } else {
    neighbour->SetHeight(size);
  }
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  // Other buttons, or a release with no drag started, never fire OnMoved. A finished drag fires it
  // even if the size did not change.
  if (button != TMouseButton::mbLeft || !fDragging) return;
  fDragging = false;
  OnMoved(this);
}

}  // namespace dz::fw
