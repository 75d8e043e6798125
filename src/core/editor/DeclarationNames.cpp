/*
 * Finds the property names that begin declarations in UTF-8 CSS text and checks them against known
 * names. `find` reads the text from offset 0 with a `Css::BlockReader` seeded with `blocks`, so
 * `blocks` must describe the nesting at the text's start. A name whose colon opens its item is
 * held as pending until the item ends: a ";" or "}" records it, and a "{" drops it as a nested
 * selector. `KnownNames` stores lower-cased properties and per-at-rule descriptors, and `unknown`
 * keeps only those names from `find` that `KnownNames::contains` rejects.
 */
#include "core/editor/DeclarationNames.h"

namespace DeclarationNames {

using Css::TokenKind;

QList<Name> find(QByteArrayView text, qsizetype from, qsizetype to, const Css::Blocks &blocks)
{
    QList<Name> names;
    to = std::min(to, text.size());
    Css::BlockReader reader(text, 0, blocks);
    // A name and its colon wait until their item ends: a ";" or "}" makes it a
    // declaration, a "{" a nested rule's selector.
    std::optional<Name> pending;
    // The loop runs to the end of the text. It breaks only once a token lies at or past `to` with
    // nothing pending, unless that token's item began with an identifier inside the range and its
    // colon has not been passed yet. So a name starting before `to` whose colon lies after `to` is
    // still read on to its end.
    for (Css::Token t = reader.next(); t.kind != TokenKind::End; t = reader.next()) {
        // Past the range only a name that starts in it is read on, to its colon and its end.
        const Css::Token first = reader.itemFirst();
        const bool beforeItsColon = reader.itemColon() < 0 || reader.itemColon() == t.start;
        if (t.start >= to && !pending
            && !(first.kind == TokenKind::Ident && first.start >= from && first.start < to && beforeItsColon))
            break;
        if (reader.opened()) {
            // A "{" makes the item a nested rule's selector, so a pending name is no declaration.
            pending.reset();
        } else if (reader.ended() || reader.closed()) {
            if (pending) {
                // The value ends where the ";" or "}" token starts.
                pending->valueEnd = t.start;
                names.append(*pending);
            }
            pending.reset();
        } else if (t.kind == TokenKind::Colon && t.start == reader.itemColon() && !pending) {
            const Css::Token name = reader.itemFirst();
            const Css::Block &block = reader.blocks().current();
            const bool inDeclarations
                = block.kind == Css::BlockKind::Declarations || block.kind == Css::BlockKind::Descriptors;
            // A leading '-' excludes both custom properties ("--x") and vendor names
            // ("-webkit-x").
            if (inDeclarations && name.kind == TokenKind::Ident && text[name.start] != '-' && name.start >= from
                && name.start < to) {
                // `valueEnd` starts equal to `valueStart` and is overwritten when the item ends.
                pending = Name{name.start, name.end - name.start, block.atRule, t.end, t.end};
            }
        }
    }
    if (pending) { // the text ends in its value
        pending->valueEnd = text.size();
        names.append(*pending);
    }
    return names;
}

namespace {

QByteArray lowered(const QString &name)
{
    return name.trimmed().toLower().toUtf8();
}

} // namespace

KnownNames::KnownNames(const QStringList &properties, const QHash<QString, QStringList> &descriptors)
{
    for (const QString &name : properties)
        m_lower.insert(lowered(name));
    for (auto it = descriptors.cbegin(); it != descriptors.cend(); ++it) {
        QSet<QByteArray> &names = m_descriptors[lowered(it.key())];
        for (const QString &name : it.value())
            names.insert(lowered(name));
    }
}

bool KnownNames::contains(QByteArrayView name, QByteArrayView atRule) const
{
    const QByteArray lower = name.toByteArray().toLower();
    // "_color" is looked up as "color" after its first byte is dropped.
    const bool property = m_lower.contains(lower) || (lower.startsWith('_') && m_lower.contains(lower.mid(1)));
    if (atRule.isEmpty())
        return property;
    // The at-rule is looked up as given, while the stored keys were lower-cased by `lowered`.
    const auto descriptors = m_descriptors.constFind(atRule.toByteArray());
    if (descriptors == m_descriptors.cend())
        return true; // an at-rule nobody here knows: nothing can be told apart
    // Inside @page, a name counts as known if it is either a @page descriptor or a known property.
    return descriptors->contains(lower) || (atRule == "page" && property);
}

QList<Name> unknown(QByteArrayView text, qsizetype from, qsizetype to, const Css::Blocks &blocks,
                    const KnownNames &known)
{
    QList<Name> out;
    // `isEmpty` looks only at properties, so descriptors alone still give no findings.
    if (known.isEmpty())
        return out;
    for (const Name &n : find(text, from, to, blocks)) {
        if (!known.contains(text.sliced(n.start, n.length), n.atRule))
            out.append(n);
    }
    return out;
}

} // namespace DeclarationNames
