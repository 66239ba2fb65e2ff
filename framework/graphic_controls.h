#pragma once
// The windowless controls: TLabel (text, sized to it unless AutoSize is off), TImage (a picture,
// drawn at its size, centred or stretched to the control) and TSplitter (a bar between aligned
// controls; dragging it resizes the aligned neighbour on its side).
#include "framework/control.h"
#include "framework/picture.h"

namespace dz::fw {

class TCustomLabel : public TGraphicControl {
  DZ_CLASS(TCustomLabel)

 public:
  explicit TCustomLabel(TComponent* owner);

  TAlignment Alignment() const { return fAlignment; }
  void SetAlignment(TAlignment value);
  bool AutoSize() const { return fAutoSize; }
  void SetAutoSize(bool value);
  // Without Transparent the label fills its area with its colour first.
  bool Transparent() const { return fTransparent; }
  void SetTransparent(bool value);

  void SetParent(TWinControl* parent) override;
  void WndProc(TMessage& message) override;
  void Loaded() override;

 protected:
  void Paint() override;

 private:
  // With AutoSize: the size of the caption (the right edge stays for right-aligned labels).
  void AdjustBounds();

  TAlignment fAlignment = TAlignment::taLeftJustify;
  bool fAutoSize = true;
  bool fTransparent = false;
};

class TLabel : public TCustomLabel {
  DZ_CLASS(TLabel)

 public:
  using TCustomLabel::TCustomLabel;
};

class TImage : public TGraphicControl {
  DZ_CLASS(TImage)

 public:
  explicit TImage(TComponent* owner);

  TPicture& Picture() { return fPicture; }
  bool Stretch() const { return fStretch; }
  void SetStretch(bool value);
  bool Center() const { return fCenter; }
  void SetCenter(bool value);

 protected:
  void Paint() override;

 private:
  TPicture fPicture;
  bool fStretch = false;
  bool fCenter = false;
};

class TSplitter : public TGraphicControl {
  DZ_CLASS(TSplitter)

 public:
  explicit TSplitter(TComponent* owner);

  // The smallest size the neighbour, and the space left for the client-aligned controls, get.
  int MinSize() const { return fMinSize; }
  void SetMinSize(int value);

  // After a drag resized the neighbour.
  TNotifyEvent OnMoved;

  // The split arrows across the splitter's direction, unless another Cursor was set.
  TCursor ShownCursor() const override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  // The visible aligned sibling just beyond the splitter's aligned side, or null.
  TControl* FindNeighbour() const;
  bool Horizontal() const { return Align() == TAlign::alLeft || Align() == TAlign::alRight; }
  // The largest size the neighbour may take, leaving MinSize to the controls that fill the rest.
  int MaxNeighbourSize(const TControl& neighbour) const;

  int fMinSize = 30;
  bool fDragging = false;
  Point fDownAt;  // parent client coordinates
  int fDownSize = 0;
};

}  // namespace dz::fw
