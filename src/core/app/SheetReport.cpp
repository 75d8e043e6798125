#include "SheetReport.h"

#include "AppError.h"
#include "analysis/CssSyntaxReader.h"
#include "analysis/StyleSheetParser.h"
#include "document/DocumentFile.h"
#include "editor/highlighter/CssScanner.h"
#include "preview/PreviewPage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace SheetReport {

namespace {

QByteArray json(const QStringList &list)
{
    return QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact);
}

// The file's text in one piece: for a multi-megabyte sheet a list of its lines costs
// more than the analysis.
bool readText(const QString &path, QString &text, Output &failure)
{
    try {
        text = DocumentFile::readText(path).text;
        return true;
    } catch (const AppError &error) {
        failure.text = errorBoxText(error.text()).toUtf8() + '\n';
        failure.exitCode = 2;
        return false;
    }
}

} // namespace

Output analyse(const QString &path, AnalysisSyntax syntax, bool &toStandardError)
{
    Output out;
    SheetAnalysis a;
    std::pair<qsizetype, qsizetype> errorPlace;
    {
        QString text;
        toStandardError = !readText(path, text, out);
        if (toStandardError)
            return out;
        if (syntax == AnalysisSyntax::Css) {
            CssSyntaxParser().parseSheet(text, a);
            if (a.parseError)
                errorPlace = textPosition(text, a.errorOffset);
        } else {
            const FlatText flat = joinAndStripFileText(std::move(text));
            a.commentCount = flat.commentCount;
            StyleSheetParser parser;
            parser.parseSheet(flat.text, a);
            if (a.parseError)
                errorPlace = flat.sheetPosition(a.errorOffset);
        }
    }
    const struct
    {
        const char *key;
        const QStringList &list;
    } lists[] = {{"elementSelectors", a.elementSelectors},
                 {"classSelectors", a.classSelectors},
                 {"idSelectors", a.idSelectors},
                 {"repeatedSelectors", a.repeatedSelectors},
                 {"atRules", a.atRules}};
    char separator = '{';
    for (const auto &[key, list] : lists) {
        if (syntax == AnalysisSyntax::Classic && &list == &a.atRules)
            continue;
        out.text += separator;
        out.text += '"';
        out.text += key;
        out.text += "\":";
        out.text += json(list);
        separator = ',';
    }
    out.text += ",\"commentCount\":" + QByteArray::number(a.commentCount);
    out.text += ",\"parseError\":";
    out.text += a.parseError ? "true" : "false";
    if (a.parseError) {
        out.text += ",\"errorLine\":" + QByteArray::number(errorPlace.first + 1);
        out.text += ",\"errorColumn\":" + QByteArray::number(errorPlace.second + 1);
    }
    out.text += "}\n";
    out.exitCode = a.parseError ? 1 : 0;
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
    constexpr qsizetype kPiece = 1 << 20;
    QByteArray piece;
    qsizetype lineNumber = 0;
    CssScanner scanner;
    scanner.resetRangeState();
    TextFileFormat::forEachLine(text, [&](QStringView line) {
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
