/*
 * Keeps the edit's text as code points with a caret and an anchor. Every change goes through
 * replaceSelection, which applies the length limit and leaves the caret, with no selection, just
 * after the inserted text.
 */
#include "platform/controls/edit_buffer.h"

#include <algorithm>

namespace dz::controls {

int EditBuffer::clamp(int position) const {
  // Any negative position means the end of the text, not just -1.
  if (position < 0) return length();
  return std::min(position, length());
}

bool EditBuffer::setText(std::u32string text) {
  const bool changed = text != text_;
  text_ = std::move(text);
  caret_ = anchor_ = 0;
  return changed;
}

void EditBuffer::select(int anchor, int caret) {
  anchor_ = clamp(anchor);
  caret_ = clamp(caret);
}

void EditBuffer::moveCaret(int to, bool extend) {
  // Unlike select, moveCaret clamps negative positions to 0.
  caret_ = std::clamp(to, 0, length());
  if (!extend) anchor_ = caret_;
}

void EditBuffer::selectWordAt(int position) {
  position = std::clamp(position, 0, length());
  if (text_.empty()) return select(0, 0);
  // At the end of the text, the word before the caret is chosen.
  const int at = position == length() ? position - 1 : position;
  const bool space = text_[std::size_t(at)] == U' ';
  auto same = [&](int i) { return (text_[std::size_t(i)] == U' ') == space; };
  int start = at, end = at + 1;
  while (start > 0 && same(start - 1)) --start;
  while (end < length() && same(end)) ++end;
  select(start, end);
}

bool EditBuffer::replaceSelection(std::u32string_view insert, int limit, bool* truncated) {
  const int start = selectionStart();
  const int removed = selectionEnd() - start;
  std::size_t room = insert.size();
  // For example, with limit 10, length 8 and 2 characters selected, room is 10 - (8 - 2) = 4.
  if (limit > 0) room = std::size_t(std::max(0, limit - (length() - removed)));
  const bool cut = room < insert.size();
  if (truncated) *truncated = cut;
  const std::u32string_view added = insert.substr(0, std::min(room, insert.size()));
  // When nothing is removed and nothing is added, the text and the caret stay as they were.
  if (removed == 0 && added.empty()) return false;
  text_.replace(std::size_t(start), std::size_t(removed), added);
  caret_ = anchor_ = start + int(added.size());
  return true;
}

bool EditBuffer::deleteBackward() {
  if (!hasSelection()) {
    if (caret_ == 0) return false;
    anchor_ = caret_ - 1;
  }
  // A deletion widens the selection by one character next to the caret, then replaces it with
  // nothing and no limit.
  return replaceSelection({}, 0);
}

bool EditBuffer::deleteForward() {
  if (!hasSelection()) {
    if (caret_ == length()) return false;
    anchor_ = caret_ + 1;
  }
  return replaceSelection({}, 0);
}

}  // namespace dz::controls
