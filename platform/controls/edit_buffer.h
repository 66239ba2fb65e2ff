#pragma once
// The text of a single-line edit with its caret and selection, in code points. The selection
// runs between the anchor and the caret (either may come first).
#include <string>
#include <string_view>

namespace dz::controls {

class EditBuffer {
 public:
  const std::u32string& text() const { return text_; }
  int length() const { return int(text_.size()); }
  int caret() const { return caret_; }
  int anchor() const { return anchor_; }
  int selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  int selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool hasSelection() const { return caret_ != anchor_; }

  // Replaces the text; the caret goes to the start. False when the text was the same.
  bool setText(std::u32string text);
  // Positions are clamped to the text; -1 stands for the end.
  void select(int anchor, int caret);
  // Moves the caret; with `extend` the anchor stays, else it follows.
  void moveCaret(int to, bool extend);
  void selectAll() { select(0, length()); }
  // The word (run of non-spaces) or run of spaces around a position.
  void selectWordAt(int position);

  // Edits return whether the text changed.
  // Replaces the selection with `insert`, cut to what fits under `limit` characters (0: no
  // limit); `truncated` reports a cut.
  bool replaceSelection(std::u32string_view insert, int limit, bool* truncated = nullptr);
  // Deletes the selection, else the character before (after) the caret.
  bool deleteBackward();
  bool deleteForward();

 private:
  int clamp(int position) const;

  std::u32string text_;
  int caret_ = 0;
  int anchor_ = 0;
};

}  // namespace dz::controls
