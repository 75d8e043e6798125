/*
 * Flags declaration values that no grammar accepts. `find` takes declarations from
 * `DeclarationNames::find`, trims each value, and passes it to `invalid`, which returns the
 * expected syntax or nothing. `invalid` first skips hacks, vendor values, legacy aliases and
 * properties that `m_today.everyEngineReads` rejects. It then reports a value only when every
 * grammar that knows the property rejects it. An optional `Memo` caches verdicts per property and
 * value pair.
 */
#include "core/editor/ValueCheck.h"

#include "core/editor/DeclarationNames.h"

namespace {

using Verdict = ValueGrammar::Verdict;

// A vendor's keyword or function: "-webkit-box", "-moz-calc(", at the start of a word.
bool namesVendor(QStringView value)
{
    static const QLatin1String kVendors[]
        = {QLatin1String("webkit-"), QLatin1String("moz-"),   QLatin1String("ms-"),  QLatin1String("o-"),
           QLatin1String("khtml-"),  QLatin1String("apple-"), QLatin1String("epub-")};
    // Each '-' that begins a word is tested. For "--moz-x", the first '-' leaves "-moz-x", which
    // matches no vendor, and the second '-' follows a '-' and is skipped, so the result is false.
    for (qsizetype i = value.indexOf(u'-'); i >= 0; i = value.indexOf(u'-', i + 1)) {
        if (i > 0 && (value[i - 1].isLetterOrNumber() || value[i - 1] == u'-' || value[i - 1] == u'_'))
            continue;
        const QStringView rest = value.sliced(i + 1);
        for (const QLatin1String vendor : kVendors) {
            if (rest.startsWith(vendor, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

// What only one browser ever read, or what names a vendor's own keyword or function.
bool isHackOrVendorValue(QStringView value)
{
    return value.contains(u'\\') || value.contains(QLatin1String("progid:"), Qt::CaseInsensitive)
        || value.contains(QLatin1String("expression("), Qt::CaseInsensitive)
        || value.contains(QLatin1String("alpha(opacity"), Qt::CaseInsensitive) || namesVendor(value);
}

// Keywords that neither grammar has but engines still read, as aliases kept for old
// pages ("overflow: overlay" is "auto" in Blink and WebKit).
bool isLegacyAlias(QStringView property, QStringView value)
{
    return property.startsWith(QLatin1String("overflow"), Qt::CaseInsensitive)
        && value.trimmed().compare(QLatin1String("overlay"), Qt::CaseInsensitive) == 0;
}

} // namespace

ValueCheck::ValueCheck(const QString &grammarFile) : m_today(grammarFile), m_mdn(grammarFile, QStringLiteral("MDN")) { }

std::optional<QString> ValueCheck::invalid(QStringView property, QStringView value, Memo *memo) const
{
    if (memo) {
        // The key joins property and value with a NUL. On reaching 4096 entries the whole cache is
        // cleared, and a memo-less call fills the entry, caching a nullopt verdict as well.
        constexpr qsizetype kMostVerdicts = 4096;
        QString key;
        key.reserve(property.size() + 1 + value.size());
        key.append(property).append(QChar(0)).append(value);
        const auto known = memo->verdicts.constFind(key);
        if (known != memo->verdicts.cend())
            return *known;
        if (memo->verdicts.size() >= kMostVerdicts)
            memo->verdicts.clear();
        return *memo->verdicts.insert(key, invalid(property, value));
    }
    // Names starting with '-', '_' or '*' are custom, vendor or hack names and are never judged.
    if (property.isEmpty() || property.front() == u'-' || property.front() == u'_' || property.front() == u'*'
        || isHackOrVendorValue(value) || isLegacyAlias(property, value) || !m_today.everyEngineReads(property))
        return std::nullopt;
    bool rejected = false;
    // One grammar that knows the property and returns anything but `Invalid` clears the value. A
    // property that neither grammar knows leaves `rejected` false.
    for (const ValueGrammar *grammar : {&m_today, &m_mdn}) {
        if (!grammar->knows(property))
            continue;
        const Verdict verdict = grammar->check(property, value);
        if (verdict != Verdict::Invalid)
            return std::nullopt;
        rejected = true;
    }
    if (!rejected)
        return std::nullopt;
    // The syntax comes from `m_today` when it knows the property, else from the MDN grammar.
    return m_today.knows(property) ? m_today.syntaxOf(property) : m_mdn.syntaxOf(property);
}

QList<ValueCheck::Finding> ValueCheck::find(QByteArrayView text, qsizetype from, qsizetype to,
                                            const Css::Blocks &blocks, Memo *memo) const
{
    QList<Finding> out;
    if (isEmpty())
        return out;
    // A value may start on the line after its name.
    for (const DeclarationNames::Name &n : DeclarationNames::find(text, 0, to, blocks)) {
        // Descriptor values are skipped, as are values ending before the range.
        if (!n.atRule.isEmpty() || n.valueEnd < from)
            continue; // a descriptor's value, or one before the range
        qsizetype start = n.valueStart, end = n.valueEnd;
        // Both ends are trimmed of CSS white space, one code unit at a time.
        while (start < end && Css::isWhitespace(Css::unitAt(text, start)))
            ++start;
        while (end > start && Css::isWhitespace(Css::unitAt(text, end - 1)))
            --end;
        // A value is judged only when its first visible byte lies in [from, to).
        if (start < from || start >= to)
            continue;
        const QString property = QString::fromUtf8(text.sliced(n.start, n.length));
        const QString value = QString::fromUtf8(text.sliced(start, end - start));
        // Offsets in a `Finding` are byte offsets into the UTF-8 text.
        if (std::optional<QString> expected = invalid(property, value, memo))
            out.append({start, end - start, property, *expected});
    }
    return out;
}
