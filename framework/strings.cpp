/*
 * Keeps an ordered list of text lines and reports changes through OnChange. Every change passes
 * through Changed, which calls OnChange at once or, between BeginUpdate and EndUpdate, marks the
 * list so one call follows the outermost EndUpdate. Index checks throw EListError, and Text and
 * SetText turn the list into one CR LF string and back.
 */
#include "framework/strings.h"

#include <algorithm>

#include "framework/class_builder.h"
#include "framework/errors.h"

namespace dz::fw {

const TClassInfo& TStrings::StaticClass() {
  static const TClassInfo info = ClassBuilder<TStrings>("TStrings", TPersistent::StaticClass()).Build();
  return info;
}

// count is the exclusive upper bound. Insert passes Count+1 so that appending at index Count is
// allowed.
void TStrings::CheckIndex(int index, int count) const {
  if (index < 0 || index >= count) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
}

const std::string& TStrings::Strings(int index) const {
  CheckIndex(index, Count());
  return fLines[std::size_t(index)];
}

void TStrings::SetStrings(int index, std::string_view text) {
  CheckIndex(index, Count());
  fLines[std::size_t(index)] = std::string(text);
  Changed();
}

void TStrings::SetLines(std::vector<std::string> lines) {
  fLines = std::move(lines);
  Changed();
}

int TStrings::Add(std::string_view text) {
  fLines.emplace_back(text);
  Changed();
  return Count() - 1;
}

void TStrings::Insert(int index, std::string_view text) {
  CheckIndex(index, Count() + 1);
  fLines.insert(fLines.begin() + index, std::string(text));
  Changed();
}

void TStrings::Delete(int index) {
  CheckIndex(index, Count());
  fLines.erase(fLines.begin() + index);
  Changed();
}

void TStrings::Clear() {
  // Clearing an empty list calls no OnChange.
  if (fLines.empty()) return;
  fLines.clear();
  Changed();
}

int TStrings::IndexOf(std::string_view text) const {
  const auto it = std::find(fLines.begin(), fLines.end(), text);
  return it == fLines.end() ? -1 : int(it - fLines.begin());
}

// Lines "a" and "b" give "a\r\nb\r\n". An empty list gives an empty string.
std::string TStrings::Text() const {
  std::string out;
  for (const std::string& line : fLines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

// "a\r\nb\rc\n" gives "a", "b" and "c". "\n\n" gives two empty lines, and empty text clears the
// list. Either way, SetLines notifies once for the whole replacement.
void TStrings::SetText(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    // A CR followed by LF is skipped as one break, so CR LF does not add an empty line.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  SetLines(std::move(lines));
}

void TStrings::EndUpdate() {
  // Calls without a matching BeginUpdate are ignored. Nested pairs fire only at the outermost end,
  // and only if something changed.
  if (fUpdateCount > 0 && --fUpdateCount == 0 && fChangedInUpdate) {
    fChangedInUpdate = false;
    if (OnChange) OnChange();
  }
}

void TStrings::Changed() {
  if (fUpdateCount > 0) {
    fChangedInUpdate = true;
  } else if (OnChange) {
    OnChange();
  }
}

}  // namespace dz::fw
