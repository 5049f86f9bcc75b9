// The clipboard bracket: nested opening, the emptying rule of the first
// write, and handing the collected formats to the system on the last close.
#include "editor/control/Clipboard.h"

namespace kest {

bool TClipboard::Open() {
  if (FSystem == nullptr) return false;
  if (FOpenCount == 0) {
    if (!FSystem->Open()) return false;
    FEmptied = false;
    FWritten = false;
    FPending = {};
  }
  ++FOpenCount;
  return true;
}

void TClipboard::Close() {
  if (FOpenCount == 0) return;
  if (--FOpenCount > 0) return;
  Flush();
  FSystem->Close();
}

void TClipboard::Flush() {
  if (!FWritten) return;
  FSystem->Write(FPending, FEmptied);
  FPending = {};
  FWritten = false;
}

void TClipboard::Write(TTransferData data, bool empties) {
  if (!Open()) return;
  if (empties && !FEmptied) {
    FEmptied = true;
    FPending = {};
  }
  FPending.Merge(std::move(data));
  FWritten = true;
  Close();
}

TTransferFormats TClipboard::Formats() {
  if (!Open()) return {};
  TTransferFormats formats = FPending.Formats();
  if (!FEmptied) formats = formats + FSystem->Formats();
  Close();
  return formats;
}

TTransferData TClipboard::Read(TTransferFormats formats) {
  if (!Open()) return {};
  TTransferData data;
  if (!FEmptied) data = FSystem->Read(formats);
  data.Merge(FPending.Only(formats));
  Close();
  return data;
}

}  // namespace kest
