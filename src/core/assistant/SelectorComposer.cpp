/*
 * Small text builders for selectors. They join two parts, build a selector from an element, a
 * class or id and a suffix, collect distinct results, and lay those out as rule lines to append.
 */
#include "core/assistant/SelectorComposer.h"

namespace SelectorComposer {

QString pair(const QString &first, const QString &second, const QString &joiner)
{
    return first + joiner + second;
}

Advanced advanced(const QString &element, const QString &prefix, const QString &name, const QString &suffix,
                  const QStringList &pseudoClasses)
{
    // An empty name drops the prefix as well, so "p" with prefix "." stays "p".
    const QString classOrId = name.isEmpty() ? QString() : prefix + name;
    if (element == QLatin1String("a"))
        return {element + classOrId + suffix, suffix, true, false};
    // Outside "a", a suffix equal to any listed pseudo-class, case ignored, is dropped: ":HOVER"
    // against ":hover" leaves "p.note".
    QString kept = suffix;
    for (const QString &pseudoClass : pseudoClasses) {
        if (kept.compare(pseudoClass, Qt::CaseInsensitive) == 0) {
            kept.clear();
            break;
        }
    }
    return {element + classOrId + kept, kept, false, true};
}

bool collect(QStringList &collected, const QString &text)
{
    // Empty text and exact duplicates are refused; the comparison is case-sensitive.
    if (text.isEmpty() || collected.contains(text))
        return false;
    collected << text;
    return true;
}

QStringList linesToAppend(const QStringList &collected, bool grouped)
{
    auto rule = [](const QString &selector) {
        // Each rule is four lines: "selector {", an empty line, " }", an empty line; grouped
        // selectors are joined by a comma with no space.
        return QStringList{selector + QStringLiteral(" {"), QString(), QStringLiteral(" }"), QString()};
    };
    if (grouped)
        return collected.isEmpty() ? QStringList() : rule(collected.join(QLatin1Char(',')));
    QStringList lines;
    for (const QString &selector : collected)
        lines << rule(selector);
    return lines;
}

} // namespace SelectorComposer
