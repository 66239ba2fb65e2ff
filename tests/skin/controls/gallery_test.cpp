// A picture of every skinned control family beside its unskinned look, written to
// <build>/skin-controls-gallery.png for people to look at.
#include "platform/gfx/png.h"
#include "tests/skin/controls/skin_fixture.h"

namespace dz::skin::testing {
namespace {

// Three buttons show the normal, default and disabled states. One group box has a caption and one
// does not. The list's two columns, 400 pixels together, exceed its 300-pixel width.
constexpr const char* kGallery = R"(object Form1: TTestForm
  Left = 0
  Top = 0
  ClientWidth = 560
  ClientHeight = 330
  object pnl1: TPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 330
    object btn1: TButton
      Left = 8
      Top = 8
      Width = 80
      Height = 28
      Caption = '买'
    end
    object btn2: TButton
      Left = 96
      Top = 8
      Width = 80
      Height = 28
      Caption = '卖'
      Default = True
    end
    object btn3: TButton
      Left = 184
      Top = 8
      Width = 80
      Height = 28
      Caption = '行权'
      Enabled = False
    end
    object grp1: TGroupBox
      Left = 8
      Top = 44
      Width = 256
      Height = 80
      Caption = '账户'
      object lbl1: TLabel
        Left = 10
        Top = 30
        Caption = '100000'
      end
    end
    object grp2: TGroupBox
      Left = 272
      Top = 44
      Width = 120
      Height = 80
    end
    object edt1: TEdit
      Left = 8
      Top = 132
      Width = 120
      Height = 27
      Text = '2600'
    end
    object ud1: TUpDown
      Left = 130
      Top = 132
      Width = 17
      Height = 27
    end
    object cbb1: TComboBox
      Left = 160
      Top = 132
      Width = 150
      Height = 27
      Items = ('豆粕m1809' 'm1809-C-2600')
      ItemIndex = 0
    end
    object trckbr1: TTrackBar
      Left = 320
      Top = 132
      Width = 185
      Height = 44
      Min = 1
      Max = 20
      Position = 3
    end
    object lv1: TListView
      Left = 8
      Top = 184
      Width = 300
      Height = 110
      Columns = <
        item
          Caption = 'name'
          Width = 200
        end
        item
          Caption = 'price'
          Width = 200
        end>
      Items = <
        item
          Caption = 'a'
          SubItems = ('1')
        end
        item
          Caption = 'b'
          SubItems = ('2')
        end
        item
          Caption = 'c'
          SubItems = ('3')
        end
        item
          Caption = 'd'
          SubItems = ('4')
        end
        item
          Caption = 'e'
          SubItems = ('5')
        end
        item
          Caption = 'f'
          SubItems = ('6')
        end
        item
          Caption = 'g'
          SubItems = ('7')
        end>
    end
    object stat1: TStatusBar
      Left = 0
      Top = 311
      Width = 560
      Height = 19
      SimplePanel = True
      SimpleText = 'day 3'
    end
  end
end
)";

TEST_F(SkinControlsTest, GalleryOfSkinnedControls) {
  TTestForm& form = Make(kGallery);
  // Captured before skinning, for comparison.
  const gfx::Bitmap unskinned = Picture(form.Handle());
  Skin(form);
  const gfx::Bitmap skinned = Picture(form.Handle());
  EXPECT_NE(skinned, unskinned);
  // Places the two pictures side by side with an 8-pixel white gap. A picture w wide gives a
  // result 2w+8 wide, with the skinned copy starting at x=w+8; for w=560 that is 1128 and 568.
  gfx::Bitmap both(unskinned.width() * 2 + 8, unskinned.height(), gfx::makePixel(255, 255, 255));
  for (int y = 0; y < unskinned.height(); ++y) {
    for (int x = 0; x < unskinned.width(); ++x) {
      both.setPixel(x, y, unskinned.pixel(x, y));
      both.setPixel(unskinned.width() + 8 + x, y, skinned.pixel(x, y));
    }
  }
  gfx::writePngFile(both, DEDOZO_BINARY_DIR "/skin-controls-gallery.png");
  // The spinner, the combo box and the list's bars three times as large.
  const gfx::Rect part{0, 120, 330, 300};
  gfx::Bitmap zoom(part.width() * 3, part.height() * 3);
  for (int y = 0; y < zoom.height(); ++y) {
    // Integer division turns each source pixel into a 3x3 block. For example, zoom pixel (5,7)
    // reads source pixel (1,122).
    for (int x = 0; x < zoom.width(); ++x) zoom.setPixel(x, y, skinned.pixel(part.left + x / 3, part.top + y / 3));
  }
  gfx::writePngFile(zoom, DEDOZO_BINARY_DIR "/skin-controls-gallery-zoom.png");
}

}  // namespace
}  // namespace dz::skin::testing
