#pragma once
// TUpDown: a spinner over the standard up-down control. Each click of an arrow moves Position by
// one within Min..Max (wrapping with Wrap) and raises OnClick with the direction: btNext for the
// up (right) arrow, btPrev for the down (left) one — also at the ends of the range, where the
// position stays.
#include "framework/win_control.h"

namespace dz::fw {

enum class TUDBtnType { btNext, btPrev };
enum class TUDOrientation { udHorizontal, udVertical };
extern const EnumInfo kUDOrientationInfo;
using TUDClickEvent = TEvent<TObject*, TUDBtnType>;

class TUpDown : public TWinControl {
  DZ_CLASS(TUpDown)

 public:
  explicit TUpDown(TComponent* owner);

  int Min() const { return fMin; }
  void SetMin(int value);
  int Max() const { return fMax; }
  void SetMax(int value);
  int Position() const;
  // Kept within Min..Max.
  void SetPosition(int value);
  TUDOrientation Orientation() const { return fOrientation; }
  void SetOrientation(TUDOrientation value);
  bool Wrap() const { return fWrap; }
  void SetWrap(bool value);
  bool ArrowKeys() const { return fArrowKeys; }
  void SetArrowKeys(bool value);

  TUDClickEvent OnClick;

  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void InitializeWindow() override;
  void DestroyWnd() override;

 private:
  void SendRange();

  int fMin = 0;
  int fMax = 100;
  int fPosition = 0;
  TUDOrientation fOrientation = TUDOrientation::udVertical;
  bool fWrap = false;
  bool fArrowKeys = true;
  int fLastDelta = 0;
};

}  // namespace dz::fw
