// The system clipboard for the editor control, on QClipboard and the MIME
// mapping the editor shares with drag and drop.
#pragma once

#include "editor/control/Clipboard.h"

namespace kest {

// Stateless: every call goes to QGuiApplication::clipboard(). A write that
// does not replace copies what the clipboard holds and adds to the copy.
class TQtClipboard : public IClipboard {
 public:
  [[nodiscard]] TTransferFormats Formats() override;
  [[nodiscard]] TTransferData Read(TTransferFormats formats) override;
  void Write(const TTransferData& data, bool replace) override;
};

}  // namespace kest
