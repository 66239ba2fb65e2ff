#pragma once
// TStrings: a list of text lines with a change notification, as combo box items, list item
// sub-items and other string-list properties hold them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/object.h"

namespace dz::fw {

class TStrings : public TPersistent {
  DZ_CLASS(TStrings)

 public:
  TStrings() = default;

  int Count() const { return int(fLines.size()); }
  // EListError for an index outside 0..Count-1.
  const std::string& Strings(int index) const;
  const std::string& operator[](int index) const { return Strings(index); }
  void SetStrings(int index, std::string_view text);
  const std::vector<std::string>& Lines() const { return fLines; }
  void SetLines(std::vector<std::string> lines);

  int Add(std::string_view text);
  // index may be Count (appends).
  void Insert(int index, std::string_view text);
  void Delete(int index);
  void Clear();
  // The first line equal to `text`, or -1.
  int IndexOf(std::string_view text) const;

  // Every line followed by CR LF.
  std::string Text() const;
  // Splits at CR LF, a lone CR or a lone LF; a final line break adds no empty line.
  void SetText(std::string_view text);

  // Changes between the calls notify once, at the end.
  void BeginUpdate() { ++fUpdateCount; }
  void EndUpdate();

  // Called after every change (or once after an update).
  std::function<void()> OnChange;

 private:
  void CheckIndex(int index, int count) const;
  void Changed();

  std::vector<std::string> fLines;
  int fUpdateCount = 0;
  bool fChangedInUpdate = false;
};

}  // namespace dz::fw
