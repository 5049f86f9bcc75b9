// The generic drop target's accept and effect rules and the order in which a
// drop takes the offered formats; the drop source's feedback.
#include "editor/control/DragDrop.h"

namespace kest {

// The allowed effects are tested as bits. Without Ctrl, allowed 3 (copy and move) gives 3 & 2 = 2,
// a move; allowed 1 gives 0, so a copy.
TDropEffect TRichEditorDropTarget::EffectFor(TShiftState keys, TDropEffect allowed) noexcept {
  if (keys.Contains(TShiftStateItem::ssCtrl)) return deCopy;
  return (allowed & deMove) != 0 ? deMove : deCopy;
}

TDropFormats TRichEditorDropTarget::DropFormatsOf(TTransferFormats formats) noexcept {
  TDropFormats out;
  out.Set(TDropFormat::dfText, formats.Contains(TTransferFormat::tfText));
  out.Set(TDropFormat::dfFile, formats.Contains(TTransferFormat::tfFiles));
  out.Set(TDropFormat::dfRTF, formats.Contains(TTransferFormat::tfRTF));
  out.Set(TDropFormat::dfURL, formats.Contains(TTransferFormat::tfURL));
  out.Set(TDropFormat::dfRTE, formats.Contains(TTransferFormat::tfNative));
  out.Set(TDropFormat::dfBMP, formats.Contains(TTransferFormat::tfImage));
  return out;
}

// The order here must stay in step with the chain in Drop, or the window would read a format that
// Drop then passes over. With text, RTF and a link offered, the result is link and text, and the
// RTF is never read.
TTransferFormats TRichEditorDropTarget::FormatsToRead(TTransferFormats offered) noexcept {
  using F = TTransferFormat;
  for (const F format : {F::tfNative, F::tfFiles, F::tfImage}) {
    if (offered.Contains(format)) return {format};
  }
  // The intersection keeps the text only when the drag carries it; Drop prefers that text to the
  // bare link.
  if (offered.Contains(F::tfURL)) return offered * TTransferFormats{F::tfURL, F::tfText};
  if (offered.Contains(F::tfText)) return {F::tfText};
  if (offered.Contains(F::tfRTF)) return {F::tfRTF};
  return {};
}

// FDropFormats and FOk are kept for the rest of the drag, because DragOver is not given the
// formats again and both it and Drop rely on this decision.
void TRichEditorDropTarget::DragEnter(TTransferFormats offered, TShiftState keys, TPoint, TDropEffect& effect) {
  FDropFormats = DropFormatsOf(offered);
  const auto has = [this](TDropFormat format) { return FDropFormats.Contains(format); };
  FOk = CanDrop() && ((has(TDropFormat::dfText) && AcceptText) || (has(TDropFormat::dfFile) && AcceptFiles) ||
                      (has(TDropFormat::dfRTF) && AcceptText) || (has(TDropFormat::dfURL) && AcceptURLs) ||
                      has(TDropFormat::dfRTE) || has(TDropFormat::dfBMP));
  effect = FOk ? EffectFor(keys, effect) : deNone;
  DragMouseEnter();
}

void TRichEditorDropTarget::DragOver(TShiftState keys, TPoint pt, TDropEffect& effect) {
  effect = FOk ? EffectFor(keys, effect) : deNone;
  // The hook can only veto. It also runs for a refused drag, with allow false, and setting allow
  // to true there changes nothing because effect is already deNone.
  bool allow = effect != deNone;
  DragMouseMove(pt, allow, FDropFormats);
  if (!allow) effect = deNone;
}

void TRichEditorDropTarget::DragLeave() { DragMouseLeave(); }

void TRichEditorDropTarget::Drop(const TTransferData& data, TShiftState keys, TPoint pt, TDropEffect& effect) {
  // CanDrop is asked again because its answer may have changed since the drag entered.
  if (!FOk || !CanDrop()) {
    effect = deNone;
    return;
  }
  effect = EffectFor(keys, effect);
  if (data.Native) {
    DropStream(pt, *data.Native, effect);
  } else if (data.Files) {
    DropFiles(pt, *data.Files, effect);
  } else if (data.Image || FDropFormats.Contains(TDropFormat::dfBMP)) {
    // A picture that cannot be had is not dropped, and nothing else is tried.
    if (data.Image && !data.Image->Empty()) DropBMP(pt, *data.Image, effect);
  } else if (data.URL) {
    // The link as text when the drag carries it so, else the link itself.
    DropURL(pt, data.Text && !data.Text->empty() ? *data.Text : *data.URL, effect);
  } else if (data.Text) {
    DropText(pt, *data.Text, effect);
  } else if (data.RTF) {
    // Reached only without text, so a drag carrying both text and RTF is inserted as plain text.
    DropRTF(pt, *data.RTF, effect);
  }
}

void TRichEditorDropSource::GiveFeedback(TDropEffect effect) {
  // Stored before the hook runs, so an override of CurrentEffect that asks NoAccept gets the new
  // answer.
  FNoAccept = effect == deNone;
  CurrentEffect(effect);
}

}  // namespace kest
