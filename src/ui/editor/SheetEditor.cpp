/*
 * Wraps a QScintilla control as the sheet editor and turns its byte positions into lines, 1-based
 * columns and characters. Edits are reported through changed(): m_silent suppresses the report,
 * and while m_batchDepth is above zero the report is held in m_changePending. m_noLines tells an
 * empty text with no lines apart from one that holds a single empty line. The editor owns three
 * indicators and the reading places in m_places, which are forgotten past each edit so that the
 * indicators read the text in view from a place before it. Bookmarks are markers in their own
 * margin, one marker per bookmark number.
 */
#include "ui/editor/SheetEditor.h"

#include "ui/editor/ChangeBatch.h"
#include "ui/editor/ColourSwatches.h"
#include "ui/editor/EditorAccessible.h"
#include "ui/editor/InvalidValues.h"
#include "ui/editor/UnknownNames.h"

#include "core/document/TextFileFormat.h"
#include "core/editor/IndentRules.h"
#include "core/editor/SheetFormatter.h"
#include "core/settings/EditorSettings.h"
#include "ui/editor/UndoGroup.h"
#include "ui/editor/highlighter/CssLexer.h"
#include "ui/widgets/FileDrop.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace {

// Margin 0 shows the line numbers and margin 1 the bookmark symbols.
constexpr int kLineNumberMargin = 0;
constexpr int kBookmarkMargin = 1;
// One bit per bookmark marker. With 3 bookmarks, for example, the mask is binary 111, covering
// markers 0 to 2.
constexpr int kBookmarkMask = (1 << SheetEditor::kBookmarks) - 1;
// Pixels added to the width of the widest line number.
constexpr int kGutterPadding = 5;

} // namespace

// The indicators are built with the editor itself. Those based on InViewIndicator become its
// QObject children, so they go when it goes. configure runs before clearControlKeys.
SheetEditor::SheetEditor(QWidget *parent)
    : QsciScintilla(parent), m_colourSwatches(new ColourSwatches(*this)), m_unknownNames(new UnknownNames(*this)),
      m_invalidValues(new InvalidValues(*this))
{
    EditorAccessible::install();
    configure();
    clearControlKeys();
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int, int, int, int, int, int, int) {
                onModified(position, type);
            });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        // An undo that moves the caret back along its line reports only the content.
        const long position = currentPos();
        // A selection update always counts. A content update counts only when the caret really
        // stands somewhere new, so typing that is already reported as a selection change is not
        // reported twice.
        if ((updated & SC_UPDATE_SELECTION) || ((updated & SC_UPDATE_CONTENT) && position != m_reportedCaret)) {
            m_reportedCaret = position;
            emit caretMoved();
            EditorAccessible::reportCaret(*this);
        }
    });
    // The count of lines can gain a digit, which widens the number margin.
    connect(this, &QsciScintilla::linesChanged, this, &SheetEditor::updateGutterWidth);
    // The list and the tips' notices, in the editor's own terms.
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, &SheetEditor::characterTyped);
    connect(this, qOverload<const char *, int>(&QsciScintillaBase::SCN_USERLISTSELECTION), this,
            [this](const char *item, int) { emit listItemChosen(QString::fromUtf8(item)); });
    connect(this, &QsciScintillaBase::SCN_AUTOCCANCELLED, this, &SheetEditor::listCancelled);
    connect(this, &QsciScintillaBase::SCN_DWELLSTART, this,
            [this](int position, int x, int y) { emit hoverStarted(position, QPoint(x, y)); });
    connect(this, &QsciScintillaBase::SCN_DWELLEND, this, [this](int, int, int) { emit hoverEnded(); });
    // The slider value is a visible line. It is mapped to a document line and made 1-based, so the
    // top line shows as 1.
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int value) {
        const long top = send(SCI_DOCLINEFROMVISIBLE, value) + 1;
        QToolTip::showText(QCursor::pos(), QStringLiteral("Top Line: %1").arg(top), this);
    });
}

// w and l default to 0, so messages that take no arguments need none.
long SheetEditor::send(unsigned int msg, unsigned long w, long l) const
{
    return SendScintilla(msg, w, l);
}

void SheetEditor::configure()
{
    setUtf8(true);
    setEolMode(EolUnix); // the buffer keeps LF; the file's own style is used on saving
    // Lines in view keep their layout between paints: a long (minified) line is laid out
    // once per change, not again for every question about where its text stands.
    send(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);

    // The control takes sizes in points only: 10 points are 13 pixels at 96 dpi.
    QFont font(QStringLiteral("Courier New"));
    // If Courier New is missing, the hint still asks for a fixed-pitch face.
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10);
    setFont(font);
    setColor(palette().color(QPalette::WindowText));

    // A dark red selection, with the palette's highlighted text colour on it.
    setSelectionBackgroundColor(QColor(128, 0, 0));
    setSelectionForegroundColor(palette().color(QPalette::HighlightedText));
    setEdgeMode(EdgeLine);
    setEdgeColumn(80);
    setEdgeColor(QColor(192, 192, 192));

    setTabWidth(IndentRules::kTabWidth);
    setIndentationsUseTabs(false);
    setIndentationWidth(0); // indenting a block uses the tab width
    setAutoIndent(false); // Enter does its own indenting and trimming
    // The caret may stand past the line end; replaceSelection and the caret column calls take this
    // virtual space into account.
    send(SCI_SETVIRTUALSPACEOPTIONS, SCVS_USERACCESSIBLE | SCVS_RECTANGULARSELECTION);
    setBraceMatching(SloppyBraceMatch);

    // The completion list comes ranked; the control sorts a copy for its own search.
    send(SCI_AUTOCSETSEPARATOR, '\n');
    // The list shows at most 12 rows and matches typed text regardless of case. Custom order keeps
    // the ranked order in which showList passes the words. The newline separator matches the join
    // in showList.
    send(SCI_AUTOCSETMAXHEIGHT, 12);
    send(SCI_AUTOCSETIGNORECASE, 1);
    send(SCI_AUTOCSETORDER, SC_ORDER_CUSTOM);
    send(SCI_SETMOUSEDWELLTIME, 600); // the tips over a name

    setCaretLineVisible(true);
    setCaretLineBackgroundColor(QColor(244, 209, 128));
    // The caret line stays coloured even when the editor loses focus.
    send(SCI_SETCARETLINEVISIBLEALWAYS, 1);

    QFont gutterFont(QStringLiteral("Terminal"));
    gutterFont.setStyleHint(QFont::Monospace);
    // A fractional point size, because 8 points would not give 11 pixels.
    gutterFont.setPointSizeF(8.25); // 11 pixels at 96 dpi
    setMarginsFont(gutterFont);
    setMarginsBackgroundColor(palette().color(QPalette::Button));
    setMarginsForegroundColor(palette().color(QPalette::ButtonText));
    setMarginType(kLineNumberMargin, NumberMargin);
    setMarginLineNumbers(kLineNumberMargin, true);
    setMarginType(kBookmarkMargin, SymbolMargin);
    // Only the bookmark margin shows markers; the line number margin takes none.
    setMarginMarkerMask(kBookmarkMargin, kBookmarkMask);
    setMarginMarkerMask(kLineNumberMargin, 0);
    setMarginWidth(kBookmarkMargin, 14);
    // Bookmark i is drawn as the character '0'+i, in white on navy.
    for (int i = 0; i < kBookmarks; ++i) {
        markerDefine(char('0' + i), i);
        setMarkerBackgroundColor(QColor(0, 0, 128), i);
        setMarkerForegroundColor(Qt::white, i);
    }
    setFolding(NoFoldStyle);
    updateGutterWidth();

    setWhitespaceVisibility(WsInvisible);
    setEolVisibility(false);

    // Text is measured in short runs of one colour that are kept for reuse; with room
    // for many, an edit in a very long line re-measures only what changed.
    send(SCI_SETPOSITIONCACHE, 1 << 16);

    // The horizontal scroll bar follows the longest line shown instead of a fixed width.
    send(SCI_SETSCROLLWIDTH, 1);
    // The starting width of 1 grows as wider lines are shown.
    send(SCI_SETSCROLLWIDTHTRACKING, 1);
}

// Clears the QScintilla command set as well as the control's raw key map, so no key is bound twice
// or left behind.
void SheetEditor::clearControlKeys()
{
    // The editor offers exactly its own key table; with no key in the control's
    // command set, every main-menu shortcut reaches its action.
    standardCommands()->clearKeys();
    standardCommands()->clearAlternateKeys();
    send(SCI_CLEARALLCMDKEYS);
}

// Starts at four digits and adds one for each factor of ten from 10000 lines up. For 123456 lines
// this gives 6 digits, and the width of seven nines plus the padding. The width is 0 when the
// gutter or the line numbers are off.
void SheetEditor::updateGutterWidth()
{
    int digits = 4;
    for (long n = send(SCI_GETLINECOUNT); n >= 10000; n /= 10)
        ++digits;
    setMarginWidth(kLineNumberMargin,
                   m_gutterVisible && m_lineNumbers
                       ? QFontMetrics(font()).horizontalAdvance(QString(digits + 1, QLatin1Char('9'))) + kGutterPadding
                       : 0);
}

void SheetEditor::onModified(int position, int type)
{
    // Reading places at or past an edit no longer match the shifted text, while those before it
    // are kept.
    if (type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))
        m_places.forgetAfter(position);
    // The control reports the caret an undo or redo moved only when it next paints;
    // the caret's field should not wait for that.
    if ((type & (SC_PERFORMED_UNDO | SC_PERFORMED_REDO)) && !m_caretCheckQueued) {
        m_caretCheckQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_caretCheckQueued = false;
                m_reportedCaret = currentPos();
                emit caretMoved();
            },
            Qt::QueuedConnection);
    }
    // Any insertion gives the text lines again, even into an empty text that had none.
    if (type & SC_MOD_INSERTTEXT)
        m_noLines = false;
    // Changes of style or markers and silent replacements report nothing.
    if (!(type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) || m_silent)
        return;
    m_changePending = true;
    if (m_batchDepth == 0) {
        m_changePending = false;
        emit changed();
    }
}

// ---- line list ----

int SheetEditor::lineCount() const
{
    // An empty control still reports one line, so m_noLines decides between 0 and 1.
    if (send(SCI_GETTEXTLENGTH) == 0)
        return m_noLines ? 0 : 1;
    return int(send(SCI_GETLINECOUNT));
}

// Drops the line end that the control returns with the line, whether it is LF, CR or both.
QString SheetEditor::line(int index) const
{
    QString t = text(index);
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    return t;
}

QStringList SheetEditor::allLines() const
{
    const QString all = text();
    // An empty text gives no lines or one empty line, as m_noLines says, to match lineCount.
    if (all.isEmpty())
        return m_noLines ? QStringList() : QStringList(QString());
    QStringList result = TextFileFormat::splitLines(all);
    // A final line end leaves an empty line after it, as the analysis counts it.
    if (all.endsWith(QLatin1Char('\n')) || all.endsWith(QLatin1Char('\r')) || all.endsWith(QChar(0)))
        result << QString();
    return result;
}

// Reads the control's buffer directly; the length is in bytes and is decoded as UTF-8.
QString SheetEditor::wholeText() const
{
    const long length = send(SCI_GETTEXTLENGTH);
    const auto *bytes = reinterpret_cast<const char *>(send(SCI_GETCHARACTERPOINTER));
    return QString::fromUtf8(bytes, length);
}

// An empty list sets m_noLines. A list holding one empty string gives the same empty text but
// counts as one line.
void SheetEditor::setLines(const QStringList &newLines)
{
    setWholeText(newLines.join(QLatin1Char('\n')), !newLines.isEmpty());
}

// Bookmarks, undo history and the modified state all start afresh with the new text. m_silent
// keeps the control's insert notice from being reported as an edit.
void SheetEditor::setWholeText(QString text, bool hasLines)
{
    ++m_silent;
    markerDeleteAll();
    {
        const QByteArray bytes = text.toUtf8();
        // The QString is dropped before SETTEXT, so only the UTF-8 bytes and the control's buffer
        // are held at that point.
        text = QString();
        SendScintilla(SCI_SETTEXT, bytes.constData());
    }
    m_noLines = !hasLines;
    send(SCI_EMPTYUNDOBUFFER);
    send(SCI_SETSAVEPOINT);
    send(SCI_GOTOPOS, 0);
    send(SCI_CHOOSECARETX);
    --m_silent;
    emit caretMoved(); // the control does not count a new text as a caret move
    // Inside a batch the replacement is left pending in m_replacePending instead.
    if (m_batchDepth == 0)
        emit textReplaced();
    else
        m_replacePending = true;
}

// An index inside the text inserts the text plus a newline at the start of that line; a negative
// index is treated as 0. Any later index appends, with a leading newline unless there are no lines
// yet. For example, ["a"] at index 1 gives "a\nb". m_silent keeps changed() from being emitted.
void SheetEditor::insertRecordedLine(int index, const QString &text)
{
    ++m_silent;
    if (index < lineCount()) {
        const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
        SendScintilla(SCI_INSERTTEXT, send(SCI_POSITIONFROMLINE, qMax(0, index)), bytes.constData());
    } else {
        const QByteArray bytes = (lineCount() == 0 ? text : QLatin1Char('\n') + text).toUtf8();
        SendScintilla(SCI_INSERTTEXT, send(SCI_GETTEXTLENGTH), bytes.constData());
        m_noLines = false;
    }
    --m_silent;
}

// The lines are joined with newlines and sent as a single insertion at the end. A newline comes
// first when the text already has lines, so existing last lines are never extended.
void SheetEditor::appendRecordedLines(const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    ChangeBatch batch(*this);
    UndoGroup group(*this);
    QString text = lines.join(QLatin1Char('\n'));
    if (lineCount() != 0)
        text.prepend(QLatin1Char('\n'));
    const QByteArray bytes = text.toUtf8();
    SendScintilla(SCI_INSERTTEXT, send(SCI_GETTEXTLENGTH), bytes.constData());
    m_noLines = false;
}

// Leaves no lines at all, not one empty line.
void SheetEditor::clearAll()
{
    setLines({});
}

// Replaces the selection, or inserts at the caret when nothing is selected.
void SheetEditor::replaceSelection(const QString &text)
{
    ChangeBatch batch(*this);
    QString insertion = text;
    // Text typed right of the line end is padded with blanks; do the same here.
    if (!hasSelectedText()) {
        // For a caret 3 columns past the end of "ab", virtualSpace is 3 and the text gets 3
        // leading blanks.
        const long main = send(SCI_GETMAINSELECTION);
        const long virtualSpace = send(SCI_GETSELECTIONNCARETVIRTUALSPACE, main);
        insertion.prepend(QString(int(virtualSpace), QLatin1Char(' ')));
        // The empty selection at the real position drops the virtual space, which the blanks now
        // stand for.
        send(SCI_SETEMPTYSELECTION, currentPos());
    }
    const QByteArray bytes = insertion.toUtf8();
    SendScintilla(SCI_REPLACESEL, 0UL, bytes.constData());
    send(SCI_CHOOSECARETX);
}

void SheetEditor::formatSheet()
{
    // SheetFormatter works in QString characters, while the control works in UTF-8 bytes.
    const QString text = wholeText();
    const auto *bytes = reinterpret_cast<const char *>(send(SCI_GETCHARACTERPOINTER));
    // Characters of the text from the control's byte positions, and back.
    const auto characters = [&](long position) { return QString::fromUtf8(bytes, position).size(); };
    const auto bytesOf = [](QStringView t) { return long(QStringView(t).toUtf8().size()); };

    const QString indent = indentationsUseTabs() ? QStringLiteral("\t") : QString(tabWidth(), QLatin1Char(' '));
    QList<SheetFormatter::Edit> edits = SheetFormatter::edits(text, indent);
    const long anchorBytes = send(SCI_GETANCHOR);
    const long caretBytes = currentPos();
    const qsizetype anchor = characters(anchorBytes);
    // With no selection, the anchor's count is reused instead of decoding a second time.
    const qsizetype caret = anchorBytes == caretBytes ? anchor : characters(caretBytes);
    if (anchor != caret)
        edits = SheetFormatter::within(edits, qMin(anchor, caret), qMax(anchor, caret));
    if (edits.isEmpty())
        return;

    // One replacement from the first change to the last.
    const qsizetype from = edits.first().start;
    const qsizetype to = edits.last().end;
    const QString result = SheetFormatter::applied(text, edits);
    const qsizetype replacedTo = SheetFormatter::positionAfter(edits, to);
    const QByteArray replacement = QStringView(result).sliced(from, replacedTo - from).toUtf8();
    // Byte offsets for the control are measured from the original text's characters.
    const long start = bytesOf(QStringView(text).first(from));
    const long end = start + bytesOf(QStringView(text).sliced(from, to - from));

    ChangeBatch batch(*this);
    send(SCI_SETTARGETRANGE, start, end);
    SendScintilla(SCI_REPLACETARGET, replacement.size(), replacement.constData());
    // Anchor and caret are moved through the edits, so the selection keeps its place in the
    // reformatted text.
    const long newAnchor = bytesOf(QStringView(result).first(SheetFormatter::positionAfter(edits, anchor)));
    const long newCaret = bytesOf(QStringView(result).first(SheetFormatter::positionAfter(edits, caret)));
    send(SCI_SETSEL, newAnchor, newCaret);
    send(SCI_CHOOSECARETX);
    send(SCI_SCROLLCARET);
}

// ---- caret ----

long SheetEditor::currentPos() const
{
    return send(SCI_GETCURRENTPOS);
}

int SheetEditor::caretLine() const
{
    // The control counts lines from 0; callers count from 1.
    return int(send(SCI_LINEFROMPOSITION, currentPos())) + 1;
}

int SheetEditor::caretColumn() const
{
    // Columns count tabs at their display width and include virtual space, 1-based.
    const long main = send(SCI_GETMAINSELECTION);
    return int(send(SCI_GETCOLUMN, currentPos()) + send(SCI_GETSELECTIONNCARETVIRTUALSPACE, main)) + 1;
}

// Unlike caretColumn, this counts characters, so a tab counts as one, plus any virtual space.
int SheetEditor::caretCharacterColumn() const
{
    const long pos = currentPos();
    const long lineStart = send(SCI_POSITIONFROMLINE, send(SCI_LINEFROMPOSITION, pos));
    const long main = send(SCI_GETMAINSELECTION);
    return int(send(SCI_COUNTCHARACTERS, lineStart, pos) + send(SCI_GETSELECTIONNCARETVIRTUALSPACE, main)) + 1;
}

void SheetEditor::setCaretPosition(int line, int column)
{
    // The line is clamped to the text. FINDCOLUMN stops at the line end, and the rest becomes
    // virtual space: column 6 on "ab" gives wanted 5, reached 2 and 3 columns of virtual space.
    const long lineIndex = qBound(0L, long(line) - 1, send(SCI_GETLINECOUNT) - 1);
    const long wanted = qMax(0, column - 1);
    const long pos = send(SCI_FINDCOLUMN, lineIndex, wanted);
    const long reached = send(SCI_GETCOLUMN, pos);
    send(SCI_SETSEL, pos, pos);
    const long virtualSpace = wanted > reached ? wanted - reached : 0;
    send(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, virtualSpace);
    send(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, virtualSpace);
    send(SCI_CHOOSECARETX);
    send(SCI_SCROLLCARET);
}

// Keeps the current column, virtual space included, on the new line.
void SheetEditor::setCaretLine(int line)
{
    setCaretPosition(line, caretColumn());
}

void SheetEditor::setCaretColumn(int column)
{
    setCaretPosition(caretLine(), column);
}

// ---- state ----

bool SheetEditor::isDocumentModified() const
{
    return send(SCI_GETMODIFY) != 0;
}

void SheetEditor::clearModified()
{
    send(SCI_SETSAVEPOINT);
}

bool SheetEditor::canUndoEdit() const
{
    return send(SCI_CANUNDO) != 0;
}

bool SheetEditor::canRedoEdit() const
{
    return send(SCI_CANREDO) != 0;
}

// The mark is only drawn, so a repaint is all that a change needs.
void SheetEditor::setLineEndMark(const QString &mark)
{
    m_lineEndMark = mark;
    viewport()->update();
}

void SheetEditor::paintEvent(QPaintEvent *e)
{
    QsciScintilla::paintEvent(e);
    // The control's own LF mark is correct as it stands; other line ends are painted over it.
    if (m_specialChars && m_lineEndMark != QLatin1String("LF"))
        paintLineEndMarks();
}

// The control names the line end it holds, always LF; over its mark goes the name of
// the line end the file will get, drawn the way the control draws its own.
void SheetEditor::paintLineEndMarks()
{
    QPainter painter(viewport());
    QFont font = lexer() ? lexer()->defaultFont() : this->font();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QColor ink = lexer() ? lexer()->defaultColor() : color();
    const QColor paper = lexer() ? lexer()->defaultPaper() : this->paper();
    const long lastLine = send(SCI_GETLINECOUNT) - 1;
    const long firstVisible = send(SCI_GETFIRSTVISIBLELINE);
    // One more than the lines fully on screen, for the line cut off at the bottom.
    const long shown = send(SCI_LINESONSCREEN) + 1;
    for (long visible = firstVisible; visible < firstVisible + shown; ++visible) {
        const long line = send(SCI_DOCLINEFROMVISIBLE, visible);
        if (line >= lastLine) // the last line has no line end in the control
            break;
        const long end = send(SCI_GETLINEENDPOSITION, line);
        const int x = int(send(SCI_POINTXFROMPOSITION, 0, end));
        const int y = int(send(SCI_POINTYFROMPOSITION, 0, end));
        const int height = int(send(SCI_TEXTHEIGHT, line));
        // Box sized to the mark's text plus 2 pixels, inset by 1 from the line's height.
        const QRect blob(x + 1, y + 1, metrics.horizontalAdvance(m_lineEndMark) + 2, height - 2);
        // Line ends right of the viewport are skipped, but later lines may still end in view.
        if (blob.left() >= viewport()->width())
            continue;
        // A 1-pixel paper frame covers the control's own mark behind the box.
        painter.fillRect(blob.adjusted(-1, -1, 1, 1), paper);
        painter.fillRect(blob, ink);
        painter.setPen(paper);
        painter.drawText(blob, Qt::AlignCenter, m_lineEndMark);
    }
}

void SheetEditor::setShowSpecialChars(bool on)
{
    // m_specialChars also decides in paintEvent whether the line end names are drawn.
    m_specialChars = on;
    setWhitespaceVisibility(on ? WsVisible : WsInvisible);
    setEolVisibility(on);
}

// Hides the bookmark margin too. updateGutterWidth hides the numbers as well, whatever
// m_lineNumbers says.
void SheetEditor::setGutterVisible(bool on)
{
    m_gutterVisible = on;
    setMarginWidth(kBookmarkMargin, on ? 14 : 0);
    updateGutterWidth();
}

void SheetEditor::setLineNumbersVisible(bool on)
{
    m_lineNumbers = on;
    updateGutterWidth();
}

void SheetEditor::setColourSwatchesVisible(bool on)
{
    m_colourSwatches->setEnabled(on);
}

bool SheetEditor::colourSwatchesVisible() const
{
    return m_colourSwatches->isEnabled();
}

void SheetEditor::setCompletionEnabled(bool on)
{
    m_completion = on;
    // Turning completion off also closes a list that is open.
    if (!on)
        send(SCI_AUTOCCANCEL);
}

void SheetEditor::setPropertyTipsEnabled(bool on)
{
    m_propertyTips = on;
    if (!on)
        send(SCI_CALLTIPCANCEL);
}

int SheetEditor::colourSwatchIndicator() const
{
    return m_colourSwatches->indicator();
}

void SheetEditor::setUnknownNamesMarked(bool on)
{
    m_unknownNames->setEnabled(on);
}

bool SheetEditor::unknownNamesMarked() const
{
    return m_unknownNames->isEnabled();
}

void SheetEditor::setKnownPropertyNames(const QStringList &names, const QHash<QString, QStringList> &descriptors)
{
    m_unknownNames->setKnown(names, descriptors);
}

Css::Place SheetEditor::readingPlace(long position) const
{
    // Positions outside the text are clamped to it. The reader hands m_places byte views of the
    // control's text; GETRANGEPOINTER makes each range contiguous first.
    position = std::clamp(position, 0L, send(SCI_GETLENGTH));
    return m_places.before(position, [this](qsizetype from, qsizetype to) {
        return QByteArrayView(reinterpret_cast<const char *>(send(SCI_GETRANGEPOINTER, from, to - from)), to - from);
    });
}

int SheetEditor::unknownNameIndicator() const
{
    return m_unknownNames->indicator();
}

QString SheetEditor::unknownNameAt(long position) const
{
    const int indicator = m_unknownNames->indicator();
    // Empty when the marks are off, the position is negative or it holds no mark.
    if (!m_unknownNames->isEnabled() || position < 0 || !send(SCI_INDICATORVALUEAT, indicator, position))
        return {};
    // The mark's own extent, from its first byte to its end.
    const long start = send(SCI_INDICATORSTART, indicator, position);
    const long end = send(SCI_INDICATOREND, indicator, position);
    return QString::fromUtf8(reinterpret_cast<const char *>(send(SCI_GETRANGEPOINTER, start, end - start)),
                             end - start);
}

void SheetEditor::setInvalidValuesMarked(bool on)
{
    m_invalidValues->setEnabled(on);
}

bool SheetEditor::invalidValuesMarked() const
{
    return m_invalidValues->isEnabled();
}

void SheetEditor::setValueCheck(ValueCheck check)
{
    m_invalidValues->setCheck(std::move(check));
}

int SheetEditor::invalidValueIndicator() const
{
    return m_invalidValues->indicator();
}

std::pair<QString, QString> SheetEditor::invalidValueAt(long position) const
{
    const int indicator = m_invalidValues->indicator();
    if (!m_invalidValues->isEnabled() || position < 0 || !send(SCI_INDICATORVALUEAT, indicator, position))
        return {};
    // The mark's own declaration, read again from the nearest place before it.
    const long start = send(SCI_INDICATORSTART, indicator, position);
    const long end = send(SCI_INDICATOREND, indicator, position);
    const Css::Place place = readingPlace(start);
    const QByteArrayView text(
        reinterpret_cast<const char *>(send(SCI_GETRANGEPOINTER, long(place.offset), end - long(place.offset))),
        end - long(place.offset));
    for (const ValueCheck::Finding &f : m_invalidValues->invalidIn(text, place.blocks)) {
        if (long(place.offset + f.start) == start)
            return {f.property, f.expected};
    }
    return {};
}

// The caret lands at the end of the chosen mark, so the next call moves on. With marks at 10 and
// 40 and the caret at 50, it wraps round to 10. Returns false when no kind of mark is switched on
// or none is found.
bool SheetEditor::selectNextMark()
{
    const long length = send(SCI_GETLENGTH);
    const QByteArrayView text(reinterpret_cast<const char *>(send(SCI_GETCHARACTERPOINTER)), length);
    QList<QPair<long, long>> marks;
    if (m_unknownNames->isEnabled())
        marks = m_unknownNames->unknownIn(text);
    if (m_invalidValues->isEnabled()) {
        for (const ValueCheck::Finding &f : m_invalidValues->invalidIn(text))
            marks.append({long(f.start), long(f.length)});
        // The invalid values are appended after the unknown names, so the combined list is sorted
        // by start.
        std::sort(marks.begin(), marks.end());
    }
    if (marks.isEmpty())
        return false;
    const long caret = send(SCI_GETCURRENTPOS);
    auto next
        = std::find_if(marks.begin(), marks.end(), [caret](const QPair<long, long> &m) { return m.first >= caret; });
    if (next == marks.end())
        next = marks.begin();
    send(SCI_SETSEL, next->first, next->first + next->second);
    return true;
}

void SheetEditor::apply(const EditorSettings &settings)
{
    // Highlighting uses the CssLexer child; without it the control shows plain text.
    setLexer(settings.highlighting ? findChild<CssLexer *>() : nullptr);
    // Plain text keeps the font too.
    setEditorFont(settings.fontName,
                  EditorSettings::pointSize(settings.fontSize).value_or(EditorSettings::kDefaultPointSize));
    setLineNumbersVisible(settings.lineNumbers);
    setShowSpecialChars(settings.formattingMarks);
    setColourSwatchesVisible(settings.colourSwatches);
    setCompletionEnabled(settings.completion);
    setPropertyTipsEnabled(settings.propertyTips);
    setUnknownNamesMarked(settings.unknownNames);
    setInvalidValuesMarked(settings.invalidValues);
}

// ---- the text in bytes, the list and the tip ----

long SheetEditor::caretOffset() const
{
    return send(SCI_GETCURRENTPOS);
}

long SheetEditor::textLength() const
{
    return send(SCI_GETLENGTH);
}

char SheetEditor::byteAt(long offset) const
{
    // A negative offset reads as 0 instead of asking the control.
    return offset >= 0 ? char(send(SCI_GETCHARAT, offset)) : 0;
}

// Both ends are byte offsets and are decoded as UTF-8.
QString SheetEditor::textBetween(long from, long to) const
{
    return QString::fromUtf8(reinterpret_cast<const char *>(send(SCI_GETRANGEPOINTER, from, to - from)), to - from);
}

long SheetEditor::lineEndOffset(long offset) const
{
    return send(SCI_GETLINEENDPOSITION, send(SCI_LINEFROMPOSITION, offset));
}

void SheetEditor::selectBetween(long from, long to)
{
    send(SCI_SETSEL, from, to);
}

// List type 1; the chosen item comes back through SCN_USERLISTSELECTION as listItemChosen.
void SheetEditor::showList(const QStringList &words)
{
    const QByteArray list = words.join(QLatin1Char('\n')).toUtf8();
    SendScintilla(SCI_USERLISTSHOW, 1UL, list.constData());
}

void SheetEditor::closeList()
{
    send(SCI_AUTOCCANCEL);
}

bool SheetEditor::listShown() const
{
    return send(SCI_AUTOCACTIVE) != 0;
}

void SheetEditor::showTip(long offset, const QString &text)
{
    SendScintilla(SCI_CALLTIPSHOW, offset, text.toUtf8().constData());
}

void SheetEditor::hideTip()
{
    send(SCI_CALLTIPCANCEL);
}

bool SheetEditor::tipShown() const
{
    return send(SCI_CALLTIPACTIVE) != 0;
}

void SheetEditor::setEditorFont(const QString &family, int pointSize)
{
    QFont f(family, pointSize);
    f.setStyleHint(QFont::TypeWriter);
    // While the CssLexer is set, its styles carry the font, so the font goes to the lexer's base
    // font.
    if (auto *css = qobject_cast<CssLexer *>(lexer()))
        css->setBaseFont(f);
    else
        setFont(f);
    // Digit widths follow the font, so the number margin is measured again.
    updateGutterWidth();
}

// ---- bookmarks ----

int SheetEditor::bookmarkLine(int number) const
{
    // Looks for the first line from the top that has this bookmark's marker. No marker gives 0;
    // otherwise the line is 1-based.
    const long line = send(SCI_MARKERNEXT, 0, 1L << number);
    return line < 0 ? 0 : int(line) + 1;
}

void SheetEditor::setBookmark(int number, int line)
{
    // A bookmark number marks one line only, so its old line loses the marker first.
    markerDeleteAll(number);
    markerAdd(line - 1, number);
}

void SheetEditor::gotoBookmark(int number)
{
    // 0 means the bookmark is unset, and the caret stays where it is.
    if (const int line = bookmarkLine(number))
        setCaretPosition(line, 1);
}

// ---- recorded edits ----

void SheetEditor::undo()
{
    // Every editing entry point below runs inside a ChangeBatch.
    ChangeBatch batch(*this);
    QsciScintilla::undo();
}

void SheetEditor::redo()
{
    ChangeBatch batch(*this);
    QsciScintilla::redo();
}

void SheetEditor::cut()
{
    ChangeBatch batch(*this);
    // In whole-line mode, cut takes the lines with their line ends, as deletion does.
    if (m_selectionMode == SC_SEL_LINES && hasSelectedText()) {
        copy();
        deleteSelectedLines();
        return;
    }
    QsciScintilla::cut();
}

void SheetEditor::paste()
{
    ChangeBatch batch(*this);
    QsciScintilla::paste();
}

void SheetEditor::removeSelectedText()
{
    ChangeBatch batch(*this);
    if (!deleteSelectedLines())
        QsciScintilla::removeSelectedText();
}

// In whole-line mode the control's selection stops before the last line's end, so a
// plain deletion would leave an empty line behind: take the lines with their ends.
bool SheetEditor::deleteSelectedLines()
{
    if (m_selectionMode != SC_SEL_LINES || !hasSelectedText())
        return false;
    const long first = send(SCI_LINEFROMPOSITION, send(SCI_GETSELECTIONSTART));
    const long last = send(SCI_LINEFROMPOSITION, send(SCI_GETSELECTIONEND));
    long from = send(SCI_POSITIONFROMLINE, first);
    long to = 0;
    if (last + 1 < send(SCI_GETLINECOUNT)) {
        to = send(SCI_POSITIONFROMLINE, last + 1);
    } else {
        // The last lines of the text give up the line end before them instead.
        to = send(SCI_GETTEXTLENGTH);
        if (first > 0)
            from = send(SCI_GETLINEENDPOSITION, first - 1);
    }
    send(SCI_SETEMPTYSELECTION, from);
    send(SCI_DELETERANGE, from, to - from);
    send(SCI_CHOOSECARETX);
    return true;
}

void SheetEditor::replaceSelectedText(const QString &text)
{
    replaceSelection(text);
}

void SheetEditor::clear()
{
    ChangeBatch batch(*this);
    QsciScintilla::clear();
}

// ---- events ----

void SheetEditor::inputMethodEvent(QInputMethodEvent *e)
{
    ChangeBatch batch(*this);
    QsciScintilla::inputMethodEvent(e);
}

void SheetEditor::mousePressEvent(QMouseEvent *e)
{
    ChangeBatch batch(*this);
    QsciScintilla::mousePressEvent(e);
}

void SheetEditor::mouseReleaseEvent(QMouseEvent *e)
{
    {
        ChangeBatch batch(*this);
        QsciScintilla::mouseReleaseEvent(e);
    }
    // Reported after the batch ends, so listeners see the finished selection.
    if (e->button() == Qt::LeftButton)
        emit clickReport();
}

void SheetEditor::contextMenuEvent(QContextMenuEvent *e)
{
    ChangeBatch batch(*this);
    QsciScintilla::contextMenuEvent(e);
}

void SheetEditor::dragEnterEvent(QDragEnterEvent *e)
{
    // Files dragged in are accepted for filesDropped; other drags go to the control as text.
    if (!droppedFiles(e->mimeData()).isEmpty()) {
        e->acceptProposedAction();
        return;
    }
    QsciScintilla::dragEnterEvent(e);
}

void SheetEditor::dragMoveEvent(QDragMoveEvent *e)
{
    if (!droppedFiles(e->mimeData()).isEmpty()) {
        e->acceptProposedAction();
        return;
    }
    QsciScintilla::dragMoveEvent(e);
}

void SheetEditor::dropEvent(QDropEvent *e)
{
    const QStringList files = droppedFiles(e->mimeData());
    if (!files.isEmpty()) {
        e->acceptProposedAction();
        emit filesDropped(files);
        return;
    }
    // Only text drops edit the sheet, so only they run inside a batch.
    ChangeBatch batch(*this);
    QsciScintilla::dropEvent(e);
}

bool SheetEditor::focusNextPrevChild(bool)
{
    return false; // Tab belongs to the text
}

QString SheetEditor::referenceLineAbove(int lineIndex) const
{
    // Returns the nearest non-blank line above lineIndex, or an empty string when there is none.
    for (int i = lineIndex - 1; i >= 0; --i) {
        const QString candidate = line(i);
        if (!IndentRules::isBlankLine(candidate))
            return candidate;
    }
    return {};
}
