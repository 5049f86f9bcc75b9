// Collects the elements an HTML read produces, in reading order: text runs
// (neighbours with equal attributes share one run), paragraph breaks, list
// markers, bullets and pictures.
#pragma once

#include <string>
#include <string_view>

#include "editor/engine/Context.h"
#include "editor/engine/Elements.h"

namespace kest {

// The character attributes text is read with.
struct THtmlFormat {
  TFont Font;
  TColor TextColor = clBlack;
  TColor Background = clNone;
  TTextBaseLine Baseline = tbRegular;
  std::u16string URL;

  bool operator==(const THtmlFormat&) const = default;
};

class THtmlBuilder {
 public:
  // Alignment and left indent of the elements added from now on.
  void SetParagraph(TAlignment alignment, int indent) noexcept {
    FAlignment = alignment;
    FIndent = indent;
  }
  [[nodiscard]] TAlignment Alignment() const noexcept { return FAlignment; }
  // An alignment a block sets before an item's first content
  // ("<li><p align=center>"): the item's paragraph takes it, and so does
  // its bullet, which starts the same line.
  void AlignItem(TAlignment alignment);
  void AddText(std::u16string_view text, const THtmlFormat& format);
  // A paragraph break with the attributes of the last element (without its
  // link), or of format when nothing was added yet.
  void AddBreak(const THtmlFormat& format);
  void AddListStart(const THtmlFormat& format);
  void AddBullet(TBulletType type, int index, const THtmlFormat& format);
  // A list end marker like the last element, with left indent 0.
  void AddListEnd(const THtmlFormat& format);
  TPictureElement* AddPicture(const TGDIPPicture& picture, int width, int height, const THtmlFormat& format);
  void AddGraphic(const std::u16string& id, int width, int height, const THtmlFormat& format);

  [[nodiscard]] const TREElement* Last() const noexcept { return FElements.empty() ? nullptr : FElements.back().get(); }
  [[nodiscard]] bool Empty() const noexcept { return FElements.empty(); }
  [[nodiscard]] TElementList Take() { return std::move(FElements); }

 private:
  void Style(TREElement& e, const THtmlFormat& format) const;
  static void InheritStyle(TREElement& e, const TREElement& last);

  TElementList FElements;
  TAlignment FAlignment = taLeftJustify;
  int FIndent = 0;
};

}  // namespace kest
