/*
 * Copies the elements around a selection into a private scratch editor and writes the native, RTF
 * and HTML bytes from there on request. The constructor takes the settings first, then the
 * elements, then sets selection and caret on the copies by index. Render fills FRendered one
 * format at a time and returns just what was asked for, so a repeated request reuses the bytes.
 */
#include "editor/control/SelectionSnapshot.h"

#include "editor/control/KestRichEditor.h"

namespace kest {

namespace {

// The document settings the writers read.
void TakeDocumentSettings(TKestRichEditor& scratch, const TKestRichEditor& source) {
  scratch.Assign(source);  // colours, page size, tab size, bullet spacing
  scratch.Font = source.Font;
  scratch.Color = source.Color;
  scratch.RTFAnsiEncoding = source.RTFAnsiEncoding;
  scratch.URLUnderline = source.URLUnderline;
  scratch.SpaceAsNbsp = source.SpaceAsNbsp;
  scratch.HTMLImages = source.HTMLImages;
  scratch.DPIratio = source.DPIratio;
  scratch.Author = source.Author;
  scratch.Comments = source.Comments;
  scratch.Tags = source.Tags;
  scratch.LastModifiedBy = source.LastModifiedBy;
  scratch.Producer = source.Producer;
  scratch.TabPositions().Assign(source.TabPositions());
}

}  // namespace

TSelectionSnapshot::TSelectionSnapshot(const TKestRichEditor& source) : FScratch(std::make_unique<TKestRichEditor>()) {
  TKestRichEditor& scratch = *FScratch;
  TakeDocumentSettings(scratch, source);
  const auto [from, to] = source.UndoRangeAroundSelection();
  TElementList& content = scratch.Context().Content;
  // An inverted range must not reach the cast: a negative count would turn into a huge size_t.
  content.reserve(static_cast<size_t>(std::max(0, to - from)));
  // Element i of the source lands at scratch index i - from, which copyOf below relies on.
  for (int i = from; i < to; ++i) content.push_back(source.ElementAt(i)->Copy());
  // The same ends on the copies.
  const auto copyOf = [&](const TREElement* element) {
    // With from 40 and to 43, source element 41 maps to scratch element 1; an element at 43 or
    // beyond, or before 40, maps to null.
    const int index = source.IndexOfElement(element);
    return index >= from && index < to ? scratch.ElementAt(index - from) : nullptr;
  };
  const TSelection& selection = source.Selection();
  scratch.Selection().SetFrom(copyOf(selection.FromElement()), selection.FromChar());
  scratch.Selection().SetTo(copyOf(selection.ToElement()), selection.ToChar());
  scratch.Caret().MoveTo(copyOf(source.Caret().Element), source.Caret().CharIndex());
}

TSelectionSnapshot::~TSelectionSnapshot() = default;

TTransferFormats TSelectionSnapshot::Formats() const {
  return {TTransferFormat::tfNative, TTransferFormat::tfRTF, TTransferFormat::tfHTML};
}

TTransferData TSelectionSnapshot::Render(TTransferFormats formats) {
  if (formats.Contains(TTransferFormat::tfNative) && !FRendered.Native)
    FRendered.Native = SelectionNativeBytes(*FScratch);
  if (formats.Contains(TTransferFormat::tfRTF) && !FRendered.RTF) FRendered.RTF = SelectionRTFBytes(*FScratch);
  if (formats.Contains(TTransferFormat::tfHTML) && !FRendered.HTML) FRendered.HTML = SelectionHTMLBytes(*FScratch);
  return FRendered.Only(formats);
}

}  // namespace kest
