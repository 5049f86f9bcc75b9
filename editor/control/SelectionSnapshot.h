// A copy of the selection kept apart from the document, from which a copy's
// rich formats are written only when a receiver asks for them.
#pragma once

#include <memory>

#include "editor/control/TransferData.h"

namespace kest {

class TKestRichEditor;

// Copying takes the elements the selection touches (its paragraphs, with
// their list markers) and the editor's document settings: time and memory
// in the selection, not in the document. The native stream, RTF and HTML
// are written from that copy on request, each once, exactly as a copy of
// the document would write them; later edits of the document do not reach
// the copy.
class TSelectionSnapshot final : public TDeferredTransfer {
 public:
  explicit TSelectionSnapshot(const TKestRichEditor& source);
  ~TSelectionSnapshot() override;
  TSelectionSnapshot(const TSelectionSnapshot&) = delete;
  TSelectionSnapshot& operator=(const TSelectionSnapshot&) = delete;

  [[nodiscard]] TTransferFormats Formats() const override;
  [[nodiscard]] TTransferData Render(TTransferFormats formats) override;

 private:
  // A windowless editor holding the copied elements with the selection on
  // them; writing splits its runs, which touches nothing of the document.
  std::unique_ptr<TKestRichEditor> FScratch;
  TTransferData FRendered;
};

}  // namespace kest
