/*
 * Builds the preview page for a style sheet: the sheet's text in a style element, where every "</"
 * is written "<\/", and one sample element per rule in the body, each sample followed by CR LF.
 * Selectors enter the markup only as escaped text, as quoted attribute values, or as a tag name
 * that sampleTag has checked. buildSamples turns rules into samples, buildParts wraps sheet and
 * samples in their fixed lines, and pageOf sets both in an HTML 4.0 frame whose head holds the
 * security policy before the style element. stylePieces cuts the style text at top-level rule ends
 * so that parts of it can be read on their own.
 */
#include "core/preview/PreviewPage.h"

#include "core/analysis/CssSyntaxReader.h"
#include "core/analysis/SheetAnalysis.h"
#include "core/analysis/StyleSheetParser.h"
#include "core/base/ProductInfo.h"
#include "core/css/CssTokenizer.h"

#include <algorithm>
#include <vector>

namespace PreviewPage {

namespace {

// Appended by appendSample after every sample, so each sample ends its own line.
const QString kCrLf = QStringLiteral("\r\n");

// The sheet's text becomes HTML text: no selector may open or close an element, and
// no quote may end an attribute.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Each of the five characters that can open or close markup, start an entity or end an
    // attribute becomes an entity, and all others are copied, so "a>b" gives "a&gt;b". The reserve
    // is only a lower bound of the result's size.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The tag of a sample, from a name alone: the first word of the selector's element
// part when it is a name of ASCII letters and digits, as HTML's tag names are, else
// the sample's default element. Nothing else of the selector ever stands inside a tag,
// so no selector can write an attribute. The obsolete plaintext element never ends and
// would turn the rest of the page into text: its closable twin xmp stands in.
QString sampleTag(const QString &elementPart)
{
    // The word runs up to the first white space: "div p" gives "div", and an empty part gives an
    // empty word, hence span.
    qsizetype length = 0;
    while (length < elementPart.size() && !elementPart[length].isSpace())
        ++length;
    const QStringView word = QStringView(elementPart).left(length);
    // The code points below 0x80 are checked because isLetter and isLetterOrNumber accept letters
    // of every script; "h1" passes, while "my-tag" or "*" fall back to span.
    const bool name = !word.isEmpty() && word[0].unicode() < 0x80 && word[0].isLetter()
        && std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); });
    if (!name)
        return QStringLiteral("span");
    // Compared without case, so "PLAINTEXT" is replaced too; every other name keeps the case it
    // was given.
    if (word.compare(QLatin1String("plaintext"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("xmp");
    return word.toString();
}

// Left open so the caller can add attributes and ">"; closeTag calls sampleTag on the same part,
// so the two tags always match.
QString openTag(const QString &elementPart)
{
    return QLatin1Char('<') + sampleTag(elementPart);
}

QString closeTag(const QString &elementPart)
{
    return QStringLiteral("</") + sampleTag(elementPart) + QLatin1Char('>');
}

// Since escaped turns a double quote into &quot;, the value cannot end the attribute early.
QString quoted(const QString &text)
{
    return QLatin1Char('"') + escaped(text) + QLatin1Char('"');
}

// Only "</style" can end the style element early; CSS reads "<\/" as "</" (an escaped
// solidus), so every "</" is written so, and the sheet keeps its meaning.
QString styleText(QStringView sheet)
{
    // A sheet holding "</style>" yields "<\/style>", which the HTML parser does not take for the
    // element's end tag.
    QString text = sheet.toString();
    return text.replace(QLatin1String("</"), QLatin1String("<\\/"));
}

// Fills %1 with the table's attribute, %2 with the cell's name for both of its tags, %3 with the
// cell's attribute and %4 with the label; attributes carry their own leading space, and empty ones
// leave bare tags. The four arguments are placed in one pass, so a "%2" inside the label is not
// replaced again. The label must already be escaped.
QString tableSample(const QString &cell, const QString &tableAttribute, const QString &cellAttribute,
                    const QString &label)
{
    return QStringLiteral("<table%1><tr><%2%3>Element: %4</%2></tr></table><br>")
        .arg(tableAttribute, cell, cellAttribute, label);
}

} // namespace

// Every %1 is replaced by the scheme, so styles, pictures and fonts may come from "sgpreview:"
// addresses. The text holds only single quotes and so fits inside the double-quoted content
// attribute that pageOf writes.
QString securityPolicy()
{
    return QStringLiteral("default-src 'none'; style-src 'unsafe-inline' %1:; img-src %1: data:; "
                          "font-src %1: data:; base-uri 'none'; form-action 'none'")
        .arg(QLatin1String(kPreviewScheme));
}

// The address goes through quoted, so it is escaped like any other attribute value.
QString homeLinkAttribute()
{
    return QStringLiteral("href=") + quoted(QString::fromLatin1(kHomePageAddress));
}

// The selector is lower-cased first. Elements that cannot stand alone or need content get fixed
// markup: tr and td are shown in a td cell of a table, li inside a ul, select with two options, a
// with the home link. Any other name goes through openTag, so "h1" gives "<h1>Element:
// h1</h1><br>" and "div p" gives "<div>Element: div p</div><br>".
QString elementSample(const QString &selector)
{
    const QString e = selector.toLower();
    if (e == QLatin1String("table") || e == QLatin1String("tr") || e == QLatin1String("td"))
        return tableSample(QStringLiteral("td"), {}, {}, e);
    if (e == QLatin1String("th"))
        return tableSample(QStringLiteral("th"), {}, {}, e);
    if (e == QLatin1String("img"))
        return QStringLiteral("<img src=\"Manager32.gif\">Element img<br>");
    if (e == QLatin1String("li"))
        return QStringLiteral("<ul><%1>Element: %1</ul><br>").arg(e);
    if (e == QLatin1String("select"))
        return QStringLiteral("<select name=\"top5\" size=\"1\"><option>Beispieltext1</option>"
                              "<option>Beispieltext2</option></select> Element: select<br>");
    if (e == QLatin1String("input"))
        return QStringLiteral("<input value=\"Beispieltext\"> Element: ") + e;
    if (e == QLatin1String("textarea"))
        return QStringLiteral("<textarea>Beispieltext für das Element: %1</textarea><br>").arg(e);
    if (e == QLatin1String("a"))
        return QStringLiteral("<a ") + homeLinkAttribute() + QStringLiteral(">Element: ") + e
            + QStringLiteral("</a><br>");
    return openTag(e) + QStringLiteral(">Element: ") + escaped(e) + closeTag(e) + QStringLiteral("<br>");
}

// An empty element part, as in ".note", gives a span; the element part is compared as given,
// without lowering its case. "p.note" gives "<p class="note">Klasse: p.note</p><br>"; a table's
// class goes on the table, a tr's or td's on the cell.
QString classSample(const QString &elementPart, const QString &classPart, const QString &selector)
{
    const QString e = elementPart.isEmpty() ? QStringLiteral("span") : elementPart;
    const QString classAttribute = QStringLiteral(" class=") + quoted(classPart);
    const QString label = escaped(selector);
    if (e == QLatin1String("table"))
        return tableSample(QStringLiteral("td"), classAttribute, {}, label);
    if (e == QLatin1String("tr") || e == QLatin1String("td"))
        return tableSample(QStringLiteral("td"), {}, classAttribute, label);
    if (e == QLatin1String("th"))
        return tableSample(QStringLiteral("th"), {}, classAttribute, label);
    if (e == QLatin1String("a"))
        return QStringLiteral("<a") + classAttribute + QLatin1Char(' ') + homeLinkAttribute()
            + QStringLiteral(">Element: ") + label + QStringLiteral("</a><br>");
    return openTag(e) + classAttribute + QStringLiteral(">Klasse: ") + label + closeTag(e) + QStringLiteral("<br>");
}

QString idSample(const QString &selector)
{
    // The selector is lower-cased. With a colon the sample is always an anchor, and a colon at
    // index 2 or before, as in "#x:hover", gives an empty id.
    const QString s = selector.toLower();
    const qsizetype colon = s.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        // From the third character up to the one before the colon: a#nav:hover gives nav.
        const QString id = colon > 2 ? s.mid(2, colon - 2) : QString();
        return QStringLiteral("<a id=") + quoted(id) + QLatin1Char(' ') + homeLinkAttribute()
            + QStringLiteral(">Pseudoformat: ") + escaped(s) + QStringLiteral("</a><br>");
    }
    // A bare id, "#main", gives "<span id="main">einfache ID: main</span><br>".
    if (s.startsWith(QLatin1Char('#'))) {
        const QString name = s.mid(1);
        return QStringLiteral("<span id=") + quoted(name) + QStringLiteral(">einfache ID: ") + escaped(name)
            + QStringLiteral("</span><br>");
    }
    // Otherwise the part before the first '#' is the element and the rest the id: "div#main"
    // splits into "div" and "main".
    const qsizetype hash = s.indexOf(QLatin1Char('#'));
    return complexIdSample(s.left(hash), s.mid(hash + 1), s);
}

QString complexIdSample(const QString &elementPart, const QString &idPart, const QString &selector)
{
    // elementPart is used as given, and idSample passes it lower-cased. "div#main" gives "<div
    // id="main">komplexe ID: div#main</div><br>", and tables, rows and cells take the id as
    // classSample places its class.
    const QString &e = elementPart;
    const QString idAttribute = QStringLiteral(" id=") + quoted(idPart);
    const QString label = escaped(selector);
    if (e == QLatin1String("table"))
        return tableSample(QStringLiteral("td"), idAttribute, {}, label);
    if (e == QLatin1String("tr") || e == QLatin1String("td"))
        return tableSample(QStringLiteral("td"), {}, idAttribute, label);
    if (e == QLatin1String("th"))
        return tableSample(QStringLiteral("th"), {}, idAttribute, label);
    if (e == QLatin1String("a"))
        return QStringLiteral("<a") + idAttribute + QStringLiteral(">Element: ") + label + QStringLiteral("</a><br>");
    return openTag(e) + idAttribute + QStringLiteral(">komplexe ID: ") + label + closeTag(e) + QStringLiteral("<br>");
}

namespace {

// A rule's sample and its line end; `dot` is where a class selector's class begins.
void appendSample(QString &samples, const QString &selector, SelectorKind kind, qsizetype dot)
{
    // dot is read only for class selectors: "p.note" with dot 1 splits into "p" and "note".
    switch (kind) {
    case SelectorKind::Element:
        samples += elementSample(selector);
        break;
    case SelectorKind::Class:
        samples += classSample(selector.left(dot), selector.mid(dot + 1), selector);
        break;
    case SelectorKind::Id:
        samples += idSample(selector);
        break;
    }
    samples += kCrLf;
}

} // namespace

QString buildSamples(const QList<Occurrence> &rules)
{
    QString samples;
    for (const Occurrence &rule : rules) {
        const QString selector = rule.selector.toString();
        // The position of the first dot is found for every rule, though appendSample reads it only
        // for class selectors.
        appendSample(samples, selector, rule.kind, selector.indexOf(QLatin1Char('.')));
    }
    return samples;
}

QString buildSamples(const QString &flatText)
{
    // walkRules needs somewhere to report an error offset; its value is not read here.
    qsizetype errorOffset = -1;
    return buildSamples(walkRules(flatText, errorOffset));
}

Parts buildParts(QStringView sheet, const QString &samples)
{
    Parts parts;
    parts.style.reserve(sheet.size() + 32);
    // The sheet sits between "<!--" and "-->" lines, which CSS tokenizes as CDO and CDC and
    // ignores at the top level of a sheet; the 32 reserved units cover these fixed lines.
    parts.style += QStringLiteral("\r\n"
                                  "<!-- \r\n");
    parts.style += styleText(sheet);
    parts.style += QStringLiteral("\r\n-->\r\n");
    parts.body.reserve(samples.size() + 8);
    // The samples sit between two blank lines on each side.
    parts.body += QStringLiteral("\r\n"
                                 "\r\n");
    parts.body += samples; // a line of its own, though its samples end with their own line ends
    parts.body += QStringLiteral("\r\n"
                                 "\r\n");
    return parts;
}

Parts buildParts(const QString &flatText)
{
    return buildParts(flatText, buildSamples(flatText));
}

Parts buildParts(QStringView sheet, const QList<SyntaxRule> &rules)
{
    QString samples;
    // kindAt goes where appendSample expects a class selector's dot; the samples follow the list's
    // order.
    for (const SyntaxRule &rule : rules)
        appendSample(samples, rule.selector, rule.kind, rule.kindAt);
    return buildParts(sheet, samples);
}

QString pageOf(const Parts &parts)
{
    QString page;
    // The 512 extra units cover the fixed frame around the two parts.
    page.reserve(parts.style.size() + parts.body.size() + 512);
    page += QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
                           "<HTML>\r\n"
                           "<HEAD>\r\n"
                           "<TITLE>Original</TITLE>\r\n"
                           "<META content=\"text/html; charset=iso-8859-1\" http-equiv=Content-Type>\r\n");
    // The policy's meta element comes before the style element, so it already holds when the sheet
    // and its addresses are read.
    page += QStringLiteral("<META http-equiv=\"Content-Security-Policy\" content=\"%1\">\r\n").arg(securityPolicy());
    page += QStringLiteral("<style type=\"text/css\">");
    page += parts.style;
    page += QStringLiteral("</style>\r\n"
                           "</head>\r\n"
                           "<Body>");
    page += parts.body;
    page += QStringLiteral("</Body>\r\n"
                           "</Html>\r\n");
    return page;
}

QList<QStringView> stylePieces(QStringView style, qsizetype size)
{
    using Css::TokenKind;
    QList<QStringView> pieces;
    std::vector<TokenKind> open; // the closing token each open block waits for
    qsizetype start = 0;
    // Tokens give offsets into style; each opening brace, bracket, parenthesis or function pushes
    // onto open the closer it waits for.
    Css::Tokenizer<QStringView> tokens(style);
    for (Css::Token t = tokens.next(); t.kind != TokenKind::End; t = tokens.next()) {
        switch (t.kind) {
        case TokenKind::AtKeyword: {
            // The at-keyword's name without its "@". At the top level an escaped name could spell
            // import or namespace in a way this comparison misses, so it keeps the sheet whole
            // just as the two names themselves do.
            const QStringView name = style.sliced(t.start + 1, t.end - t.start - 1);
            if (open.empty()
                && (name.contains(u'\\') || name.compare(u"import", Qt::CaseInsensitive) == 0
                    || name.compare(u"namespace", Qt::CaseInsensitive) == 0))
                return {style};
            break;
        }
        case TokenKind::LeftBrace:
            open.push_back(TokenKind::RightBrace);
            break;
        case TokenKind::LeftBracket:
            open.push_back(TokenKind::RightBracket);
            break;
        case TokenKind::LeftParen:
        case TokenKind::Function:
            open.push_back(TokenKind::RightParen);
            break;
        case TokenKind::RightBrace:
        case TokenKind::RightBracket:
        case TokenKind::RightParen:
            // A closing token that closes nothing, or a block of another kind, is read
            // differently by the engine and by the rules of CSS, and may end a rule
            // elsewhere than where the pieces would: such a sheet stays whole.
            if (open.empty() || open.back() != t.kind)
                return {style};
            open.pop_back();
            // A cut comes only after a top-level "}" and only once the piece since the last cut
            // has at least size code units: with size 8192 and rules of 3000 units, the first cut
            // falls after the third rule, at 9000. A top-level statement ending in ";" joins the
            // next piece.
            if (open.empty() && t.kind == TokenKind::RightBrace && t.end - start >= size) {
                pieces.append(style.sliced(start, t.end - start));
                start = t.end;
            }
            break;
        default:
            break;
        }
    }
    // The rest after the last cut becomes the last piece; an empty style still gives one empty
    // piece, so the list is never empty.
    if (start < style.size() || pieces.isEmpty())
        pieces.append(style.sliced(start));
    return pieces;
}

QString buildPage(const QString &flatText)
{
    return pageOf(buildParts(flatText));
}

} // namespace PreviewPage
