#pragma once
// TSkinScrollbar: a control's own scroll bars covered by two TWScrollbar overlays that follow
// them. TSkinListView adds the column header (TSkinHeader) and the fixed colour.
#include <memory>

#include "skin/controls/skin_header.h"
#include "skin/controls/skin_control.h"
#include "skin/controls/w_scrollbar.h"

namespace dz::skin {

class TSkinScrollbar : public TSkinControl {
 public:
  // The overlays, for tests and for whoever needs to know where they are.
  const TWScrollbar* overlay(int bar) const { return bar == controls::SB_VERT ? vertical_.get() : horizontal_.get(); }

 protected:
  void attached() override;
  void detaching() override;
  void afterMessage(fw::TMessage& m) override;

 private:
  void followBars();
  void paintCorner();

  std::unique_ptr<TWScrollbar> horizontal_, vertical_;
};

class TSkinListView : public TSkinScrollbar {
 protected:
  void attached() override;
  void detaching() override;

 private:
  TSkinHeader header_;
};

}  // namespace dz::skin
