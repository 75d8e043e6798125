/*
 * Checks CSS property values against syntaxes written in the value definition syntax, taken from a
 * JSON file or from two hashes. build turns each property's and type's syntax into a tree of Nodes
 * with SyntaxReader. check reads the value into Tokens with ValueReader, where a function's
 * arguments nest inside it, drops a trailing "!important", and hands the tree and tokens to a
 * Matcher. The Matcher backtracks by continuation: each node calls `next` with the position after
 * it, so a way of matching is kept only if the rest of the value matches too. Token and step
 * limits bound the work, and what cannot be judged gives Unsure rather than Invalid.
 */
#include "core/css/ValueGrammar.h"

#include "core/css/CssTokenizer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <optional>

// A term of a syntax, with its multiplier.
struct ValueGrammar::Node
{
    // Keyword matches an ident or number by name, case-insensitively; Type names a basic or
    // grammar type; Property refers to another property's syntax; Juxtaposed is a sequence of its
    // children or, with a multiplier, a repetition of its one child.
    enum Kind { Keyword, Type, Property, Function, Literal, Juxtaposed, AllOf, AnyOf, OneOf } kind = Juxtaposed;
    QString name;
    QList<std::shared_ptr<Node>> children;
    // min, max and commas are read only on Juxtaposed nodes: SyntaxReader wraps any multiplied
    // term in one.
    int min = 1;
    int max = 1; // -1: no limit
    bool commas = false; // the repetitions are separated by commas
    // Set from a range such as "<length [0,∞]>"; a negative number then fails basicType.
    bool nonNegative = false; // a numeric type with the range [0,∞]
};

// A component of the value: a token, or a function with its arguments.
struct ValueGrammar::Token
{
    // A "/" is kept apart from other delimiters and commas have their own kind, so that the
    // syntax's "/" and "," literals can match them.
    enum Kind { Ident, Number, Percentage, Dimension, Hash, String, Url, Function, Comma, Slash, Delim } kind = Delim;
    // A number's or percentage's text keeps its sign and leaves out the "%", so "100" can match a
    // syntax keyword 100; a hash's leaves out the "#", a string's its quotes, and a function's is
    // lowercased without its "(".
    QString text; // an ident's, function's or delimiter's text; a number's digits; a dimension's unit
    double number = 0;
    // True when the number has neither a fraction nor an exponent: "2" is, "2.0" and "1e3" are
    // not.
    bool integer = false;
    QList<Token> args; // a function's arguments
};

namespace {

using Node = ValueGrammar::Node;
using Token = ValueGrammar::Token;
using Tokens = QList<Token>;
using Verdict = ValueGrammar::Verdict;

std::shared_ptr<Node> makeNode(Node::Kind kind, const QString &name = {}, QList<std::shared_ptr<Node>> children = {})
{
    auto node = std::make_shared<Node>();
    node->kind = kind;
    node->name = name;
    node->children = std::move(children);
    return node;
}

// The CSS-wide keywords, compared case-insensitively.
bool isWideKeyword(QStringView text)
{
    for (const char *k : {"inherit", "initial", "unset", "revert", "revert-layer"})
        if (text.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Compared as given; the reader lowercases function names, so "CALC(" finds "calc".
bool isMathFunction(const QString &name)
{
    static const QStringList names{QStringLiteral("calc"),  QStringLiteral("min"),   QStringLiteral("max"),
                                   QStringLiteral("clamp"), QStringLiteral("round"), QStringLiteral("mod"),
                                   QStringLiteral("rem"),   QStringLiteral("sin"),   QStringLiteral("cos"),
                                   QStringLiteral("tan"),   QStringLiteral("asin"),  QStringLiteral("acos"),
                                   QStringLiteral("atan"),  QStringLiteral("atan2"), QStringLiteral("pow"),
                                   QStringLiteral("sqrt"),  QStringLiteral("hypot"), QStringLiteral("log"),
                                   QStringLiteral("exp"),   QStringLiteral("abs"),   QStringLiteral("sign")};
    return names.contains(name);
}

// --- the value's tokens -----------------------------------------------------------

// The value's components, read by the CSS tokenizer; nullopt when the value holds
// what the grammar cannot judge.
class ValueReader
{
public:
    explicit ValueReader(QStringView text) : m_tokenizer(text) { }

    // The value holds attr().
    bool substitutes() const { return m_substitutes; }

    // Fails on var() or env(), an unclosed string or url, a ")" outside any function, a function
    // left open, a token kind the grammar has no match for, or more than kTokenLimit tokens and
    // functions.
    std::optional<Tokens> read()
    {
        Tokens out;
        if (!readUntilClose(out, false))
            return std::nullopt;
        return out;
    }

private:
    QStringView slice(const Css::Token &t) const { return m_tokenizer.text().sliced(t.start, t.end - t.start); }

    // Each token counts against the limit; one over it stops the whole read.
    bool add(Tokens &out, Token token)
    {
        if (++m_count > ValueGrammar::kTokenLimit)
            return false;
        out.append(std::move(token));
        return true;
    }

    // Walks sign, digits, fraction and exponent to find where the number ends; the rest of a
    // dimension is its unit. For "-1.5e2px" the number ends at 6, giving -150, not integer, unit
    // "px".
    static Token numeric(Css::TokenKind kind, QStringView text)
    {
        qsizetype i = 0;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        bool integer = true;
        while (i < text.size() && Css::isDigit(text[i].unicode()))
            ++i;
        // A "." counts only when a digit follows it, so "1." stays the integer 1.
        if (i + 1 < text.size() && text[i] == u'.' && Css::isDigit(text[i + 1].unicode())) {
            integer = false;
            for (++i; i < text.size() && Css::isDigit(text[i].unicode()); ++i) { }
        }
        // An "e" is an exponent only when a digit follows it or its sign: in "2em" the "m" is no
        // digit, so "em" is left for the unit.
        if (i + 1 < text.size() && (text[i] == u'e' || text[i] == u'E')) {
            qsizetype j = i + 1;
            if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
                ++j;
            if (j < text.size() && Css::isDigit(text[j].unicode())) {
                integer = false;
                for (i = j; i < text.size() && Css::isDigit(text[i].unicode()); ++i) { }
            }
        }
        Token t;
        t.kind = kind == Css::TokenKind::Percentage ? Token::Percentage
            : kind == Css::TokenKind::Dimension     ? Token::Dimension
                                                    : Token::Number;
        t.number = text.first(i).toDouble();
        t.integer = integer;
        // Units are lowercased here, so unitIn compares them with lowercase lists only.
        t.text = t.kind == Token::Dimension ? text.sliced(i).toString().toLower() : text.first(i).toString();
        return t;
    }

    // Until the text's end, or inside a function until its ")".
    bool readUntilClose(Tokens &out, bool inFunction)
    {
        for (Css::Token t = m_tokenizer.next(); t.kind != Css::TokenKind::End; t = m_tokenizer.next()) {
            const QStringView text = slice(t);
            Token token;
            switch (t.kind) {
            case Css::TokenKind::Whitespace:
            case Css::TokenKind::Comment:
                continue;
            case Css::TokenKind::RightParen:
                // A ")" closes the function being read; at the top level it has no "(" and fails
                // the read.
                return inFunction;
            case Css::TokenKind::Ident:
                token.kind = Token::Ident;
                token.text = text.toString();
                break;
            case Css::TokenKind::Function: {
                token.kind = Token::Function;
                // The name without its "(".
                token.text = text.chopped(1).toString().toLower();
                // A value with var() or env() is known only later, so the read fails and check
                // answers Unsure.
                if (token.text == QLatin1String("var") || token.text == QLatin1String("env"))
                    return false;
                // Where no syntax names attr(), it stands for a value it fetches later.
                m_substitutes = m_substitutes || token.text == QLatin1String("attr");
                // Each function counts before its arguments, so that nesting is bounded too.
                if (++m_count > ValueGrammar::kTokenLimit || !readUntilClose(token.args, true))
                    return false;
                // The function was counted above, before its arguments, so it does not go through
                // add.
                out.append(std::move(token));
                continue;
                break;
            }
            case Css::TokenKind::Hash:
                token.kind = Token::Hash;
                token.text = text.sliced(1).toString();
                break;
            case Css::TokenKind::String:
                // An unclosed string or url fails the read.
                if (t.unclosed)
                    return false;
                token.kind = Token::String;
                // The text without its two quotes.
                token.text = text.sliced(1, text.size() - 2).toString();
                break;
            case Css::TokenKind::Url: {
                if (t.unclosed)
                    return false;
                token.kind = Token::Url;
                // Drops the four characters of "url(" and the closing ")"; "url( a.png )" gives
                // "a.png".
                const QStringView inner = text.sliced(4, text.size() - 5);
                token.text = inner.trimmed().toString();
                break;
            }
            case Css::TokenKind::Number:
            case Css::TokenKind::Percentage:
            case Css::TokenKind::Dimension:
                token = numeric(t.kind, text);
                break;
            case Css::TokenKind::Comma:
                token.kind = Token::Comma;
                token.text = QStringLiteral(",");
                break;
            case Css::TokenKind::Delim:
                // A "/" becomes Slash so the syntax's "/" literal matches it; other delimiters
                // keep their text.
                token.kind = text == u'/' ? Token::Slash : Token::Delim;
                token.text = text.toString();
                break;
            // Colons and square brackets stay Delim tokens, which literals such as ':' or '['
            // match by text.
            case Css::TokenKind::Colon:
            case Css::TokenKind::LeftBracket:
            case Css::TokenKind::RightBracket:
                token.kind = Token::Delim;
                token.text = text.toString();
                break;
            default: // at-keywords, bad strings and addresses, bare parentheses, braces
                return false;
            }
            if (!add(out, std::move(token)))
                return false;
        }
        // At the text's end a function still open has lost its ")": the read fails inside it and
        // succeeds only at the top level.
        return !inFunction; // a function the value leaves open
    }

    Css::Tokenizer<QStringView> m_tokenizer;
    // Shared by all nesting levels: tokens and functions together, checked against kTokenLimit.
    int m_count = 0;
    bool m_substitutes = false;
};

// --- the grammar ------------------------------------------------------------------

bool isSyntaxNameChar(QChar c)
{
    // Letters, digits, "-", "_", "@" and any non-ASCII character make up keyword and type names in
    // a syntax.
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'@' || c.unicode() > 127;
}

// Reads one syntax of the value definition syntax into nodes. A syntax that breaks
// off gives what was read up to there.
class SyntaxReader
{
public:
    // Keeps a reference to the syntax, which must outlive the reader; `i` is the position being
    // read.
    explicit SyntaxReader(const QString &syntax) : s(syntax) { }

    // Operators bind from loosest to tightest: "|", "||", "&&", then juxtaposition; each level
    // reads its operands with the next tighter one. "a b | c && d" gives OneOf(Juxtaposed(a, b),
    // AllOf(c, d)).
    std::shared_ptr<Node> oneOf()
    {
        return combined(Node::OneOf, "|", [this] { return anyOf(); });
    }

private:
    std::shared_ptr<Node> anyOf()
    {
        return combined(Node::AnyOf, "||", [this] { return allOf(); });
    }
    std::shared_ptr<Node> allOf()
    {
        return combined(Node::AllOf, "&&", [this] { return juxtaposed(); });
    }

    void skipSpace()
    {
        while (i < s.size() && s[i].isSpace())
            ++i;
    }
    // Skips spaces first, so `i` moves even when the text is not found.
    bool at(const char *text)
    {
        skipSpace();
        return QStringView(s).sliced(i).startsWith(QLatin1String(text));
    }
    // At the operator `op`, and not at a longer one that starts with it ("|" of "||").
    bool atOperator(const char *op) { return at(op) && !(qstrcmp(op, "|") == 0 && at("||")); }

    // A single operand is returned as it is; with the operator a group of `kind` collects each
    // operand, and `i` moves past each operator.
    std::shared_ptr<Node> combined(Node::Kind kind, const char *op, const std::function<std::shared_ptr<Node>()> &next)
    {
        auto first = next();
        if (!atOperator(op))
            return first;
        auto group = makeNode(kind, {}, {first});
        while (atOperator(op)) {
            i += qstrlen(op);
            group->children.append(next());
        }
        return group;
    }

    // Stops at "]", ")" or an operator, left for the caller; "|" also stops it at "||". One child
    // is returned unwrapped, and no child gives an empty sequence, which matches without consuming
    // anything.
    std::shared_ptr<Node> juxtaposed()
    {
        auto group = makeNode(Node::Juxtaposed);
        while (true) {
            skipSpace();
            if (i >= s.size() || s[i] == u']' || s[i] == u')' || at("|") || at("&&"))
                break;
            group->children.append(term());
        }
        return group->children.size() == 1 ? group->children.first() : group;
    }

    // Up to `close` and past it; the rest of the syntax when it is missing.
    QString upTo(QChar close, qsizetype from)
    {
        // A missing `close` takes the rest of the syntax; `i` ends past the close, never past the
        // end.
        qsizetype end = s.indexOf(close, from);
        if (end < 0)
            end = s.size();
        const QString inner = s.mid(from, end - from);
        i = std::min(end + 1, s.size());
        return inner;
    }

    // Called only with `i` inside the syntax and at no space, as juxtaposed checks.
    std::shared_ptr<Node> term()
    {
        std::shared_ptr<Node> node;
        const QChar c = s[i];
        // The group's content is read up to "]", which is skipped when present.
        if (c == u'[') {
            ++i;
            node = makeNode(Node::Juxtaposed, {}, {oneOf()});
            skipSpace();
            if (i < s.size())
                ++i; // ]
        } else if (c == u'<') {
            // "<'margin-top'>" gives a Property node "margin-top", lowercased; "<length [0,∞]>"
            // gives the Type "length" with nonNegative set, and any other range is dropped from
            // the name.
            QString inner = upTo(u'>', i + 1).trimmed();
            if (inner.startsWith(u'\'')) {
                node = makeNode(Node::Property, inner.mid(1, inner.indexOf(u'\'', 1) - 1).toLower());
            } else {
                const qsizetype range = inner.indexOf(u'[');
                const bool nonNegative = range > 0 && QStringView(inner).sliced(range).startsWith(u"[0,");
                if (range > 0)
                    inner = inner.left(range).trimmed();
                node = makeNode(Node::Type, inner);
                node->nonNegative = nonNegative;
            }
        } else if (c == u'\'') {
            // A quoted literal such as '[' matches a delimiter with that text.
            node = makeNode(Node::Literal, upTo(u'\'', i + 1));
        } else if (QStringView(u",/+-*:;=").contains(c)) {
            node = makeNode(Node::Literal, QString(c));
            ++i;
        } else {
            qsizetype j = i;
            while (j < s.size() && isSyntaxNameChar(s[j]))
                ++j;
            // A character that starts no name and no other term becomes a one-character literal,
            // so reading always moves on.
            if (j == i) {
                node = makeNode(Node::Literal, QString(c));
                ++i;
            } else {
                const QString name = s.mid(i, j - i);
                i = j;
                // A name with "(" is a function whose argument syntax is read by oneOf; "()" gives
                // an empty sequence, which only a function without arguments matches.
                if (i < s.size() && s[i] == u'(') {
                    ++i;
                    node = makeNode(Node::Function, name.toLower());
                    skipSpace();
                    node->children.append(i < s.size() && s[i] == u')' ? makeNode(Node::Juxtaposed) : oneOf());
                    skipSpace();
                    if (i < s.size())
                        ++i; // )
                } else {
                    node = makeNode(Node::Keyword, name);
                }
            }
        }
        return multiplied(std::move(node));
    }

    // "?" gives 0..1, "*" 0..∞, "+" 1..∞, "#" 1..∞ with commas, and "!" is passed over. A
    // following "{A,B}" sets the bounds: "{2}" gives 2..2, "{1,}" 1..∞, and "#{1,4}" keeps the
    // commas.
    std::shared_ptr<Node> multiplied(std::shared_ptr<Node> node)
    {
        if (i >= s.size())
            return node;
        int min = 1, max = 1;
        bool commas = false;
        const QChar c = s[i];
        if (c == u'?') {
            min = 0;
            ++i;
        } else if (c == u'*') {
            min = 0, max = -1;
            ++i;
        } else if (c == u'+') {
            max = -1;
            ++i;
        } else if (c == u'#') {
            max = -1, commas = true;
            ++i;
        } else if (c == u'!') {
            ++i;
            return node;
        }
        if (i < s.size() && s[i] == u'{') {
            const QStringList bounds = upTo(u'}', i + 1).split(u',');
            min = bounds[0].trimmed().toInt();
            max = bounds.size() == 1 ? min : bounds[1].trimmed().isEmpty() ? -1 : bounds[1].trimmed().toInt();
        }
        // Without a multiplier the node stays as it is.
        if (min == 1 && max == 1 && !commas)
            return node;
        auto repeated = makeNode(Node::Juxtaposed, {}, {node});
        repeated->min = min;
        repeated->max = max;
        repeated->commas = commas;
        // The wrapped node is read for another multiplier, so "<x>#?" makes a whole comma list
        // optional.
        return multiplied(std::move(repeated));
    }

    const QString &s;
    qsizetype i = 0;
};

// Exact comparison; dimension units arrive lowercased.
bool unitIn(const Token &t, std::initializer_list<const char *> units)
{
    for (const char *u : units)
        if (t.text == QLatin1String(u))
            return true;
    return false;
}

} // namespace

// --- matching -----------------------------------------------------------------------

// One value's match: the steps it took and whether it met what the grammar does not
// describe.
class ValueGrammar::Matcher
{
public:
    // Steps and unknown types add up over one run, so each check uses a new Matcher.
    explicit Matcher(const ValueGrammar &grammar) : m_grammar(grammar) { }

    Verdict run(const Node &root, const Tokens &tokens)
    {
        // The last continuation accepts only a match that consumes every token.
        const bool matched = matchOne(root, tokens, 0, [&](qsizetype end) { return end == tokens.size(); });
        // Running out of steps answers Unsure whatever was found.
        if (m_steps > kStepLimit)
            return Verdict::Unsure;
        if (matched)
            return Verdict::Valid;
        // A failed match that met a type or property the grammar lacks is Unsure; otherwise
        // Invalid.
        return m_unknownType ? Verdict::Unsure : Verdict::Invalid;
    }

private:
    using Continuation = std::function<bool(qsizetype)>;

    // The types that the grammar leaves to the tokens; nullopt for the others.
    std::optional<bool> basicType(const QString &name, const Token &t, bool nonNegative) const
    {
        // Without levels, a math function such as calc() is taken for any of these types
        // unchecked; a levelled grammar does not take it here.
        static const QStringList numeric{QStringLiteral("length"),    QStringLiteral("percentage"),
                                         QStringLiteral("number"),    QStringLiteral("integer"),
                                         QStringLiteral("time"),      QStringLiteral("angle"),
                                         QStringLiteral("frequency"), QStringLiteral("resolution"),
                                         QStringLiteral("flex"),      QStringLiteral("dimension")};
        // A math function's type would need its arguments worked out: any numeric type
        // takes one.
        if (t.kind == Token::Function && isMathFunction(t.text) && numeric.contains(name) && !m_grammar.m_levelled)
            return true;
        // A negative number fails a [0,∞] type whatever its kind.
        if (nonNegative && t.number < 0)
            return false;
        // A level knows its own units, and its keywords only where a syntax names them.
        if (m_grammar.m_levelled && t.kind == Token::Dimension && !m_grammar.m_units.contains(t.text))
            return false;
        // In a levelled grammar a CSS-wide keyword fails every basic type, so it matches only
        // where a syntax names it as a keyword.
        if (m_grammar.m_levelled && t.kind == Token::Ident && isWideKeyword(t.text))
            return false;
        static const std::initializer_list<const char *> lengthUnits
            = {"px",  "em",  "rem", "ex",    "rex",   "ch",    "rch",   "ic",    "ric",   "cap",  "rcap", "lh",  "rlh",
               "vw",  "vh",  "vi",  "vb",    "vmin",  "vmax",  "svw",   "svh",   "lvw",   "lvh",  "dvw",  "dvh", "cqw",
               "cqh", "cqi", "cqb", "cqmin", "cqmax", "cm",    "mm",    "q",     "in",    "pt",   "pc",   "svi", "svb",
               "lvi", "lvb", "dvi", "dvb",   "svmin", "svmax", "lvmin", "lvmax", "dvmin", "dvmax"};
        // A length is a dimension with a length unit, or a unitless 0.
        if (name == QLatin1String("length"))
            return (t.kind == Token::Dimension && unitIn(t, lengthUnits)) || (t.kind == Token::Number && t.number == 0);
        if (name == QLatin1String("percentage"))
            return t.kind == Token::Percentage;
        if (name == QLatin1String("number") || name == QLatin1String("number-token"))
            return t.kind == Token::Number;
        if (name == QLatin1String("integer"))
            return t.kind == Token::Number && t.integer;
        if (name == QLatin1String("zero"))
            return t.kind == Token::Number && t.number == 0;
        if (name == QLatin1String("time"))
            return t.kind == Token::Dimension && unitIn(t, {"s", "ms"});
        // A unitless 0 is an angle only without levels.
        if (name == QLatin1String("angle"))
            return (t.kind == Token::Dimension && unitIn(t, {"deg", "rad", "grad", "turn"}))
                || (t.kind == Token::Number && t.number == 0 && !m_grammar.m_levelled);
        if (name == QLatin1String("frequency"))
            return t.kind == Token::Dimension && unitIn(t, {"hz", "khz"});
        if (name == QLatin1String("resolution"))
            return t.kind == Token::Dimension && unitIn(t, {"dpi", "dpcm", "dppx", "x"});
        if (name == QLatin1String("flex"))
            return t.kind == Token::Dimension && unitIn(t, {"fr"});
        if (name == QLatin1String("dimension"))
            return t.kind == Token::Dimension;
        if (name == QLatin1String("string") || name == QLatin1String("string-token"))
            return t.kind == Token::String;
        if (name == QLatin1String("ident-token"))
            return t.kind == Token::Ident;
        if (name == QLatin1String("percentage-token"))
            return t.kind == Token::Percentage;
        if (name == QLatin1String("dimension-token"))
            return t.kind == Token::Dimension;
        if (name == QLatin1String("hash-token"))
            return t.kind == Token::Hash;
        // A url token, or url() or src() whose first argument is a string.
        if (name == QLatin1String("url") || name == QLatin1String("url()"))
            return t.kind == Token::Url
                || (t.kind == Token::Function && (t.text == QLatin1String("url") || t.text == QLatin1String("src"))
                    && !t.args.isEmpty() && t.args[0].kind == Token::String);
        if (name == QLatin1String("hex-color")) {
            // Three, four, six or eight characters, all hex digits.
            if (t.kind != Token::Hash || !QList<qsizetype>{3, 4, 6, 8}.contains(t.text.size()))
                return false;
            return std::all_of(t.text.cbegin(), t.text.cend(), [](QChar c) { return Css::isHexDigit(c.unicode()); });
        }
        // Names starting with "--" are neither; a custom-ident also excludes the CSS-wide keywords
        // and "default".
        if (name == QLatin1String("ident") || name == QLatin1String("custom-ident"))
            return t.kind == Token::Ident && !t.text.startsWith(QLatin1String("--"))
                && (name == QLatin1String("ident")
                    || (!isWideKeyword(t.text) && t.text.compare(QLatin1String("default"), Qt::CaseInsensitive) != 0));
        if (name == QLatin1String("dashed-ident") || name == QLatin1String("custom-property-name"))
            return t.kind == Token::Ident && t.text.startsWith(QLatin1String("--"));
        // Not a basic type: matchOne tries its own types and then the grammar's.
        return std::nullopt;
    }

    // True only if the node matches from `pos` to some end for which `next` also holds, so each
    // way the node can end is tried until the rest matches. Each call counts a step, and past
    // kStepLimit every call fails.
    bool matchOne(const Node &node, const Tokens &tokens, qsizetype pos, const Continuation &next)
    {
        if (++m_steps > kStepLimit)
            return false;
        switch (node.kind) {
        // A number's text is its digits, so "100" matches the keyword 100.
        case Node::Keyword: // also a number a syntax names ("100 | 200")
            return pos < tokens.size() && (tokens[pos].kind == Token::Ident || tokens[pos].kind == Token::Number)
                && tokens[pos].text.compare(node.name, Qt::CaseInsensitive) == 0 && next(pos + 1);
        case Node::Literal: {
            if (pos >= tokens.size())
                return false;
            const Token &t = tokens[pos];
            // "," matches a comma and "/" a slash; other literals a delimiter with the same text.
            const bool same = (node.name == QLatin1String(",") && t.kind == Token::Comma)
                || (node.name == QLatin1String("/") && t.kind == Token::Slash)
                || (t.kind == Token::Delim && t.text == node.name);
            return same && next(pos + 1);
        }
        case Node::Type: {
            if (pos < tokens.size()) {
                // Basic types are decided by the token alone and need a token.
                if (const std::optional<bool> basic = basicType(node.name, tokens[pos], node.nonNegative))
                    return *basic && next(pos + 1);
                if (node.name == QLatin1String("family-name")) // a string, or one or more names
                    return tokens[pos].kind == Token::String ? next(pos + 1) : matchIdentRun(tokens, pos, next);
                // One or more tokens, longest first.
                if (node.name == QLatin1String("declaration-value") || node.name == QLatin1String("any-value")) {
                    for (qsizetype end = tokens.size(); end > pos; --end)
                        if (next(end))
                            return true;
                    return false;
                }
            }
            // Also reached at the end of the tokens, where a grammar type that can match nothing
            // may still succeed.
            const auto type = m_grammar.m_types.constFind(node.name);
            if (type == m_grammar.m_types.cend()) {
                // A missing type counts as unknown only when tokens remain to be judged.
                m_unknownType = m_unknownType || pos < tokens.size();
                return false;
            }
            return matchOne(**type, tokens, pos, next);
        }
        case Node::Property: {
            const auto property = m_grammar.m_properties.constFind(node.name);
            if (property == m_grammar.m_properties.cend()) {
                m_unknownType = true;
                return false;
            }
            return matchOne(**property, tokens, pos, next);
        }
        case Node::Function: {
            // The arguments must be matched whole by the function's syntax before the value goes
            // on after the function.
            if (pos >= tokens.size() || tokens[pos].kind != Token::Function || tokens[pos].text != node.name)
                return false;
            const Tokens &args = tokens[pos].args;
            return matchOne(*node.children.first(), args, 0, [&](qsizetype end) { return end == args.size(); })
                && next(pos + 1);
        }
        case Node::Juxtaposed:
            // With a multiplier the node repeats its one child; without, it is a sequence.
            if (node.min != 1 || node.max != 1 || node.commas)
                return matchRepeated(node, tokens, pos, 0, next);
            return matchSequence(node, 0, tokens, pos, pos, next);
        case Node::OneOf:
            // Children in order; the first one whose match lets the rest of the value match wins.
            for (const auto &child : node.children)
                if (matchOne(*child, tokens, pos, next))
                    return true;
            return false;
        case Node::AllOf:
        case Node::AnyOf: {
            // Flags which children this path has used; matchUnordered sets and restores them.
            QList<bool> used(node.children.size(), false);
            return matchUnordered(node, used, node.kind == Node::AnyOf, false, tokens, pos, next);
        }
        }
        return false;
    }

    // "Times New Roman, serif" gives a run of three idents, and next(3) then sees the comma. In a
    // levelled grammar a CSS-wide keyword ends the run.
    bool matchIdentRun(const Tokens &tokens, qsizetype pos, const Continuation &next)
    {
        qsizetype end = pos;
        while (end < tokens.size() && tokens[end].kind == Token::Ident
               && !(m_grammar.m_levelled && isWideKeyword(tokens[end].text)))
            ++end;
        for (; end > pos; --end)
            if (next(end))
                return true;
        return false;
    }

    // `previous` is where the child before this one began.
    bool matchSequence(const Node &node, qsizetype index, const Tokens &tokens, qsizetype pos, qsizetype previous,
                       const Continuation &next)
    {
        if (index == node.children.size())
            return next(pos);
        const Node &child = *node.children[index];
        const bool matched = matchOne(child, tokens, pos, [&](qsizetype after) {
            return matchSequence(node, index + 1, tokens, after, pos, next);
        });
        // Only a failed "," literal gets a second chance.
        if (matched || child.kind != Node::Literal || child.name != QLatin1String(","))
            return matched;
        // A comma beside an optional part that is left out is left out too.
        if (index == 0 || previous == pos)
            return matchSequence(node, index + 1, tokens, pos, pos, next);
        // Otherwise the comma may be left out only if the children after it consume nothing: "<a>
        // , <b>?" on "x" matches with <b> left out.
        return matchSequence(node, index + 1, tokens, pos, pos,
                             [&](qsizetype after) { return after == pos && next(after); });
    }

    // Repetitions of the node's one child; each beyond the least number must consume
    // something, so that a child that matches nothing cannot repeat forever.
    bool matchRepeated(const Node &node, const Tokens &tokens, qsizetype pos, int count, const Continuation &next)
    {
        const Node &child = *node.children.first();
        // More repetitions are tried before fewer, so the longest list is found first.
        const bool more = node.max < 0 || count < node.max;
        if (more) {
            qsizetype start = pos;
            // After the first repetition a "#" needs a comma before the next; without one the list
            // ends there. For "<ident>#" on "a, b": a takes 0..1, the comma moves the start to 2,
            // b takes 2..3, and at 3 the list ends with two repetitions.
            if (count > 0 && node.commas) {
                if (pos >= tokens.size() || tokens[pos].kind != Token::Comma)
                    return count >= node.min && next(pos);
                start = pos + 1;
            }
            const bool repeated = matchOne(child, tokens, start, [&](qsizetype after) {
                // A repetition that consumes nothing counts only while still below the least
                // number.
                return (after > start || count < node.min) && matchRepeated(node, tokens, after, count + 1, next);
            });
            if (repeated)
                return true;
        }
        return count >= node.min && next(pos);
    }

    // "&&": every child once, in any order; "||": one or more of them, in any order.
    bool matchUnordered(const Node &node, QList<bool> &used, bool anyNumber, bool matchedOne, const Tokens &tokens,
                        qsizetype pos, const Continuation &next)
    {
        bool allUsed = true;
        for (qsizetype i = 0; i < node.children.size(); ++i) {
            if (used[i])
                continue;
            allUsed = false;
            used[i] = true;
            const bool ok = matchOne(*node.children[i], tokens, pos, [&](qsizetype after) {
                return matchUnordered(node, used, anyNumber, true, tokens, after, next);
            });
            used[i] = false;
            if (ok)
                return true;
        }
        // "||" needs one child matched, "&&" needs every child.
        if (anyNumber)
            return matchedOne && next(pos);
        return allUsed && next(pos);
    }

    const ValueGrammar &m_grammar;
    int m_steps = 0;
    bool m_unknownType = false;
};

// --- the grammar's API --------------------------------------------------------------

ValueGrammar::ValueGrammar(const QString &path, const QString &name)
{
    // A file that cannot be read leaves the grammar empty, and check answers Unsure for every
    // property.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    // A name picks a grammar under "grammars"; an empty name reads the top level.
    if (!name.isEmpty())
        root = root.value(QLatin1String("grammars")).toObject().value(name).toObject();
    QHash<QString, QString> properties, types;
    const QJsonObject propertyObject = root.value(QLatin1String("properties")).toObject();
    for (auto it = propertyObject.begin(); it != propertyObject.end(); ++it) {
        // A property whose "baseline" is false is recorded, lowercased, for everyEngineReads.
        if (it.value().toObject().value(QLatin1String("baseline")) == QJsonValue(false))
            m_notEverywhere.insert(it.key().toLower());
        // A property's value is its syntax, or an object holding it under "syntax".
        properties.insert(it.key(),
                          it.value().isString() ? it.value().toString()
                                                : it.value().toObject().value(QLatin1String("syntax")).toString());
    }
    const QJsonObject typeObject = root.value(QLatin1String("types")).toObject();
    for (auto it = typeObject.begin(); it != typeObject.end(); ++it)
        types.insert(it.key(), it.value().toString());
    // A "units" list makes the grammar levelled: only those units count, and basicType is
    // stricter.
    if (root.contains(QLatin1String("units"))) {
        m_levelled = true;
        for (const QJsonValue unit : root.value(QLatin1String("units")).toArray())
            m_units << unit.toString();
    }
    build(properties, types);
}

// A grammar built from hashes has no units list and is never levelled.
ValueGrammar::ValueGrammar(const QHash<QString, QString> &properties, const QHash<QString, QString> &types)
{
    build(properties, types);
}

// Empty syntaxes are skipped; property names are lowercased, type names kept as given, and each
// property's syntax text is kept for syntaxOf.
void ValueGrammar::build(const QHash<QString, QString> &properties, const QHash<QString, QString> &types)
{
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        const QString name = it.key().toLower();
        m_syntaxes.insert(name, it.value());
        m_properties.insert(name, SyntaxReader(it.value()).oneOf());
    }
    for (auto it = types.cbegin(); it != types.cend(); ++it)
        if (!it.value().isEmpty())
            m_types.insert(it.key(), SyntaxReader(it.value()).oneOf());
}

bool ValueGrammar::knows(QStringView property) const
{
    // Property names are compared lowercased, as stored.
    return m_syntaxes.contains(property.toString().toLower());
}

QString ValueGrammar::syntaxOf(QStringView property) const
{
    // Empty for a property the grammar does not know.
    return m_syntaxes.value(property.toString().toLower());
}

bool ValueGrammar::everyEngineReads(QStringView property) const
{
    // True for a property the grammar does not know too.
    return !m_notEverywhere.contains(property.toString().toLower());
}

ValueGrammar::Verdict ValueGrammar::check(QStringView property, QStringView value) const
{
    const auto root = m_properties.constFind(property.toString().toLower());
    // An unknown property is Unsure.
    if (root == m_properties.cend())
        return Verdict::Unsure;
    ValueReader reader(value);
    std::optional<Tokens> tokens = reader.read();
    // A value the reader cannot take is Unsure.
    if (!tokens)
        return Verdict::Unsure;
    // "!important" is the declaration's, not the value's.
    const qsizetype n = tokens->size();
    // "!important" comes as a "!" delimiter and an ident, and is dropped before matching.
    if (n >= 2 && tokens->at(n - 2).kind == Token::Delim && tokens->at(n - 2).text == u'!'
        && tokens->at(n - 1).kind == Token::Ident
        && tokens->at(n - 1).text.compare(QLatin1String("important"), Qt::CaseInsensitive) == 0)
        tokens->resize(n - 2);
    // An empty value, or one with only "!important", is Invalid.
    if (tokens->isEmpty())
        return Verdict::Invalid;
    // Without levels a lone CSS-wide keyword suits any property; a levelled grammar must name it.
    if (!m_levelled && tokens->size() == 1 && tokens->first().kind == Token::Ident
        && isWideKeyword(tokens->first().text))
        return Verdict::Valid;
    const Verdict verdict = Matcher(*this).run(**root, *tokens);
    // attr() may fetch a valid value later, so a failed match is only Unsure.
    return verdict == Verdict::Invalid && reader.substitutes() ? Verdict::Unsure : verdict;
}
