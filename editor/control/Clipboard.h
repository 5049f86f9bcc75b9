// The system clipboard as the editor control sees it: IClipboard, which the
// window system's layer implements, and TClipboard, the open/close bracket.
#pragma once

#include "editor/control/TransferData.h"

namespace kest {

// The desktop's clipboard. The Qt widget implements it on QClipboard; tests
// use TMemoryClipboard. Every call happens between Open and Close.
class IClipboard {
 public:
  virtual ~IClipboard() = default;
  // False when the clipboard cannot be opened; nothing is read or written then.
  virtual bool Open() { return true; }
  virtual void Close() {}
  // The formats present now.
  [[nodiscard]] virtual TTransferFormats Formats() = 0;
  // The data of those of formats that are present.
  [[nodiscard]] virtual TTransferData Read(TTransferFormats formats) = 0;
  // Puts data on the clipboard. replace empties it first; otherwise data's
  // formats join (or replace) the ones there.
  virtual void Write(const TTransferData& data, bool replace) = 0;
};

// The bracket the copy and paste operations work in. Open and Close nest by
// a counter; writes collect until the outermost Close hands them to the
// system. A write that empties (plain text, RTF, HTML, a picture) empties
// the clipboard when it is the first such write since the outermost Open;
// a raw write (the native stream) joins what the clipboard holds.
class TClipboard {
 public:
  TClipboard() = default;
  // Holds a non-owning pointer the control hands around; not copied.
  TClipboard(const TClipboard&) = delete;
  TClipboard& operator=(const TClipboard&) = delete;

  // Null detaches; the clipboard must outlive the attachment.
  void Attach(IClipboard* system) noexcept { FSystem = system; }
  [[nodiscard]] IClipboard* System() const noexcept { return FSystem; }
  // False (and nothing opened) without a clipboard or when it cannot be opened.
  bool Open();
  void Close();
  [[nodiscard]] bool IsOpen() const noexcept { return FOpenCount > 0; }
  // Outside a bracket a write opens and closes one of its own.
  void Write(TTransferData data, bool empties);
  // The formats present (with what this bracket wrote but has not handed on).
  [[nodiscard]] TTransferFormats Formats();
  [[nodiscard]] TTransferData Read(TTransferFormats formats);

 private:
  void Flush();
  IClipboard* FSystem = nullptr;
  int FOpenCount = 0;
  bool FEmptied = false;
  bool FWritten = false;
  TTransferData FPending;
};

// A clipboard held in memory, for tests and windowless use: the content,
// every write handed to it, and a switch that makes opening fail.
class TMemoryClipboard : public IClipboard {
 public:
  struct TWrite {
    TTransferData Data;
    bool Replace = false;
  };
  TTransferData Content;
  std::vector<TWrite> Writes;
  bool Unavailable = false;
  int Opens = 0;
  int Closes = 0;

  bool Open() override {
    if (Unavailable) return false;
    ++Opens;
    return true;
  }
  void Close() override { ++Closes; }
  [[nodiscard]] TTransferFormats Formats() override { return Content.Formats(); }
  [[nodiscard]] TTransferData Read(TTransferFormats formats) override { return Content.Only(formats); }
  // Deferred formats are rendered as they arrive, so Content holds bytes.
  void Write(const TTransferData& data, bool replace) override {
    TTransferData rendered = data.Rendered();
    Writes.push_back({rendered, replace});
    if (replace) Content = std::move(rendered);
    else Content.Merge(std::move(rendered));
  }
};

}  // namespace kest
