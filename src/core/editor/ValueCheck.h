#pragma once

#include "core/css/CssBlocks.h"
#include "core/css/ValueGrammar.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Values that their property's grammar rejects ("display: flexx", "width: 10 px"),
// for the editor's marks and the command line's check. A value is marked only when
// neither today's standards nor MDN's grammar, which follows what browsers ship, takes
// it; never one the grammars cannot judge (var(), env(), attr()), one of a custom or
// vendor property, one with a vendor's keyword, nor an old hack ("_height", "\9",
// "progid:", "alpha(opacity=50)"), nor one of a property that not every engine reads.
class ValueCheck
{
public:
    // Knows no property: marks nothing.
    ValueCheck() = default;
    // Reads both grammars from the standards' extract.
    explicit ValueCheck(const QString &grammarFile);

    bool isEmpty() const { return m_today.isEmpty() && m_mdn.isEmpty(); }

    // Verdicts already reached, by property and value: the lines in view are read again
    // after every key, and most of their declarations are those of the key before. One
    // memo for one thread; it forgets everything when it grows large.
    struct Memo
    {
        QHash<QString, std::optional<QString>> verdicts;
    };

    // The syntax `property` expects when `value` is not one of its values; nothing when
    // it is, or when that cannot be told.
    std::optional<QString> invalid(QStringView property, QStringView value, Memo *memo = nullptr) const;

    struct Finding
    {
        qsizetype start = 0; // the value without the blanks around it, in the text's units
        qsizetype length = 0;
        QString property;
        QString expected;
        bool operator==(const Finding &) const = default;
    };
    // The invalid values that start in [from, to) of the control's UTF-8 text, read
    // from its start as DeclarationNames::find reads it (the text starts at a place
    // between the items of a sheet, inside `blocks`).
    QList<Finding> find(QByteArrayView text, qsizetype from, qsizetype to, const Css::Blocks &blocks = {},
                        Memo *memo = nullptr) const;

private:
    ValueGrammar m_today;
    ValueGrammar m_mdn;
};
