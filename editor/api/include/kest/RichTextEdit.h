/// @file RichTextEdit.h
/// The Kest rich-text editor as a Qt widget.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

#include "kest/KestEditorExport.h"

class QIODevice;
class QPagedPaintDevice;

namespace kest {

class TKestRichEditor;
class TRichTextEditView;

/// A rich-text editing widget: text runs in any font, size, style and
/// colour, paragraphs with alignment, bullet and numbered lists, tabs,
/// pictures, links and horizontal rules, with undo and redo, find and
/// replace, the clipboard, drag and drop and printing.
///
/// The document is read and written as the editor's own element stream
/// (".rte"), RTF, HTML and plain text. Signals follow QTextEdit's: each
/// fires once per change, after the change is complete, so a receiver may
/// read or change the editor.
///
/// The widget's font() is the font of text typed into a new document, and
/// its palette() gives the background (Base), the default text (Text), the
/// selection (Highlight, HighlightedText) and links (Link).
///
/// Properties (Q_PROPERTY, for Qt Designer, QML-style bindings and
/// QObject::setProperty): readOnly, modified, plainText (the user property),
/// html, rtf, zoomFactor, undoRedoEnabled, lineWrapWidth, lineSpacing,
/// tabChangesFocus, hideSelection, openLinks, autoLinks, cursorPosition,
/// selectedText, errorString and spellCheckLanguage; each has the getter and
/// setter below.
///
/// @code
/// kest::RichTextEdit editor;
/// editor.setHtml("<p>Hello <b>world</b></p>");
/// QObject::connect(&editor, &kest::RichTextEdit::textChanged, [&] { qDebug() << editor.toPlainText(); });
/// if (!editor.save("letter.rtf")) qWarning() << editor.errorString();
/// @endcode
class KEST_EDITOR_EXPORT RichTextEdit : public QWidget {
  Q_OBJECT
  // Whether the user may change the document (the program always may).
  Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
  // Whether the document changed since it was loaded, saved or set.
  Q_PROPERTY(bool modified READ isModified WRITE setModified NOTIFY modificationChanged)
  // The document as plain text; setting it replaces the document.
  Q_PROPERTY(QString plainText READ toPlainText WRITE setPlainText NOTIFY textChanged USER true)
  // The document as HTML; setting it replaces the document.
  Q_PROPERTY(QString html READ toHtml WRITE setHtml NOTIFY textChanged)
  // The document as RTF; setting it replaces the document.
  Q_PROPERTY(QString rtf READ toRtf WRITE setRtf NOTIFY textChanged)
  // The scale the document is shown at (1 is 100 %), from 0.1 to 10.
  Q_PROPERTY(qreal zoomFactor READ zoomFactor WRITE setZoomFactor NOTIFY zoomFactorChanged)
  // Whether changes are recorded for undo (off empties the history).
  Q_PROPERTY(bool undoRedoEnabled READ isUndoRedoEnabled WRITE setUndoRedoEnabled)
  // Lines wrap at this width in pixels; 0 wraps them at the view's width.
  Q_PROPERTY(int lineWrapWidth READ lineWrapWidth WRITE setLineWrapWidth)
  // Extra pixels between lines.
  Q_PROPERTY(int lineSpacing READ lineSpacing WRITE setLineSpacing)
  // Whether Tab moves the focus on instead of inserting a tab.
  Q_PROPERTY(bool tabChangesFocus READ tabChangesFocus WRITE setTabChangesFocus)
  // Whether the selection is hidden while the widget has no focus.
  Q_PROPERTY(bool hideSelection READ hideSelection WRITE setHideSelection)
  // Whether a click on a link (with Ctrl held) also opens it on the
  // desktop; linkActivated fires either way.
  Q_PROPERTY(bool openLinks READ openLinks WRITE setOpenLinks)
  // Whether typed web and mail addresses become links.
  Q_PROPERTY(bool autoLinks READ autoLinks WRITE setAutoLinks)
  // The caret as a character position (a paragraph break counts two).
  Q_PROPERTY(int cursorPosition READ cursorPosition WRITE setCursorPosition NOTIFY cursorPositionChanged)
  // The selected text (empty without a selection).
  Q_PROPERTY(QString selectedText READ selectedText)
  // The message of the last failed load, save or print.
  Q_PROPERTY(QString errorString READ errorString)
  // Spell checking: the language words are checked in ("" is off).
  Q_PROPERTY(QString spellCheckLanguage READ spellCheckLanguage WRITE setSpellCheckLanguage)

 public:
  /// The file formats of load() and save().
  enum class Format {
    Native,  ///< the editor's own element stream, ".rte"
    Rtf,     ///< Rich Text Format, ".rtf"
    Html,    ///< HTML, ".html" or ".htm"
    Text,    ///< plain text, ".txt"
  };
  Q_ENUM(Format)

  /// How find() searches.
  enum FindFlag {
    FindCaseSensitively = 0x1,  ///< letters must match in case
    FindWholeWords = 0x2,       ///< the match must be a whole word
    FindFromStart = 0x4,        ///< search from the top, not after the caret
  };
  Q_DECLARE_FLAGS(FindFlags, FindFlag)
  Q_FLAG(FindFlags)

  /// How load() treats a native file with damaged records.
  enum class LoadOption {
    Strict,   ///< fail and keep the document as it is
    Salvage,  ///< load every record that can be read
  };

  explicit RichTextEdit(QWidget* parent = nullptr);
  ~RichTextEdit() override;

  /// The library's version, "major.minor.patch".
  [[nodiscard]] static QString version();
  /// The format a file name's extension names; false when it names none.
  static bool formatForFileName(const QString& fileName, Format* format);

  // --- content ---
  [[nodiscard]] QString toPlainText() const;
  [[nodiscard]] QString toHtml() const;
  [[nodiscard]] QString toRtf() const;
  /// Whether the document holds no element.
  [[nodiscard]] bool isEmpty() const;
  /// Whether saving as plain text would lose anything: character formats,
  /// fonts, sizes or colours other than the widget's, an alignment other
  /// than left, indents, lists, pictures or rules. Links whose text is
  /// their address come back when the text is loaded, so they do not count.
  [[nodiscard]] bool hasFormatting() const;

  /// Replaces the document with the file at path, its format taken from
  /// the extension. On failure the document and modified() stay as they
  /// were and errorString() says why. A loaded document is unmodified and
  /// its undo history empty.
  bool load(const QString& path, LoadOption option = LoadOption::Strict);
  /// The same from a device open for reading. HTML read this way loads no
  /// local pictures (it has no folder of its own).
  bool load(QIODevice* device, Format format, LoadOption option = LoadOption::Strict);
  /// Writes the document to path in the format its extension names,
  /// through a temporary file renamed over the target (a failed save
  /// leaves the old file). A saved document is unmodified. Plain text is
  /// written in the encoding (and byte-order mark) and with the line ends
  /// of the text file last loaded; after any other load or set, and in a
  /// new widget, as UTF-8 without a mark with LF line ends.
  bool save(const QString& path);
  /// The same to a device open for writing.
  bool save(QIODevice* device, Format format);
  /// Where a damaged native file loaded with LoadOption::Strict went
  /// wrong: the byte offset of the first damaged record, or -1.
  [[nodiscard]] qint64 damagedAt() const;
  [[nodiscard]] QString errorString() const;

  /// Prints the whole document on printer (a QPrinter or a QPdfWriter),
  /// with a margin of a twentieth of the page.
  bool print(QPagedPaintDevice* printer);
  /// Writes the document as a PDF file (A4 pages).
  bool exportPdf(const QString& path);

  // --- state ---
  [[nodiscard]] bool isReadOnly() const;
  void setReadOnly(bool readOnly);
  [[nodiscard]] bool isModified() const;
  [[nodiscard]] bool isUndoAvailable() const;
  [[nodiscard]] bool isRedoAvailable() const;
  [[nodiscard]] bool isUndoRedoEnabled() const;
  void setUndoRedoEnabled(bool enabled);
  [[nodiscard]] qreal zoomFactor() const;
  [[nodiscard]] int lineWrapWidth() const;
  void setLineWrapWidth(int pixels);
  [[nodiscard]] int lineSpacing() const;
  void setLineSpacing(int pixels);
  [[nodiscard]] bool tabChangesFocus() const;
  void setTabChangesFocus(bool changesFocus);
  [[nodiscard]] bool hideSelection() const;
  void setHideSelection(bool hide);
  [[nodiscard]] bool openLinks() const;
  void setOpenLinks(bool open);
  [[nodiscard]] bool autoLinks() const;
  void setAutoLinks(bool automatic);

  // --- caret, selection and the format there ---
  [[nodiscard]] int cursorPosition() const;
  void setCursorPosition(int position);
  [[nodiscard]] bool hasSelection() const;
  [[nodiscard]] QString selectedText() const;
  /// Selects length characters from position start.
  void select(int start, int length);
  [[nodiscard]] int selectionStart() const;
  [[nodiscard]] int selectionLength() const;
  /// The format at the caret (or of the text typed next).
  [[nodiscard]] bool fontBold() const;
  [[nodiscard]] bool fontItalic() const;
  [[nodiscard]] bool fontUnderline() const;
  [[nodiscard]] QString fontFamily() const;
  [[nodiscard]] int fontPointSize() const;
  [[nodiscard]] QColor textColor() const;
  [[nodiscard]] Qt::Alignment alignment() const;
  /// Whether the caret's paragraph is a bullet or a numbered list item.
  [[nodiscard]] bool inBulletList() const;
  [[nodiscard]] bool inNumberedList() const;

  /// Finds text after the caret (wrapping to the top once the end is
  /// passed) and selects it; false when there is no match.
  bool find(const QString& text, FindFlags flags = {});
  /// Replaces the selected match of the last find() and finds the next.
  bool replace(const QString& text, const QString& replacement, FindFlags flags = {});
  /// Replaces every match as one undo step; returns how many were replaced.
  int replaceAll(const QString& text, const QString& replacement, FindFlags flags = {});

  // --- spell checking ---
  /// The language words are checked in as they are typed and the document
  /// is read while the widget is idle: the name of a hunspell dictionary
  /// ("en_US"; "en-US" and a bare "en" find it too). Misspelt words get a
  /// red wavy underline; the context menu of one offers the dictionary's
  /// suggestions, "Ignore" (for the rest of the session) and "Add to
  /// dictionary", which appends the word to the personal word list
  /// $XDG_CONFIG_HOME/kest/words-<dictionary>.txt (~/.config by default),
  /// one word a line. Off ("") by default. A language without an installed
  /// dictionary is refused: the language before stays and errorString()
  /// says why. To follow the desktop's language:
  /// setSpellCheckLanguage(QLocale::system().name()).
  [[nodiscard]] QString spellCheckLanguage() const;
  void setSpellCheckLanguage(const QString& language);
  /// The installed dictionaries (in $XDG_DATA_HOME/hunspell, hunspell under
  /// each folder of $XDG_DATA_DIRS and /usr/share/hunspell), sorted.
  [[nodiscard]] static QStringList availableSpellCheckLanguages();

 public Q_SLOTS:
  void undo();
  void redo();
  void cut();
  void copy();
  void paste();
  void selectAll();
  /// Empties the document (one undo step).
  void clear();
  void setPlainText(const QString& text);
  /// Replaces the document with html; pictures come only from data: URIs.
  void setHtml(const QString& html);
  void setRtf(const QString& rtf);
  /// Inserts text at the caret, replacing the selection.
  void insertPlainText(const QString& text);
  void setModified(bool modified = true);
  void setZoomFactor(qreal factor);
  /// Zooms in or out by range steps of 10 %.
  void zoomIn(int range = 1);
  void zoomOut(int range = 1);
  /// The formatting slots apply to the selection, or with none to the word
  /// at the caret or the text typed next.
  void setAlignment(Qt::Alignment alignment);
  void setBold(bool bold);
  void setItalic(bool italic);
  void setUnderline(bool underline);
  void setStrikeOut(bool strikeOut);
  void setFontFamily(const QString& family);
  void setFontPointSize(int points);
  void setTextColor(const QColor& color);
  void setTextBackgroundColor(const QColor& color);
  /// Makes the selected paragraphs a bullet list, or ends the list they
  /// are in when it is one already.
  void insertBulletList();
  /// The same with a numbered list.
  void insertNumberedList();
  void increaseIndent();
  void decreaseIndent();

 Q_SIGNALS:
  void textChanged();
  void selectionChanged();
  void cursorPositionChanged();
  void undoAvailable(bool available);
  void redoAvailable(bool available);
  /// Whether there is a selection to copy or cut.
  void copyAvailable(bool available);
  void modificationChanged(bool modified);
  void zoomFactorChanged(qreal factor);
  /// A link was clicked (with Ctrl held unless the widget is read-only).
  void linkActivated(const QUrl& link);

 private:
  friend class TRichTextEditView;
  // Compares the state with what the signals last said and emits the
  // differences.
  void EmitChanges();
  bool Fail(const QString& message);
  bool LoadBytes(QIODevice& device, Format format, const QString& folder, LoadOption option);
  // Runs a command of the editor's key map (an internal command number),
  // as its key would, without a key event.
  void RunCommand(int command);
  // Runs a formatting change unless the widget is read-only.
  void ApplyFormat(const std::function<void(TKestRichEditor&)>& change);

  TRichTextEditView* FView;
  struct TState;
  // Emits what a public call changed when the outermost call returns.
  class TCallScope;
  std::unique_ptr<TState> FState;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RichTextEdit::FindFlags)

}  // namespace kest
