/*
 * Prepares a page and its sheet for the preview. withPolicy puts a Content-Security-Policy meta
 * element into the page's HTML, after any byte order mark, blanks, comments and document type at
 * its head. rebasedSheet walks the sheet's CSS tokens and rewrites the relative addresses in url()
 * values, in the strings of url(), src() and image-set functions and in the string after @import.
 * Each becomes an absolute address under the preview scheme, so the sheet can be read from the
 * page's folder. absolute and schemeAddress build those addresses.
 */
#include "core/preview/OwnPage.h"

#include "core/base/WholeFile.h"
#include "core/css/CssTokenizer.h"
#include "core/preview/PreviewPage.h"

#include <QDir>
#include <QList>
#include <QRegularExpression>

namespace OwnPage {

namespace {

// A relative address made absolute from `folder`; empty for one that is not relative.
QString absolute(QStringView address, const QString &folder)
{
    // A scheme is a letter, then letters, digits, '+', '.' or '-', then a colon, as in "http:" or
    // "data:".
    static const QRegularExpression withScheme(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.-]*:"));
    const QString trimmed = address.trimmed().toString();
    // Fragment-only addresses, addresses from the root or another host ("/a", "//h/a") and
    // addresses with backslashes are not rewritten; neither is any address that names a scheme.
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char('/'))
        || trimmed.contains(QLatin1Char('\\')) || withScheme.match(trimmed).hasMatch())
        return {};
    // The query and fragment stay as written.
    const qsizetype tail = trimmed.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    // The folder is joined with no separator, so it has to end in one. Example: folder
    // "/site/css/" and "../img/a.png?v=2" give the path "/site/img/a.png", and "?v=2" is added
    // back after the scheme address.
    const QString path = QDir::cleanPath(folder + trimmed.left(tail < 0 ? trimmed.size() : tail));
    return schemeAddress(path) + (tail < 0 ? QString() : trimmed.mid(tail));
}

QString quotedCss(const QString &text)
{
    QString out = text;
    // Backslashes are doubled before the quotes are escaped; the other order would double the
    // backslashes written for the quotes.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

} // namespace

QString withPolicy(QStringView html)
{
    qsizetype at = 0;
    // A byte order mark stays first, ahead of everything else.
    if (at < html.size() && html[at] == QChar(0xfeff))
        ++at;
    // Blanks, comments and the document type stay before the policy.
    for (;;) {
        qsizetype next = at;
        while (next < html.size() && html[next].isSpace())
            ++next;
        const QStringView rest = html.sliced(next);
        qsizetype end = -1;
        if (rest.startsWith(QLatin1String("<!--"))) {
            end = rest.indexOf(QLatin1String("-->"), 4);
            end = end < 0 ? -1 : end + 3;
        } else if (rest.startsWith(QLatin1String("<!doctype"), Qt::CaseInsensitive)) {
            end = rest.indexOf(QLatin1Char('>'));
            end = end < 0 ? -1 : end + 1;
        }
        // No comment or document type here, or one that is never closed: the policy goes in at
        // `at`. Blanks that follow stay after the policy.
        if (end < 0)
            break;
        at = next + end;
    }
    // Example: "<!DOCTYPE html>\n<html>" gets the meta element after character 15, just before
    // "\n<html>".
    return html.first(at).toString()
        + QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"%1\">")
              .arg(PreviewPage::securityPolicy())
        + html.sliced(at).toString();
}

QString schemeAddress(const QString &path)
{
    // '/' is kept as it is while every other reserved character of the local name is
    // percent-encoded, so the path keeps its folders.
    return QString::fromLatin1(PreviewPage::kPreviewScheme) + QLatin1Char(':')
        + QString::fromLatin1(localFileName(path).toPercentEncoding("/"));
}

QString rebasedSheet(QStringView sheet, const QString &sheetFolder, const QString &pageFolder)
{
    // The same folder, or no folder at all, leaves every address where it belongs, so the sheet is
    // returned unchanged.
    if (sheetFolder == pageFolder || sheetFolder.isEmpty())
        return sheet.toString();
    QString out;
    out.reserve(sheet.size());
    qsizetype copied = 0;
    // Copies the text between the last replaced token and `t`, then the new text; the rest of the
    // sheet is added after the loop.
    const auto replace = [&](const Css::Token &t, const QString &with) {
        out += sheet.sliced(copied, t.start - copied);
        out += with;
        copied = t.end;
    };
    // Functions whose strings are addresses, innermost last; other brackets as empty.
    QList<bool> addressArguments;
    bool afterImport = false;
    Css::Tokenizer<QStringView> tokens(sheet);
    for (Css::Token t = tokens.next(); t.kind != Css::TokenKind::End; t = tokens.next()) {
        const QStringView text = sheet.sliced(t.start, t.end - t.start);
        switch (t.kind) {
        case Css::TokenKind::Url:
            if (!t.unclosed) {
                // The token spans "url(" to ")", so 4 characters are cut from the front and 5 in
                // all, which leaves the bare address.
                const QString to = absolute(text.sliced(4, text.size() - 5), sheetFolder);
                if (!to.isEmpty())
                    replace(t, QStringLiteral("url(") + quotedCss(to) + QLatin1Char(')'));
            }
            break;
        case Css::TokenKind::Function: {
            // The token text ends with its '(' and is cut off before comparing, without regard to
            // case.
            const QString name = text.chopped(1).toString().toLower();
            addressArguments.append(name == QLatin1String("url") || name == QLatin1String("src")
                                    || name.endsWith(QLatin1String("image-set")));
            break;
        }
        case Css::TokenKind::LeftParen:
        case Css::TokenKind::LeftBracket:
        case Css::TokenKind::LeftBrace:
            addressArguments.append(false);
            break;
        case Css::TokenKind::RightParen:
        case Css::TokenKind::RightBracket:
        case Css::TokenKind::RightBrace:
            if (!addressArguments.isEmpty())
                addressArguments.removeLast();
            break;
        case Css::TokenKind::String:
            // A string counts only inside an address function or right after @import. One with
            // backslashes is left alone, since its escapes are not read here.
            if (!t.unclosed && ((!addressArguments.isEmpty() && addressArguments.last()) || afterImport)) {
                const QStringView inner = text.sliced(1, text.size() - 2);
                const QString to = inner.contains(QLatin1Char('\\')) ? QString() : absolute(inner, sheetFolder);
                if (!to.isEmpty())
                    replace(t, quotedCss(to));
            }
            break;
        default:
            break;
        }
        if (t.kind == Css::TokenKind::AtKeyword)
            afterImport = text.compare(QLatin1String("@import"), Qt::CaseInsensitive) == 0;
        else if (t.kind != Css::TokenKind::Whitespace && t.kind != Css::TokenKind::Comment)
            afterImport = false;
    }
    out += sheet.sliced(copied);
    return out;
}

} // namespace OwnPage
