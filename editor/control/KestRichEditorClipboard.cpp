// Copying to the clipboard: text with the native stream and RTF, a picture,
// HTML in its envelope, cutting, and whether the clipboard holds a paste.
#include "editor/formats/PlainText.h"
#include "editor/formats/html/HtmlEnvelope.h"
#include "editor/control/KestRichEditor.h"
#include "editor/control/SelectionSnapshot.h"
#include "editor/engine/ElementKinds.h"

namespace kest {

void TKestRichEditor::AttachClipboard(IClipboard* clipboard) { FClipboard.Attach(clipboard); }

IClipboard* TKestRichEditor::Clipboard() const noexcept { return FClipboard.System(); }

void TKestRichEditor::CopyToClipboard() { CopyTextAndFormats(SelectedText(*this)); }

void TKestRichEditor::CutToClipboard() {
  if (auto* picture = dynamic_cast<TPictureElement*>(FSelected)) {
    CopyPicture(picture->Picture);
    DeleteSelection();
    DeleteSelected();
  } else {
    CopyTextAndFormats(SelectedText(*this));
    DeleteSelection();
  }
}

void TKestRichEditor::CopyTextAndFormats(const std::u16string& text) {
  if (IsEmpty()) return;
  if (!FClipboard.Open()) return;
  TTransferData data;
  data.Text = text;
  // The native stream, RTF and HTML are written from a copy of the
  // selection when a receiver asks for them: a copy costs time in the
  // selection, and the document is not touched (no undo step, the modified
  // flag as it was).
  data.Deferred = std::make_shared<TSelectionSnapshot>(*this);
  FClipboard.Write(std::move(data), true);
  FClipboard.Close();
}

void TKestRichEditor::CopyFormattedSelectionToClipboard() {
  if (!FClipboard.Open()) return;
  TTransferData data;
  data.Native = SelectionNativeBytes(*this);
  FClipboard.Write(std::move(data), false);
  FClipboard.Close();
}

void TKestRichEditor::CopyRTFToClipboard() {
  TTransferData data;
  data.RTF = SelectionRTFBytes(*this);
  FClipboard.Write(std::move(data), true);
}

void TKestRichEditor::CopySelectionHTMLToClipboard() {
  TTransferData data;
  data.HTML = SelectionHTMLBytes(*this);
  FClipboard.Write(std::move(data), false);
}

void TKestRichEditor::CopyHTMLToClipboard() {
  TTransferData data;
  std::string html = DocumentHTMLBytes(*this);
  data.HTMLEnvelope = BuildHTMLEnvelope(html);
  // X11 programs exchange the HTML itself.
  data.HTML = std::move(html);
  FClipboard.Write(std::move(data), true);
}

void TKestRichEditor::CopyPicture(const TGDIPPicture& picture) {
  std::optional<TGDIPPicture> image = TransferablePicture(picture);
  if (!image) return;
  TTransferData data;
  data.Image = std::move(image);
  FClipboard.Write(std::move(data), true);
}

bool TKestRichEditor::ClipboardHasContent() {
  const TTransferFormats formats = FClipboard.Formats();
  return formats.Contains(TTransferFormat::tfText) || formats.Contains(TTransferFormat::tfImage) ||
         formats.Contains(TTransferFormat::tfNative);
}

}  // namespace kest
