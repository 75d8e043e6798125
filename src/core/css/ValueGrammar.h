#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

// Does a value suit a property? Reads the grammar extract that the reference data
// generator writes (each property's value syntax in the CSS value definition syntax,
// and the types it reaches) and matches a value, read by the program's CSS tokenizer,
// against it by backtracking. The syntaxes are read once, when the grammar is; after
// that a grammar is never changed, so threads may share it.
class ValueGrammar
{
public:
    enum class Verdict {
        Valid,
        Invalid,
        // Nothing can be said: the value holds var() or env(), or attr() where no
        // syntax names it, or a token the
        // grammar leaves to others (an at-keyword, a bad string), reaches a type the
        // extract does not describe, or took more steps than a value is worth.
        Unsure,
    };

    // The most steps one value may take, and the most tokens it may have, before the
    // matcher gives up with Unsure: a hostile value or grammar costs a bounded time.
    static constexpr int kStepLimit = 20000;
    static constexpr int kTokenLimit = 200;

    ValueGrammar() = default;
    // Reads the extract's grammar of today's standards, or the one it holds under
    // `name` ("MDN", "CSS Level 2", …); an unreadable file or an unknown name gives a
    // grammar that knows no property. A level's grammar has its own units, and a
    // CSS-wide keyword is valid there only where a syntax names it.
    explicit ValueGrammar(const QString &path, const QString &name = {});
    // A grammar of the given syntaxes, by property and by type name.
    ValueGrammar(const QHash<QString, QString> &properties, const QHash<QString, QString> &types);

    bool isEmpty() const { return m_syntaxes.isEmpty(); }
    // Letter case ignored.
    bool knows(QStringView property) const;
    QString syntaxOf(QStringView property) const;
    // False for a property that the extract says not every browser engine reads
    // ("baseline": false), whose values each engine may judge its own way.
    bool everyEngineReads(QStringView property) const;

    // Whether `value` (without "!important" or with it) is a whole valid value of
    // `property`; Unsure for a property the grammar does not know.
    Verdict check(QStringView property, QStringView value) const;
    bool accepts(QStringView property, QStringView value) const { return check(property, value) == Verdict::Valid; }

    struct Node;
    struct Token;

private:
    class Matcher;

    void build(const QHash<QString, QString> &properties, const QHash<QString, QString> &types);

    QHash<QString, QString> m_syntaxes; // by lower-case property name
    QHash<QString, std::shared_ptr<const Node>> m_properties; // likewise
    QHash<QString, std::shared_ptr<const Node>> m_types;
    QSet<QString> m_notEverywhere; // by lower-case property name
    bool m_levelled = false;
    QStringList m_units;
};
