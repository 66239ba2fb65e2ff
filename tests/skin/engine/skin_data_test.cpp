// The skin component's published properties: defaults, the stored order, ignored writes, the
// skin stream round trip, and what reading the layout turns on and off.
#include <gtest/gtest.h>

#include "framework/rtti.h"
#include "tests/skin/engine/skin_fixture.h"

namespace dz::skin::testing {
namespace {

TEST(SkinDataProperties, DefaultsInTheirStoredOrder) {
  // The component is made with no owner, so no form is skinned and only the stored defaults are
  // seen.
  fw::TOwned<TSkinData> data = fw::MakeOwned<TSkinData>(nullptr);
  std::vector<std::string> names;
  // Properties() comes back in stored order, so the comparison below checks the order as well as
  // the names. Adding or moving a published property fails this test.
  for (const fw::PropertyInfo* p : TSkinData::StaticClass().Properties()) names.push_back(p->Name());
  const std::vector<std::string> order{"Name", "Tag", "Active", "DisableTag", "SkinControls", "Options", "Skin3rd",
                                       "SkinFile", "SkinStore", "SkinFormtype", "Version", "MenuUpdate", "MenuMerge",
                                       "OnFormSkin", "OnSkinChanged", "OnSkinControl", "OnBeforeSkinForm",
                                       "OnAfterSkinForm", "SkinStream"};
  EXPECT_EQ(names, order);
  EXPECT_EQ(fw::GetPropValue(*data, "Active"), "False");
  EXPECT_EQ(fw::GetPropValue(*data, "DisableTag"), "99");
  // The control set is compared by its raw bits, which pins every member's default in one check.
  EXPECT_EQ(data->SkinControls().Bits(), 0x1FFFFBu);
  EXPECT_EQ(fw::GetPropValue(*data, "Options"), "[xoPreview,xoToolbarBK]");
  // Only the count and the first entry of the long default Skin3rd list are pinned.
  EXPECT_EQ(data->Skin3rd().Count(), 118);
  EXPECT_EQ(data->Skin3rd()[0], "TCategoryButtons=scrollbar");
  EXPECT_EQ(fw::GetPropValue(*data, "SkinStore"), "(none)");
  EXPECT_EQ(fw::GetPropValue(*data, "SkinFormtype"), "sfMainform");
  EXPECT_EQ(fw::GetPropValue(*data, "Version"), "1.0.0.0");
  EXPECT_EQ(fw::GetPropValue(*data, "MenuUpdate"), "True");
  EXPECT_EQ(fw::GetPropValue(*data, "MenuMerge"), "False");
  // Version and SkinStore ignore writes.
  fw::SetPropValue(*data, "Version", "2.0");
  fw::SetPropValue(*data, "SkinStore", "(Good)");
  EXPECT_EQ(fw::GetPropValue(*data, "Version"), "1.0.0.0");
  EXPECT_EQ(fw::GetPropValue(*data, "SkinStore"), "(none)");
  // With no skin stream nothing is loaded, so the component is not ready even though its defaults
  // are set.
  EXPECT_FALSE(data->SkinReady());
}

TEST(SkinDataProperties, SkinStreamRoundTripsCountAndFile) {
  fw::TOwned<TSkinData> data = fw::MakeOwned<TSkinData>(nullptr);
  // An empty stream is a 32-bit count of zero followed by no file bytes.
  EXPECT_EQ(data->SkinStreamBytes(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
  const std::span<const std::uint8_t> file = embeddedSkinFile();
  // The count prefix is the file size, low byte first. For example, a size of 0x012345 is written
  // as 45 23 01 00.
  std::vector<std::uint8_t> stream{std::uint8_t(file.size()), std::uint8_t(file.size() >> 8),
                                   std::uint8_t(file.size() >> 16), std::uint8_t(file.size() >> 24)};
  stream.insert(stream.end(), file.begin(), file.end());
  data->SetSkinStreamBytes(stream);
  // Setting the bytes loads the file at once, so readiness and the skin elements are there without
  // any form.
  EXPECT_TRUE(data->SkinReady());
  // Reading the stream back gives exactly the bytes that were set, count prefix included.
  EXPECT_EQ(data->SkinStreamBytes(), stream);
  EXPECT_EQ(data->Elements().background(), gfx::makeColorRef(224, 224, 224));
}

TEST_F(SkinTest, ReadingTheLayoutDropsTheMenuItemsOrTheSystemMenu) {
  // MakeSkinned streams in a layout with Active = True and our skin, so reading the layout loads
  // the skin.
  fw::testing::TTestForm& form = MakeSkinned();
  const TSkinData& data = SkinOf(form);
  EXPECT_TRUE(data.Active());
  EXPECT_TRUE(data.SkinReady());
  EXPECT_FALSE(data.SkinControls().Contains(TSkinControlType::xcMenuItem));
  EXPECT_TRUE(data.SkinControls().Contains(TSkinControlType::xcSystemMenu));
  // The first component read becomes the manager's default data, enables the manager and counts
  // one start.
  EXPECT_EQ(Manager().DefaultData(), &data);
  EXPECT_TRUE(Manager().Enabled());
  EXPECT_EQ(Manager().StartCounter(), 1);
}

TEST_F(SkinTest, SettingActiveToItsValueRequestsNothing) {
  fw::testing::TTestForm& form = MakeSkinned();
  TSkinData& data = SkinOf(form);
  // Active is already true, so this write queues no action.
  data.SetActive(true);
  EXPECT_EQ(Manager().PendingAction(), SkinAction::None);
  // Turning Active off queues UnskinAll instead of unskinning at once. Only the pending action is
  // checked.
  data.SetActive(false);
  EXPECT_EQ(Manager().PendingAction(), SkinAction::UnskinAll);
}

}  // namespace
}  // namespace dz::skin::testing
