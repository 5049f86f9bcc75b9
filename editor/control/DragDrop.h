// Drag and drop without a window system: the formats a drag offers and the
// generic drop target and drop source that the editor's own target and
// source specialise. The window turns its drag events into the calls below;
// the data travels as transfer data, as on the clipboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/platform/EnumSet.h"
#include "editor/platform/Geometry.h"
#include "editor/frame/InputTypes.h"
#include "editor/control/TransferData.h"

namespace kest {

// What a drag offers: plain text, local files, RTF, a link (URL), the
// editor's native element stream, a picture.
enum class TDropFormat : uint8_t { dfText, dfFile, dfRTF, dfURL, dfRTE, dfBMP };
using TDropFormats = TEnumSet<TDropFormat>;

// Drop effects as bits: what a source allows and what a target chooses.
using TDropEffect = int;
constexpr TDropEffect deNone = 0;
constexpr TDropEffect deCopy = 1;
constexpr TDropEffect deMove = 2;

// How a drag the editor started ended: dropped somewhere (Effect says how)
// or cancelled (Escape, or released where nothing accepted it).
enum class TDragDropResult : uint8_t { drDrop, drCancel };

// A drop target: decides whether a drag is accepted and with which effect,
// and hands the drop to one of the Drop hooks by the first offered format
// of a fixed order. Points are in the target's view coordinates. The hooks
// do nothing here; the editor's target fills them.
class TRichEditorDropTarget {
 public:
  TRichEditorDropTarget() = default;
  virtual ~TRichEditorDropTarget() = default;
  // Identity type: the window refers to it for the whole drag.
  TRichEditorDropTarget(const TRichEditorDropTarget&) = delete;
  TRichEditorDropTarget& operator=(const TRichEditorDropTarget&) = delete;

  // Whether text and RTF, files, and links make a drag acceptable; the
  // native stream and pictures always do.
  bool AcceptText = true;
  bool AcceptFiles = true;
  bool AcceptURLs = true;
  // The formats the drag that entered last offers.
  [[nodiscard]] TDropFormats DropFormats() const noexcept { return FDropFormats; }
  // Whether the drag that entered last is accepted.
  [[nodiscard]] bool IsAccepted() const noexcept { return FOk; }

  // effect comes in as the effects the source allows and goes out as the
  // one chosen (deNone: refused). keys: the modifier keys and buttons held.
  // offered: the formats the drag carries.
  void DragEnter(TTransferFormats offered, TShiftState keys, TPoint pt, TDropEffect& effect);
  void DragOver(TShiftState keys, TPoint pt, TDropEffect& effect);
  void DragLeave();
  // Takes the first format data holds of: native stream, files, picture,
  // link, text, and RTF when nothing else is offered.
  void Drop(const TTransferData& data, TShiftState keys, TPoint pt, TDropEffect& effect);
  // The formats of offered a drop takes, so that the window reads only
  // those: the first of the order above (a link with its text).
  [[nodiscard]] static TTransferFormats FormatsToRead(TTransferFormats offered) noexcept;
  [[nodiscard]] static TDropFormats DropFormatsOf(TTransferFormats formats) noexcept;

  // Ctrl copies; otherwise a move when the source allows one, else a copy.
  [[nodiscard]] static TDropEffect EffectFor(TShiftState keys, TDropEffect allowed) noexcept;

 protected:
  // Whether drops are possible at all now (a read-only editor takes none).
  [[nodiscard]] virtual bool CanDrop() const { return true; }
  virtual void DropText(TPoint /*pt*/, const std::u16string& /*s*/, TDropEffect /*effect*/) {}
  virtual void DropStream(TPoint /*pt*/, const std::vector<uint8_t>& /*stream*/, TDropEffect /*effect*/) {}
  virtual void DropRTF(TPoint /*pt*/, const std::string& /*rtf*/, TDropEffect /*effect*/) {}
  virtual void DropFiles(TPoint /*pt*/, const std::vector<std::string>& /*files*/, TDropEffect /*effect*/) {}
  virtual void DropURL(TPoint /*pt*/, const std::u16string& /*s*/, TDropEffect /*effect*/) {}
  virtual void DropBMP(TPoint /*pt*/, const TGDIPPicture& /*bmp*/, TDropEffect /*effect*/) {}
  // Every drag-over of an accepted drag; allow false refuses this place.
  virtual void DragMouseMove(TPoint /*pt*/, bool& /*allow*/, TDropFormats /*formats*/) {}
  virtual void DragMouseEnter() {}
  virtual void DragMouseLeave() {}

 private:
  bool FOk = false;
  TDropFormats FDropFormats;
};

// The source side of a drag: hears the target's feedback while the drag
// runs. The window's drag loop decides by itself when the drag continues,
// drops or is cancelled; the source is told when it stopped.
class TRichEditorDropSource {
 public:
  TRichEditorDropSource() = default;
  virtual ~TRichEditorDropSource() = default;
  // Identity type: the window's drag loop refers to it.
  TRichEditorDropSource(const TRichEditorDropSource&) = delete;
  TRichEditorDropSource& operator=(const TRichEditorDropSource&) = delete;

  // The effect the target under the pointer chose (deNone: none accepts).
  void GiveFeedback(TDropEffect effect);
  // The drag ended (dropped or cancelled).
  void Stopped() { DragStopped(); }
  // The last feedback reported no accepting target.
  [[nodiscard]] bool NoAccept() const noexcept { return FNoAccept; }

 protected:
  virtual void DragStopped() {}
  virtual void CurrentEffect(TDropEffect /*effect*/) {}

 private:
  bool FNoAccept = false;
};

}  // namespace kest
