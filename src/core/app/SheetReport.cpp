/*
 * Turns a sheet file into command-line output. `analyse` writes one JSON object holding selector
 * lists, the comment count and any parse position. `tokens` streams one text line per scanner
 * token, and `previewHtml` returns the preview page as UTF-8. Each entry first reads the whole
 * file through `readText`; on failure that fills the Output with the error text and exit code 2
 * and sets `toStandardError`. The JSON is built by hand in a QByteArray through `appendJsonString`
 * and `appendJsonArray`, never through a JSON document object.
 */
#include "core/app/SheetReport.h"

#include "core/analysis/CssSyntaxReader.h"
#include "core/analysis/StyleSheetParser.h"
#include "core/base/AppError.h"
#include "core/document/DocumentFile.h"
#include "core/editor/highlighter/CssScanner.h"
#include "core/preview/PreviewPage.h"

#include <optional>
#include <utility>
#include <vector>

namespace SheetReport {

namespace {

// A JSON string as QJsonDocument writes it, appended straight from the text: for a
// sheet of many selectors a QJsonArray's copy of each costs more than the analysis.
void appendJsonString(QByteArray &out, QStringView text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    const char16_t *c = text.utf16();
    const char16_t *const end = c + text.size();
    while (c != end) {
        const char16_t u = *c;
        // Printable ASCII from 0x20 to 0x7F, except the quote and the backslash, goes out byte for
        // byte.
        if (u >= 0x20 && u < 0x80 && u != '"' && u != '\\') {
            out += char(u);
            ++c;
            continue;
        }
        if (u >= 0x80) {
            // A high surrogate counts as a pair only when a low one follows inside the view; the
            // `c + 1 != end` test keeps the look-ahead inside the text.
            const bool pair = QChar::isHighSurrogate(u) && c + 1 != end && QChar::isLowSurrogate(c[1]);
            if (pair || !QChar::isSurrogate(u)) {
                // Everything else at or above 0x80 goes out as UTF-8, one unit wide or two for a
                // pair.
                out += QStringView(c, pair ? 2 : 1).toUtf8();
                c += pair ? 2 : 1;
                continue;
            }
        }
        // Quotes, backslashes, control characters and surrogates without their pair.
        out += '\\';
        switch (u) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case '\b':
            out += 'b';
            break;
        case '\f':
            out += 'f';
            break;
        case '\n':
            out += 'n';
            break;
        case '\r':
            out += 'r';
            break;
        case '\t':
            out += 't';
            break;
        default:
            out += 'u';
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(u >> shift) & 0xf];
        }
        ++c;
    }
    out += '"';
}

// Takes any list whose items convert to QStringView, such as an analysis list or a vector of
// views; items are separated by a bare comma.
template<typename List>
void appendJsonArray(QByteArray &out, const List &list)
{
    out += '[';
    bool first = true;
    for (QStringView text : list) {
        if (!first)
            out += ',';
        first = false;
        appendJsonString(out, text);
    }
    out += ']';
}

// The file's text in one piece: for a multi-megabyte sheet a list of its lines costs
// more than the analysis.
bool readText(const QString &path, QString &text, Output &failure)
{
    try {
        text = DocumentFile::readText(path).text;
        return true;
    } catch (const AppError &error) {
        // Exit code 2 keeps a read failure apart from the parse results 0 and 1.
        failure.text = errorBoxText(error.text()).toUtf8() + '\n';
        failure.exitCode = 2;
        return false;
    }
}

} // namespace

Output analyse(const QString &path, AnalysisSyntax syntax, bool &toStandardError)
{
    Output out;
    QString text;
    // On success `readText` leaves `out` untouched, so `out.text` is still empty when the first
    // key is written.
    toStandardError = !readText(path, text, out);
    if (toStandardError)
        return out;
    // The first call opens the object with '{' and later ones add ','; the order of the calls is
    // the order of the keys.
    const auto begin = [&out](const char *key) {
        out.text += out.text.isEmpty() ? '{' : ',';
        out.text += '"';
        out.text += key;
        out.text += "\":";
    };
    int commentCount = 0;
    std::optional<std::pair<qsizetype, qsizetype>> errorPlace;
    if (syntax == AnalysisSyntax::Css) {
        SheetAnalysis a;
        CssSyntaxParser().parseSheet(text, a);
        // The line and column must be taken here, while the text still exists; it is emptied right
        // below.
        if (a.parseError)
            errorPlace = textPosition(text, a.errorOffset);
        // Drops the sheet's text before the JSON grows.
        text = QString();
        // Keys in a fixed order; only the CSS branch writes atRules.
        for (const auto &[key, list] : {std::pair{"elementSelectors", &a.elementSelectors},
                                        {"classSelectors", &a.classSelectors},
                                        {"idSelectors", &a.idSelectors},
                                        {"repeatedSelectors", &a.repeatedSelectors},
                                        {"atRules", &a.atRules}}) {
            begin(key);
            appendJsonArray(out.text, *list);
        }
        commentCount = a.commentCount;
    } else {
        // The lists are written from views into the flat text, which is freed after.
        const FlatText flat = joinAndStripFileText(std::move(text));
        // `walkRules` sets this; a negative value means no parse error, as the test below relies
        // on.
        qsizetype errorOffset;
        QList<Occurrence> occurrences = walkRules(flat.text, errorOffset);
        // Indexed by the SelectorKind value cast to size_t.
        const auto lists = selectorListsOnce(occurrences);
        for (const auto &[key, kind] : {std::pair{"elementSelectors", SelectorKind::Element},
                                        {"classSelectors", SelectorKind::Class},
                                        {"idSelectors", SelectorKind::Id}}) {
            begin(key);
            appendJsonArray(out.text, lists[size_t(kind)]);
        }
        // Repeated selectors in order of occurrence, as views into `flat.text`, which lives until
        // this branch ends.
        std::vector<QStringView> repeated;
        for (const Occurrence &o : std::as_const(occurrences)) {
            if (o.repeat)
                repeated.push_back(o.selector);
        }
        begin("repeatedSelectors");
        appendJsonArray(out.text, repeated);
        if (errorOffset >= 0)
            errorPlace = flat.sheetPosition(errorOffset);
        commentCount = flat.commentCount;
    }
    out.text += ",\"commentCount\":" + QByteArray::number(commentCount);
    out.text += ",\"parseError\":";
    out.text += errorPlace ? "true" : "false";
    if (errorPlace) {
        // Positions count from 0, so 1 is added: an error at the third character of the first line
        // is written as errorLine 1, errorColumn 3.
        out.text += ",\"errorLine\":" + QByteArray::number(errorPlace->first + 1);
        out.text += ",\"errorColumn\":" + QByteArray::number(errorPlace->second + 1);
    }
    out.text += "}\n";
    out.exitCode = errorPlace ? 1 : 0;
    return out;
}

Output tokens(const QString &path, bool &toStandardError, const Writer &write, bool &writeFailed)
{
    Output out;
    QString text;
    toStandardError = !readText(path, text, out);
    writeFailed = false;
    if (toStandardError)
        return out;
    // A piece goes to `write` once it reaches 1 MiB; it can run over that by one line's tokens,
    // since the check comes after each whole line.
    constexpr qsizetype kPiece = 1 << 20;
    QByteArray piece;
    qsizetype lineNumber = 0;
    CssScanner scanner;
    // The scanner starts outside any comment and is reused for every line, so a comment left open
    // carries into the next line.
    scanner.resetRangeState();
    TextFileFormat::forEachLine(text, [&](QStringView line) {
        // After a refused write the remaining lines are passed over unscanned.
        if (writeFailed)
            return;
        const QByteArray prefix = QByteArray::number(++lineNumber) + ':';
        for (scanner.loadLine(line); !scanner.atLineEnd(); scanner.nextToken()) {
            piece += prefix + QByteArray::number(scanner.tokenStart()) + ':' + QByteArray::number(scanner.tokenLength())
                + ':' + QByteArray::number(int(scanner.tokenKind())) + '\n';
        }
        if (piece.size() >= kPiece) {
            writeFailed = !write(piece);
            piece.clear();
        }
    });
    // The rest, under 1 MiB, goes back in `out.text` for the caller to write; after a failed write
    // `out.text` stays empty.
    if (!writeFailed)
        out.text = std::move(piece);
    return out;
}

Output previewHtml(const QString &path, AnalysisSyntax syntax, bool &toStandardError)
{
    Output out;
    QString text;
    toStandardError = !readText(path, text, out);
    if (toStandardError)
        return out;
    if (syntax == AnalysisSyntax::Css)
        out.text = PreviewPage::pageOf(PreviewPage::buildParts(text, readSheet(text).rules)).toUtf8();
    else
        out.text = PreviewPage::buildPage(joinAndStripFileText(std::move(text)).text).toUtf8();
    return out;
}

} // namespace SheetReport
