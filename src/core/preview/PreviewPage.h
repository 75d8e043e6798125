#pragma once

#include <QList>
#include <QString>
#include <QStringView>

struct Occurrence;
struct SyntaxRule;

// The preview page: the whole sheet in its head and one sample element per rule in
// its body. Every line ends with CR LF. The sheet's text cannot leave the style
// element, and the selectors in the samples are text, never markup.
namespace PreviewPage {

// The address scheme under which the preview serves its pages and the files beside
// the sheet.
inline constexpr char kPreviewScheme[] = "sgpreview";

// What the page may load, stated in its head before the style element: no script, no
// plugin and no frame; styles inline or from the sheet's own place, pictures and fonts
// from there or inline data; no base address and no form target.
QString securityPolicy();

// The attribute that makes anchor samples links to the product's home page.
QString homeLinkAttribute();

QString elementSample(const QString &selector);
QString classSample(const QString &elementPart, const QString &classPart, const QString &selector);
QString idSample(const QString &selector);
QString complexIdSample(const QString &elementPart, const QString &idPart, const QString &selector);

// The samples of all rules of the flat text, each followed by CR LF, in document order.
QString buildSamples(const QString &flatText);
// The same for the rules the walk found (walkRules).
QString buildSamples(const QList<Occurrence> &rules);

// What of the page depends on the sheet: the text of its style element (the sheet)
// and the markup of its body (the samples). The rest is the same for every sheet.
struct Parts
{
    QString style;
    QString body;
};
Parts buildParts(const QString &flatText);
// The same with the samples of its rules already built.
Parts buildParts(QStringView flatText, const QString &samples);
// The same for the sheet read by CSS syntax: the sheet as written in the style element,
// and one sample for each of its listed rules.
Parts buildParts(QStringView sheet, const QList<SyntaxRule> &rules);
// The whole page around its parts.
QString pageOf(const Parts &parts);

// The style element's text in pieces of about `size` code units, cut only where a
// rule at the top level ends, so that each piece read as a style sheet of its own
// reads as it does within the whole: a key then makes the engine read again and apply
// its piece only. One piece when the sheet imports another or names a namespace, which
// hold for their own sheet only or only at its start, and when a bracket closes
// nothing or a block of another kind. The size is a measured choice:
// on real sheets a key's piece then costs the engine about as much as the key itself.
QList<QStringView> stylePieces(QStringView style, qsizetype size = 8 * 1024);

// The whole page for the flat text of the sheet: pageOf(buildParts(flatText)).
QString buildPage(const QString &flatText);

} // namespace PreviewPage
