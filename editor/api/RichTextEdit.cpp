// The Qt-style face of the editor: content in every format, the state and
// formatting of QTextEdit's interface, and signals derived from the
// engine's change notifications.
#include "kest/RichTextEdit.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPagedPaintDevice>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <typeinfo>

#include "editor/control/qt/QtPrinter.h"
#include "editor/formats/DocumentFormat.h"
#include "editor/formats/FileWriting.h"
#include "editor/formats/PlainText.h"
#include "editor/formats/html/HtmlWriter.h"
#include "editor/formats/rtf/Rtf.h"
#include "editor/platform/qt/QtConvert.h"
#include "editor/spelling/SpellChecker.h"
#include "editor/spelling/qt/SpellCheckTimer.h"
#include "editor/api/DocumentLoading.h"
#include "editor/api/PlainTextLoss.h"
#include "editor/api/RichTextEditView.h"

namespace kest {

namespace {

// setZoomFactor clamps to these limits, so zoomIn and zoomOut may step past them: from 9.95 one
// step asks for 10.05 and gets 10.
constexpr qreal kMinZoom = 0.1;
constexpr qreal kMaxZoom = 10.0;
constexpr qreal kZoomStep = 0.1;
// The indent step of increaseIndent and decreaseIndent, in pixels.
constexpr int kIndentStep = 24;

// Native leaves the switch with break, so it shares the final return, which also covers a value
// outside the enumeration.
TDocumentFormat ToDocumentFormat(RichTextEdit::Format format) {
  switch (format) {
    case RichTextEdit::Format::Rtf: return TDocumentFormat::dfRTF;
    case RichTextEdit::Format::Html: return TDocumentFormat::dfHTML;
    case RichTextEdit::Format::Text: return TDocumentFormat::dfText;
    case RichTextEdit::Format::Native: break;
  }
  return TDocumentFormat::dfNative;
}

std::vector<uint8_t> Utf8Bytes(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return {utf8.begin(), utf8.end()};
}

// Line ends as the editor reads them: CR LF.
QString WithCrLf(const QString& text) {
  QString lines = text;
  // Folding CR LF to LF first keeps existing pairs from being doubled: "a\r\nb\nc" becomes
  // "a\nb\nc" and then "a\r\nb\r\nc". Without this step the first pair would come out as "\r\r\n".
  // A lone CR passes through unchanged.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(u'\n', QStringLiteral("\r\n"));
  return lines;
}

// Readers end a page's or a file's last paragraph with a break, which would
// show as an empty last line (and add one at each save and load through
// HTML or RTF, whose writers drop it): it goes.
void DropFinalBreak(TKestRichEditor& editor) {
  TREElement* last = editor.LastElement();
  // The type must match exactly, so an element of a class derived from TLineBreakElement stays. An
  // empty document has no last element and is left alone.
  if (last == nullptr || typeid(*last) != typeid(TLineBreakElement)) return;
  editor.RemoveElement(last);
  // The history goes too, so no undo step from the reading or from this removal is left for the
  // user.
  editor.ResetUndoRedo();
  editor.UpdateSize();
}

// Whether c is part of a word for a whole-word search.
bool IsWordCharacter(char16_t c) { return QChar(c).isLetterOrNumber() || c == u'_'; }

}  // namespace

// What the signals last reported, to emit only differences.
struct RichTextEdit::TState {
  // A difference in either this counter or ModifyIndex makes EmitChanges report textChanged.
  uint64_t ContentVersion = 0;
  int ModifyIndex = 0;
  bool UndoAvailable = false;
  bool RedoAvailable = false;
  // Doubles as the memory of whether there was a selection, which EmitChanges reads before it
  // overwrites the value.
  bool CopyAvailable = false;
  bool Modified = false;
  // The element pointers in this struct serve only as identities to compare. Nothing may read
  // through them, because the element can have been deleted since the last report.
  const TREElement* CaretElement = nullptr;
  int CaretIndex = 0;
  const TREElement* From = nullptr;
  int FromChar = 0;
  const TREElement* To = nullptr;
  int ToChar = 0;
  bool UndoRedoEnabled = true;
  bool OpenLinks = true;
  // True from the posting of the zero timer until the next EmitChanges, so a burst of
  // notifications leads to one pass.
  bool EmitQueued = false;
  bool Destroying = false;
  // Set inside a public call: its end emits.
  int CallDepth = 0;
  // Set by Fail and cleared when a load or a save succeeds.
  QString Error;
  // Byte offset of the first damage the last checked load found, or -1 for none.
  qint64 DamagedAt = -1;
  // How save writes text: the form of the text file last loaded, else a
  // new file's.
  TTextFileForm TextFile;
  // Hears of the editor's changes made outside an event or a call.
  struct TListener final : IEditorListener {
    // Must be set before the listener is registered, since calling an empty std::function throws.
    std::function<void()> Note;
    void DocumentChanged() override { Note(); }
    void CaretMoved() override { Note(); }
    void SelectionChanged() override { Note(); }
  } Listener;
};

// Brackets a public call so that its signals come once, at the end. Scopes nest: replace opens one
// at depth 1, insertPlainText and find each raise it to 2 and back, and only the end of replace
// reaches 0 and emits. Declare it first in a method, so that it is destroyed after every other
// local.
class RichTextEdit::TCallScope {
 public:
  explicit TCallScope(RichTextEdit& owner) : FOwner(owner) { ++FOwner.FState->CallDepth; }
  // A copy would lower the depth a second time, so copying is off.
  TCallScope(const TCallScope&) = delete;
  TCallScope& operator=(const TCallScope&) = delete;
  ~TCallScope() {
    // The depth is already 0 when the signals go out, so a slot that calls a public method opens a
    // new outermost scope and gets its own pass.
    if (--FOwner.FState->CallDepth == 0) FOwner.EmitChanges();
  }

 private:
  RichTextEdit& FOwner;
};

RichTextEdit::RichTextEdit(QWidget* parent) : QWidget(parent), FView(nullptr), FState(std::make_unique<TState>()) {
  // The view receives this object while it is still being constructed; FState already exists by
  // now because the initializer list made it.
  FView = new TRichTextEditView(*this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FView);
  setFocusProxy(FView);
  setFocusPolicy(Qt::StrongFocus);
  FView->SetPaletteColors(true);

  TKestRichEditor& editor = FView->Editor();
  // HTML carries its pictures inside (a string has no folder for them).
  editor.HTMLImages = THTMLImageGeneration::igInline;
  // Tab inserts a tab, as in QTextEdit; tabChangesFocus turns that off.
  editor.WantTab = true;
  // Changes made outside an event or a call (timers, the host's own code
  // through a nested loop) are reported from the event loop.
  FState->Listener.Note = [this] {
    // Nothing is queued when a pass is already on its way, when a TCallScope will emit at its end,
    // or while the view reports that it is busy.
    if (FState->EmitQueued || FState->Destroying || FState->CallDepth > 0 || FView->Busy()) return;
    FState->EmitQueued = true;
    // Passing this as the context object makes Qt drop the shot if the widget is destroyed before
    // the timer fires.
    QTimer::singleShot(0, this, [this] { EmitChanges(); });
  };
  // The editor is given the address of a member of FState, so the destructor has to unregister it
  // before FState goes.
  editor.AddListener(&FState->Listener);
  editor.OnClickHyperlink = [this](const std::u16string& link) {
    // The option governs only whether the view opens the link; linkActivated is emitted either
    // way.
    if (FState->OpenLinks) FView->OpenURL(link);
    Q_EMIT linkActivated(QUrl(ToQString(link)));
  };
  // Starting from the current counters keeps the first EmitChanges from reporting the editor's
  // set-up as a change of the text.
  FState->ContentVersion = editor.ContentVersion();
  FState->ModifyIndex = editor.ModifyIndex();
}

RichTextEdit::~RichTextEdit() {
  // The view goes first, while this object is whole; nothing is emitted.
  FState->Destroying = true;
  // This has to happen while both sides exist: the editor is reached through the view deleted
  // next, and the listener lives in FState.
  FView->Editor().RemoveListener(&FState->Listener);
  // Left to QWidget's destructor, the view would be deleted only after FState was gone, and the
  // callbacks set up in the constructor use FState.
  delete FView;
  FView = nullptr;
}

QString RichTextEdit::version() { return ToQString(TKestRichEditor::Version()); }

// Goes by the name alone, so the file need not exist. A null format asks only whether the
// extension is known, and on false *format keeps its value.
bool RichTextEdit::formatForFileName(const QString& fileName, Format* format) {
  const auto found = FormatOfFileName(QFileInfo(fileName).fileName().toStdString());
  if (!found) return false;
  if (format != nullptr) {
    switch (*found) {
      case TDocumentFormat::dfRTF: *format = Format::Rtf; break;
      case TDocumentFormat::dfHTML: *format = Format::Html; break;
      case TDocumentFormat::dfText: *format = Format::Text; break;
      case TDocumentFormat::dfNative: *format = Format::Native; break;
    }
  }
  return true;
}

// Compares the editor with what was last reported and emits one signal for each kind of
// difference, however many edits lie in between. It runs at the end of the outermost TCallScope or
// from the timer queued by the listener.
void RichTextEdit::EmitChanges() {
  if (FState == nullptr || FState->Destroying || FView == nullptr) return;
  // Cleared before any signal goes out, so that a change made by a slot can queue another pass.
  FState->EmitQueued = false;
  TKestRichEditor& editor = FView->Editor();
  // The flag alone does not stop the engine from recording, so the history is thrown away here.
  // This comes before the comparisons of CanUndo and CanRedo below, so steps that lived only until
  // this pass are not announced as available.
  if (!FState->UndoRedoEnabled && (editor.CanUndo() || editor.CanRedo())) editor.ResetUndoRedo();
  TState& s = *FState;
  const bool textChanged = editor.ContentVersion() != s.ContentVersion || editor.ModifyIndex() != s.ModifyIndex;
  // Text, selection and caret are stored before the first signal is emitted. A slot that calls
  // back into the widget enters this function again and would otherwise report the same
  // differences a second time.
  s.ContentVersion = editor.ContentVersion();
  s.ModifyIndex = editor.ModifyIndex();
  const TSelection& selection = editor.Selection();
  const bool selectionMoved = selection.FromElement() != s.From || selection.FromChar() != s.FromChar ||
                              selection.ToElement() != s.To || selection.ToChar() != s.ToChar;
  // Has to be read here, because CopyAvailable is overwritten further down, before
  // selectionChanged is decided.
  const bool hadSelection = s.CopyAvailable;
  const bool hasSelection = editor.HasSelection();
  s.From = selection.FromElement();
  s.FromChar = selection.FromChar();
  s.To = selection.ToElement();
  s.ToChar = selection.ToChar();
  const bool caretMoved = editor.Caret().Element != s.CaretElement || editor.Caret().CharIndex() != s.CaretIndex;
  s.CaretElement = editor.Caret().Element;
  s.CaretIndex = editor.Caret().CharIndex();

  if (textChanged) Q_EMIT this->textChanged();
  // The editor is asked again rather than through a value saved above, as a slot of textChanged
  // may have called setModified in the meantime.
  if (editor.Modified() != s.Modified) {
    s.Modified = editor.Modified();
    Q_EMIT modificationChanged(s.Modified);
  }
  if (editor.CanUndo() != s.UndoAvailable) {
    s.UndoAvailable = editor.CanUndo();
    Q_EMIT undoAvailable(s.UndoAvailable);
  }
  if (editor.CanRedo() != s.RedoAvailable) {
    s.RedoAvailable = editor.CanRedo();
    Q_EMIT redoAvailable(s.RedoAvailable);
  }
  if (hasSelection != hadSelection) {
    s.CopyAvailable = hasSelection;
    Q_EMIT copyAvailable(hasSelection);
  }
  // A selection that was and is empty did not change, wherever its ends sit.
  if ((selectionMoved && (hasSelection || hadSelection))) Q_EMIT selectionChanged();
  // An edit in front of the caret can leave its element and index as they were while its position
  // in the document shifts, so a change of the text counts as a cursor move as well.
  if (caretMoved || textChanged) Q_EMIT cursorPositionChanged();
}

// Returns false so that a caller can record the message and fail in one statement.
bool RichTextEdit::Fail(const QString& message) {
  FState->Error = message;
  return false;
}

// --- content ---

QString RichTextEdit::toPlainText() const {
  QString text = ToQString(Text(FView->Editor()));
  // The counterpart of WithCrLf: text that went in with LF comes out with LF.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

QString RichTextEdit::toHtml() const { return ToQString(ContentAsHTML(FView->Editor())); }

QString RichTextEdit::toRtf() const { return ToQString(ContentAsRTF(FView->Editor())); }

bool RichTextEdit::isEmpty() const { return FView->Editor().IsEmpty(); }

bool RichTextEdit::hasFormatting() const {
  // Plain text would be shown again in the view's own font and system colours, so those are the
  // measure of what would be lost.
  return LosesFormattingAsPlainText(FView->Editor(), FromQFont(FView->font()), FView->SystemColors());
}

void RichTextEdit::setPlainText(const QString& text) {
  const TCallScope call(*this);
  TKestRichEditor& editor = FView->Editor();
  editor.Clear();
  // The previous document is replaced, not edited, so no undo leads back to it; clear, by
  // contrast, can be undone.
  editor.ResetUndoRedo();
  // The text came from no file, so a later save as text must not inherit the form of the file
  // loaded before.
  FState->TextFile = {};
  editor.BeginUpdate();
  editor.AddMultiLineText(FromQString(WithCrLf(text)));
  editor.DetectURLs();
  editor.EndUpdate();
  editor.SetCaret(TCaretPos::cpBeginDoc);
  editor.UpdateAndScrollToCaret();
  // Comes last, so that whatever the steps above did to the flag, the new content counts as
  // unmodified.
  editor.SetModified(false);
}

// The string takes the path of a loaded HTML file, as UTF-8 bytes through ReadDocumentBytes, but
// unlike load it leaves errorString and damagedAt as they were.
void RichTextEdit::setHtml(const QString& html) {
  const TCallScope call(*this);
  TKestRichEditor& editor = FView->Editor();
  (void)ReadDocumentBytes(editor, Utf8Bytes(html), TDocumentFormat::dfHTML);
  FState->TextFile = {};
  DropFinalBreak(editor);
  editor.SetCaret(TCaretPos::cpBeginDoc);
  editor.UpdateAndScrollToCaret();
  editor.SetModified(false);
}

void RichTextEdit::setRtf(const QString& rtf) {
  const TCallScope call(*this);
  TKestRichEditor& editor = FView->Editor();
  // The check comes before Clear, so a string that is not RTF leaves the old document in place and
  // only sets the error.
  if (!StartsAsRtf(rtf.toLatin1().left(64).toStdString())) {
    Fail(tr("not an RTF document (no \"{\\rtf\" at the start)"));
    return;
  }
  // InsertAsRTF inserts into the document it is given, so the old content has to go first.
  editor.Clear();
  editor.ResetUndoRedo();
  FState->TextFile = {};
  (void)InsertAsRTF(editor, FromQString(rtf));
  DropFinalBreak(editor);
  editor.SetCaret(TCaretPos::cpBeginDoc);
  editor.UpdateAndScrollToCaret();
  editor.SetModified(false);
}

// Takes the place of the selection, which is how replace and replaceAll exchange the match that a
// search has just selected.
void RichTextEdit::insertPlainText(const QString& text) {
  const TCallScope call(*this);
  TKestRichEditor& editor = FView->Editor();
  // A program's edit: it goes in even while the user may not edit.
  (void)editor.ReplaceSelection(FromQString(WithCrLf(text)), {.ByUser = false});
}

bool RichTextEdit::load(const QString& path, LoadOption option) {
  const TCallScope call(*this);
  Format format = Format::Native;
  if (!formatForFileName(path, &format))
    return Fail(tr("cannot tell the format of %1 from its extension").arg(path));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Fail(tr("cannot open %1: %2").arg(path, file.errorString()));
  // Only a load by path knows a folder; the overload for a device passes an empty one.
  const QString folder = QFileInfo(path).absolutePath();
  return LoadBytes(file, format, folder, option);
}

bool RichTextEdit::load(QIODevice* device, Format format, LoadOption option) {
  const TCallScope call(*this);
  if (device == nullptr || !device->isReadable()) return Fail(tr("the device is not open for reading"));
  return LoadBytes(*device, format, {}, option);
}

// Works in the order read, check, replace. Until the check has passed, only the error and
// DamagedAt change and the old document stays. From ReadDocumentBytes on, the old document is
// given up, even if the result then reports a failure.
bool RichTextEdit::LoadBytes(QIODevice& device, Format format, const QString& folder, LoadOption option) {
  const QByteArray data = device.readAll();
  // readAll cannot report an error itself: a failed read looks like a short or empty file. A file
  // device therefore has to be asked, or its truncated data would replace the document.
  if (const auto* file = qobject_cast<const QFileDevice*>(&device); file != nullptr && file->error() != QFileDevice::NoError)
    return Fail(tr("cannot read %1: %2").arg(file->fileName(), file->errorString()));
  std::vector<uint8_t> bytes(data.begin(), data.end());
  TKestRichEditor& editor = FView->Editor();
  const TLoadCheck check = CheckDocumentBytes(bytes, ToDocumentFormat(format));
  // Set even when Strict refuses the file just below, so the caller can learn from damagedAt where
  // the damage starts and decide whether to load it with another option.
  FState->DamagedAt = check.Damaged ? static_cast<qint64>(check.FirstDamage) : -1;
  if (!check.Readable) return Fail(QString::fromStdString(check.Message));
  if (check.Damaged && option == LoadOption::Strict)
    return Fail(tr("the file is damaged from byte %1 on").arg(check.FirstDamage));
  // This has to look at the bytes before they are moved into the reader on the next statement.
  // Formats other than text reset the form to that of a new file.
  FState->TextFile = format == Format::Text ? TextFileForm(bytes) : TTextFileForm{};
  const TStreamResult result = ReadDocumentBytes(editor, std::move(bytes), ToDocumentFormat(format),
                                                 folder.toStdString());
  // In a native stream a final break is content of the document, not an addition of the reader, so
  // it stays.
  if (format != Format::Native) DropFinalBreak(editor);
  // A loaded document shows its top with the caret there, so the format
  // queries answer for its first character.
  editor.SetCaret(TCaretPos::cpBeginDoc);
  editor.UpdateAndScrollToCaret();
  editor.SetModified(false);
  // Tested only after the caret, the view and the flag have been set, so they fit the new content
  // even when the reader reports a failure.
  if (!result.Ok()) return Fail(QString::fromStdString(result.Message));
  FState->Error.clear();
  return true;
}

bool RichTextEdit::save(const QString& path) {
  const TCallScope call(*this);
  Format format = Format::Native;
  if (!formatForFileName(path, &format))
    return Fail(tr("cannot tell the format of %1 from its extension").arg(path));
  TKestRichEditor& editor = FView->Editor();
  const std::string fileName = QFile::encodeName(path).toStdString();
  // The content is complete in memory before the file is touched. Text takes the form of the text
  // file last loaded, so loading and saving keeps that form.
  const std::vector<uint8_t> bytes =
      format == Format::Text ? TextFileBytes(editor, FState->TextFile)
                             : DocumentBytes(editor, ToDocumentFormat(format),
                                             QFile::encodeName(QFileInfo(path).absolutePath()).toStdString());
  if (!WriteFileAtomically(fileName, bytes)) {
    const std::string why = LastFileWriteError();
    return Fail(why.empty() ? tr("cannot write %1").arg(path) : QString::fromStdString(why));
  }
  // Reached only when the write succeeded, so after a failed save the document still counts as
  // modified.
  editor.SetModified(false);
  FState->Error.clear();
  return true;
}

bool RichTextEdit::save(QIODevice* device, Format format) {
  const TCallScope call(*this);
  if (device == nullptr || !device->isWritable()) return Fail(tr("the device is not open for writing"));
  TKestRichEditor& editor = FView->Editor();
  const std::vector<uint8_t> bytes = format == Format::Text ? TextFileBytes(editor, FState->TextFile)
                                                            : DocumentBytes(editor, ToDocumentFormat(format));
  const qint64 size = static_cast<qint64>(bytes.size());
  // A short write is a failure too: if the device takes 600 of 1000 bytes, the call returns false
  // and the modified flag stays, though the 600 bytes remain written.
  if (device->write(reinterpret_cast<const char*>(bytes.data()), size) != size)
    return Fail(tr("cannot write: %1").arg(device->errorString()));
  editor.SetModified(false);
  FState->Error.clear();
  return true;
}

qint64 RichTextEdit::damagedAt() const { return FState->DamagedAt; }

QString RichTextEdit::errorString() const { return FState->Error; }

bool RichTextEdit::print(QPagedPaintDevice* printer) {
  const TCallScope call(*this);
  if (printer == nullptr) return Fail(tr("no printer"));
  TQtPrinter target(*printer);
  if (!FView->Editor().Print(target)) return Fail(tr("printing failed"));
  return true;
}

bool RichTextEdit::exportPdf(const QString& path) {
  const TCallScope call(*this);
  if (!PrintToPdf(FView->Editor(), path)) return Fail(tr("cannot write %1").arg(path));
  return true;
}

// --- state ---

bool RichTextEdit::isReadOnly() const { return FView->Editor().ReadOnly; }

void RichTextEdit::setReadOnly(bool readOnly) {
  FView->Editor().ReadOnly = readOnly;
  // Without this attribute Qt delivers no input-method events to the view, so composed text cannot
  // come in past the read-only state.
  FView->setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
}

bool RichTextEdit::isModified() const { return FView->Editor().Modified(); }

void RichTextEdit::setModified(bool modified) {
  const TCallScope call(*this);
  FView->Editor().SetModified(modified);
}

bool RichTextEdit::isUndoAvailable() const { return FView->Editor().CanUndo(); }

bool RichTextEdit::isRedoAvailable() const { return FView->Editor().CanRedo(); }

bool RichTextEdit::isUndoRedoEnabled() const { return FState->UndoRedoEnabled; }

void RichTextEdit::setUndoRedoEnabled(bool enabled) {
  const TCallScope call(*this);
  // Nothing more is needed here: the end of the call scope runs EmitChanges, which discards the
  // history when undo is off and reports that it is no longer available.
  FState->UndoRedoEnabled = enabled;
}

qreal RichTextEdit::zoomFactor() const { return FView->Editor().ZoomFactor; }

void RichTextEdit::setZoomFactor(qreal factor) {
  const TCallScope call(*this);
  factor = std::clamp(factor, kMinZoom, kMaxZoom);
  // Compared after clamping, so zooming in at the upper limit changes nothing and emits nothing.
  if (qFuzzyCompare(factor, zoomFactor())) return;
  FView->Editor().SetZoomFactor(factor);
  // Emitted directly, because EmitChanges does not keep track of the zoom.
  Q_EMIT zoomFactorChanged(factor);
}

// From 1.0, a range of 3 asks for 1.3; a negative range zooms the other way.
void RichTextEdit::zoomIn(int range) { setZoomFactor(zoomFactor() + kZoomStep * range); }

void RichTextEdit::zoomOut(int range) { setZoomFactor(zoomFactor() - kZoomStep * range); }

int RichTextEdit::lineWrapWidth() const { return FView->Editor().PageWidth; }

void RichTextEdit::setLineWrapWidth(int pixels) {
  FView->Editor().SetPageWidth(std::max(0, pixels));
  FView->Editor().DoRefresh();
}

int RichTextEdit::lineSpacing() const { return FView->Editor().LineSpacing; }

void RichTextEdit::setLineSpacing(int pixels) { FView->Editor().SetLineSpacing(std::max(0, pixels)); }

bool RichTextEdit::tabChangesFocus() const { return !FView->Editor().WantTab; }

void RichTextEdit::setTabChangesFocus(bool changesFocus) { FView->Editor().WantTab = !changesFocus; }

bool RichTextEdit::hideSelection() const { return FView->Editor().HideSelection; }

void RichTextEdit::setHideSelection(bool hide) {
  FView->Editor().HideSelection = hide;
  FView->Editor().DoRefresh();
}

bool RichTextEdit::openLinks() const { return FState->OpenLinks; }

void RichTextEdit::setOpenLinks(bool open) { FState->OpenLinks = open; }

bool RichTextEdit::autoLinks() const { return FView->Editor().URLAuto == TURLAuto::uAuto; }

void RichTextEdit::setAutoLinks(bool automatic) {
  FView->Editor().URLAuto = automatic ? TURLAuto::uAuto : TURLAuto::uOff;
}

// --- caret and selection ---

int RichTextEdit::cursorPosition() const {
  const TKestRichEditor& editor = FView->Editor();
  // A caret that has no element yet counts as position 0.
  return editor.Caret().Element == nullptr ? 0 : editor.CharPosition(editor.Caret().Element, editor.Caret().CharIndex());
}

void RichTextEdit::setCursorPosition(int position) {
  const TCallScope call(*this);
  TKestRichEditor& editor = FView->Editor();
  // Out of range is clamped, as QTextCursor clamps: past the end is the end.
  editor.SetCaret(std::clamp(position, 0, editor.CharPosition(nullptr, 0)));
  // The caret moves; a selection does not stay behind.
  editor.CaretToSelection();
  editor.DoSelectionChanged();
  editor.DoRefresh();
}

bool RichTextEdit::hasSelection() const { return FView->Editor().HasSelection(); }

QString RichTextEdit::selectedText() const {
  QString text = ToQString(SelectedText(FView->Editor()));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

void RichTextEdit::select(int start, int length) {
  const TCallScope call(*this);
  TKestRichEditor& editor = FView->Editor();
  const int end = editor.CharPosition(nullptr, 0);
  // Start is clamped first, then length to what remains. With the end at 10, start 8 and length 5
  // select 2 characters, start 20 gives an empty selection at 10, and a negative length becomes 0.
  start = std::clamp(start, 0, end);
  editor.SetCaret(start);
  editor.SetSelLength(std::clamp(length, 0, end - start));
  // The selection is made from the caret at its start; afterwards the caret is moved to the
  // selection's end.
  editor.Caret().MoveTo(editor.Selection().ToElement(), editor.Selection().ToChar());
  editor.DoSelectionChanged();
  editor.DoRefresh();
}

int RichTextEdit::selectionStart() const {
  const TKestRichEditor& editor = FView->Editor();
  if (!editor.HasSelection()) return cursorPosition();
  const int from = editor.SelStart();
  const int to = from + editor.SelLength();
  // The length can be negative when the selection runs backwards: a start of 9 with length -4
  // gives 5, the end nearer the top of the document.
  return std::min(from, to);
}

int RichTextEdit::selectionLength() const {
  const TKestRichEditor& editor = FView->Editor();
  return editor.HasSelection() ? std::abs(editor.SelLength()) : 0;
}

bool RichTextEdit::fontBold() const { return FView->Editor().IsSelectionBold(); }
bool RichTextEdit::fontItalic() const { return FView->Editor().IsSelectionItalic(); }
bool RichTextEdit::fontUnderline() const { return FView->Editor().IsSelectionUnderline(); }
QString RichTextEdit::fontFamily() const { return ToQString(FView->Editor().GetSelectionFontName()); }
int RichTextEdit::fontPointSize() const { return FView->Editor().GetSelectionFontSize(); }
QColor RichTextEdit::textColor() const {
  // Text in the default colour is shown in the palette's text colour.
  const TColor color = FView->Editor().GetSelectionTextColor();
  return color == clWindowText ? palette().color(QPalette::Text) : ToQColor(color);
}

Qt::Alignment RichTextEdit::alignment() const {
  const TKestRichEditor& editor = FView->Editor();
  // Whatever is neither centred nor right-aligned is reported as left.
  if (editor.IsSelectionCenter()) return Qt::AlignHCenter;
  if (editor.IsSelectionRight()) return Qt::AlignRight;
  return Qt::AlignLeft;
}

bool RichTextEdit::inBulletList() const {
  const TBulletType type = FView->Editor().GetSelectionBullet();
  // Every bullet type except numbering counts, not just the btCircle that insertBulletList sets.
  return type != btNone && type != btNumber;
}

bool RichTextEdit::inNumberedList() const { return FView->Editor().GetSelectionBullet() == btNumber; }

// --- find and replace ---

namespace {

// Whether a word character stands next to (element, index) on one side: in
// its run or in the text run beside it (a search match never spans another
// element, so nor does a word).
bool WordCharacterBeside(const TKestRichEditor& editor, const TREElement* element, int index, bool before) {
  // Walks outwards until a run has a character on the wanted side, so empty runs are skipped. For
  // "foo" followed by a separate run "bar", a match ending at index 3 of 3 moves on to index 0 of
  // the next run and finds 'b', so "foo" is not a whole word.
  while (IsText(element)) {
    const int length = static_cast<int>(element->Text.size());
    if (before ? index > 0 : index < length)
      return IsWordCharacter(element->Text[static_cast<size_t>(before ? index - 1 : index)]);
    element = before ? editor.PreviousElement(element) : editor.NextElement(element);
    // A run entered from behind is looked at from its end, one entered from the front from index
    // 0.
    index = before && element != nullptr ? static_cast<int>(element->Text.size()) : 0;
  }
  return false;
}

// Whether the selection a search made is a whole word.
bool SelectionIsWholeWord(const TKestRichEditor& editor) {
  const TSelection& match = editor.Selection();
  return !WordCharacterBeside(editor, match.FromElement(), match.FromChar(), true) &&
         !WordCharacterBeside(editor, match.ToElement(), match.ToChar(), false);
}

}  // namespace

// Selects the next match, or clears the selection and returns false. Without FindFromStart the
// search may run past the end and go on from the top, which FindWrapping does for the first match
// and the loop below does for those that follow.
bool RichTextEdit::find(const QString& text, FindFlags flags) {
  const TCallScope call(*this);
  TKestRichEditor& editor = FView->Editor();
  const std::u16string needle = FromQString(text);
  const bool matchCase = flags.testFlag(FindCaseSensitively);
  const bool fromStart = flags.testFlag(FindFromStart);
  // Past the last match the search goes on from the top, once.
  bool found = fromStart ? editor.FindFirst(needle, matchCase) : editor.FindWrapping(needle, matchCase);
  // A search that began at the top has no earlier part left to visit, so it counts as wrapped from
  // the outset.
  bool wrapped = fromStart;
  if (found && flags.testFlag(FindWholeWords)) {
    // Matches inside words are passed over until the search comes back to
    // the first match it made.
    const int first = editor.SelStart();
    // Looking for the whole word "cat" in "concat cat", the match at 3 is passed over and the one
    // at 7 is accepted. In "concat" alone, FindNext finds nothing, the search restarts at the top
    // and meets 3 again, which ends it.
    while (found && !SelectionIsWholeWord(editor)) {
      // FindNext takes no needle: it carries on the search last begun, so no other search may come
      // in between.
      found = editor.FindNext();
      if (!found && !wrapped) {
        wrapped = true;
        found = editor.FindFirst(needle, matchCase);
      }
      // Without this test a document whose matches all lie inside words would keep the loop going
      // round.
      if (found && editor.SelStart() == first) found = false;
    }
  }
  // A match that was passed over may still be selected here and must not look like a result.
  if (!found) editor.UnSelect();
  if (found) {
    // A search changes no text: the view moves to the match and repaints,
    // the layout stays.
    editor.ScrollToCaret();
    editor.DoRefresh();
  }
  return found;
}

bool RichTextEdit::replace(const QString& text, const QString& replacement, FindFlags flags) {
  const TCallScope call(*this);
  // Only a selection that already equals the text is replaced, usually the match of an earlier
  // find. With any other selection the call just searches, so repeated calls step through the
  // document.
  const bool matched = flags.testFlag(FindCaseSensitively)
                           ? selectedText() == text
                           : selectedText().compare(text, Qt::CaseInsensitive) == 0;
  // insertPlainText edits even a read-only document, so the state has to be tested here.
  if (matched && !isReadOnly()) insertPlainText(replacement);
  // FindFromStart is taken out, as the search should go on from the caret and not jump back to the
  // first match each time.
  find(text, flags & ~FindFlags(FindFromStart));
  // Tells whether the selection matched, not whether the search that followed found another match.
  return matched;
}

int RichTextEdit::replaceAll(const QString& text, const QString& replacement, FindFlags flags) {
  const TCallScope call(*this);
  // The read-only test is needed because insertPlainText does not make it; an empty text has no
  // occurrences to replace.
  if (text.isEmpty() || isReadOnly()) return 0;
  int count = 0;
  TKestRichEditor& editor = FView->Editor();
  const std::u16string needle = FromQString(text);
  const bool matchCase = flags.testFlag(FindCaseSensitively);
  // Each search starts after the last replacement, never inside one; there
  // cannot be more matches than characters.
  // One undo step for all of them.
  const TKestRichEditorBase::TUndoGroup step(editor);
  // The undo group was declared after the call scope and is therefore destroyed before it, so the
  // step is closed by the time the signals go out.
  bool found = editor.FindFirst(needle, matchCase);
  // The budget is fixed from the text before the first replacement: 5 characters allow at most 6
  // rounds. It ends the loop even if the replacement contains the search text, as when "a" becomes
  // "aa".
  for (int budget = static_cast<int>(Text(editor).size()) + 1; found && budget > 0; --budget) {
    if (!flags.testFlag(FindWholeWords) || SelectionIsWholeWord(editor)) {
      insertPlainText(replacement);
      ++count;
    }
    // Also runs after a match that was no whole word, which is passed over without being counted.
    found = editor.FindNext();
  }
  editor.UnSelect();
  return count;
}

// --- slots ---

void RichTextEdit::RunCommand(int command) {
  const TCallScope call(*this);
  TKestRichEditor& editor = FView->Editor();
  const auto editorCommand = static_cast<TEditorCommand>(command);
  // While the user may not edit, the slots only copy, as the keys do.
  if (editor.ReadOnly && editorCommand != TEditorCommand::ecCopy) return;
  // A slot can be called before the caret has been placed in any element.
  editor.EnsureCaret();
  editor.RunCommand(editorCommand);
}

void RichTextEdit::undo() { RunCommand(static_cast<int>(TEditorCommand::ecUndo)); }
void RichTextEdit::redo() { RunCommand(static_cast<int>(TEditorCommand::ecRedo)); }
void RichTextEdit::cut() { RunCommand(static_cast<int>(TEditorCommand::ecCut)); }
void RichTextEdit::copy() { RunCommand(static_cast<int>(TEditorCommand::ecCopy)); }
void RichTextEdit::paste() { RunCommand(static_cast<int>(TEditorCommand::ecPaste)); }
void RichTextEdit::selectAll() { RunCommand(static_cast<int>(TEditorCommand::ecSelectAll)); }

void RichTextEdit::clear() {
  const TCallScope call(*this);
  TKestRichEditor& editor = FView->Editor();
  // Returning early avoids an undo step that would change nothing and keeps an empty document from
  // becoming modified.
  if (editor.IsEmpty()) return;
  // The state has to be recorded before Clear, or there would be nothing to bring back.
  editor.PushUndo();
  editor.Clear();
  // Emptying is a change the user can undo, so the document is modified.
  editor.SetModified(true);
  editor.DoRefresh();
}

// The common path of the formatting slots: it refuses while the user may not edit, makes the
// change, then notifies and repaints. The callers reject unusable arguments beforehand, so that
// those do not count as a change.
void RichTextEdit::ApplyFormat(const std::function<void(TKestRichEditor&)>& change) {
  const TCallScope call(*this);
  TKestRichEditor& editor = FView->Editor();
  if (editor.ReadOnly) return;
  change(editor);
  editor.DoChange();
  editor.DoRefresh();
}

void RichTextEdit::setAlignment(Qt::Alignment alignment) {
  // The flags may be combined, so they are tested singly: Qt::AlignCenter holds AlignHCenter and
  // centres. Centre wins over right, and anything else, AlignJustify included, becomes left.
  const TAlignment value = alignment.testFlag(Qt::AlignHCenter) ? taCenter
                           : alignment.testFlag(Qt::AlignRight) ? taRightJustify
                                                                : taLeftJustify;
  ApplyFormat([value](TKestRichEditor& editor) { editor.SetSelectionAttribute(value); });
}

void RichTextEdit::setBold(bool bold) {
  ApplyFormat([bold](TKestRichEditor& editor) { editor.SetSelectionBold(bold); });
}

void RichTextEdit::setItalic(bool italic) {
  ApplyFormat([italic](TKestRichEditor& editor) { editor.SetSelectionItalic(italic); });
}

void RichTextEdit::setUnderline(bool underline) {
  ApplyFormat([underline](TKestRichEditor& editor) { editor.SetSelectionUnderline(underline); });
}

void RichTextEdit::setStrikeOut(bool strikeOut) {
  ApplyFormat([strikeOut](TKestRichEditor& editor) { editor.SetSelectionStrikeOut(strikeOut); });
}

void RichTextEdit::setFontFamily(const QString& family) {
  if (family.isEmpty()) return;
  ApplyFormat([name = FromQString(family)](TKestRichEditor& editor) { editor.SetSelectionFontName(name); });
}

void RichTextEdit::setFontPointSize(int points) {
  if (points <= 0) return;
  ApplyFormat([points](TKestRichEditor& editor) { editor.SetSelectionFontSize(points); });
}

void RichTextEdit::setTextColor(const QColor& color) {
  if (!color.isValid()) return;
  ApplyFormat([value = FromQColor(color)](TKestRichEditor& editor) { editor.SetSelectionColor(value); });
}

void RichTextEdit::setTextBackgroundColor(const QColor& color) {
  // An invalid or fully transparent colour removes the background, whereas setTextColor ignores an
  // invalid one.
  const TColor value = color.isValid() && color.alpha() > 0 ? FromQColor(color) : clNone;
  ApplyFormat([value](TKestRichEditor& editor) { editor.SetSelectionBkColor(value); });
}

void RichTextEdit::insertBulletList() {
  ApplyFormat([](TKestRichEditor& editor) { editor.SetSelectionBullets(btCircle); });
}

void RichTextEdit::insertNumberedList() {
  ApplyFormat([](TKestRichEditor& editor) { editor.SetSelectionBullets(btNumber); });
}

void RichTextEdit::increaseIndent() {
  // The value is a change, not a target: 24 pixels more here, 24 fewer in decreaseIndent.
  ApplyFormat([](TKestRichEditor& editor) { editor.SetSelectionIndent(kIndentStep); });
}

void RichTextEdit::decreaseIndent() {
  ApplyFormat([](TKestRichEditor& editor) {
    if (editor.CanUnindent()) editor.SetSelectionIndent(-kIndentStep);
  });
}

// --- spell checking ---

namespace {

// The widget's spell checking, made when a language is first set.
TSpellCheckTimer* SpellCheckOf(const TRichTextEditView& view) {
  // The timer is looked up among the view's direct children rather than kept in a member, so it
  // must stay a child of the view. Null means that no language has been set yet.
  return view.findChild<TSpellCheckTimer*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

QString RichTextEdit::spellCheckLanguage() const {
  const TSpellCheckTimer* spelling = SpellCheckOf(*FView);
  return spelling != nullptr ? spelling->Language() : QString();
}

void RichTextEdit::setSpellCheckLanguage(const QString& language) {
  // A language without an installed dictionary would check nothing: it is
  // refused, and the language before stays.
  if (!language.isEmpty() && TSpellChecker::FindDictionary(language.toStdString()).empty()) {
    Fail(tr("no spelling dictionary is installed for %1").arg(language));
    return;
  }
  TSpellCheckTimer* spelling = SpellCheckOf(*FView);
  if (spelling == nullptr) {
    // Switching off what was never switched on creates nothing.
    if (language.isEmpty()) return;
    spelling = new TSpellCheckTimer(*FView);
    // Setting a mark can cut a run, which moves the content counter and the
    // caret's element: no change of the text for the signals. When they had
    // reported everything before the marks, they are brought up to date.
    auto reported = std::make_shared<bool>(false);
    // Runs before marks are set and notes whether the signals are up to date in every value
    // compared here. The flag is shared through a pointer, since both callbacks outlive this
    // function and the second reads what the first wrote.
    spelling->Check().OnMarksChanging = [this, reported] {
      const TKestRichEditor& editor = FView->Editor();
      const TState& s = *FState;
      const TSelection& selection = editor.Selection();
      *reported = !s.EmitQueued && s.CallDepth == 0 && s.ContentVersion == editor.ContentVersion() &&
                  s.ModifyIndex == editor.ModifyIndex() && s.CaretElement == editor.Caret().Element &&
                  s.CaretIndex == editor.Caret().CharIndex() && s.From == selection.FromElement() &&
                  s.FromChar == selection.FromChar() && s.To == selection.ToElement() && s.ToChar == selection.ToChar();
    };
    spelling->Check().OnMarksChanged = [this, reported] {
      // With something still unreported, the stored state must stay as it is, or the next
      // EmitChanges would miss a real change.
      if (!*reported) return;
      const TKestRichEditor& editor = FView->Editor();
      TState& s = *FState;
      // ModifyIndex is not copied, so a difference in it is still reported as a change of the
      // text.
      s.ContentVersion = editor.ContentVersion();
      s.CaretElement = editor.Caret().Element;
      s.CaretIndex = editor.Caret().CharIndex();
      s.From = editor.Selection().FromElement();
      s.FromChar = editor.Selection().FromChar();
      s.To = editor.Selection().ToElement();
      s.ToChar = editor.Selection().ToChar();
    };
  }
  // Reached for a first and for a later language alike; an empty one gets here only when the timer
  // already exists.
  spelling->SetLanguage(language);
}

QStringList RichTextEdit::availableSpellCheckLanguages() { return TSpellCheckTimer::AvailableLanguages(); }

}  // namespace kest
