/*
 * Recognises CSS colours in byte text, letter case ignored. colourOf reads one value as a hex
 * colour, an rgb, rgba, hsl or hsla function, or a named colour from the built-in list. find walks
 * a sheet's tokens and collects a swatch for each such colour that stands in a value within the
 * given range. Function arguments holding anything but plain numbers, names and separators, such
 * as var() or calc(), give no colour rather than a guess. Colours are packed with alpha in the top
 * byte, then red, green and blue.
 */
#include "core/editor/CssColours.h"

#include "core/css/CssTokenizer.h"

#include <QFile>
#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace CssColours {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// word must already be lower case, since only the text is lowered: "RGB" equals "rgb", "rgbx" does
// not.
bool equalsLower(QByteArrayView text, const char *word)
{
    qsizetype i = 0;
    for (; word[i]; ++i)
        if (i >= text.size() || lower(text[i]) != word[i])
            return false;
    return i == text.size();
}

// -1 for a non-hex character, which hexColour takes as refusal.
int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    c = lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Channels are 0 to 255; for example (255, 0, 0, 255) packs to 0xffff0000.
Rgba rgba(int red, int green, int blue, int alpha)
{
    return Rgba(alpha) << 24 | Rgba(red) << 16 | Rgba(green) << 8 | Rgba(blue);
}

// The named colours, read once from the extract built into the program.
const QHash<QByteArray, Rgba> &namedColours()
{
    // Built on first use. Each line holds a name, a blank and a hex value. Lines starting with "#"
    // or lacking a part are skipped, and every entry is made opaque. An unreadable resource leaves
    // the table empty, so no name is a colour.
    static const QHash<QByteArray, Rgba> table = [] {
        QHash<QByteArray, Rgba> t;
        QFile file(QStringLiteral(":/standards/named-colours.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return t;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QByteArray l = line.trimmed();
            const qsizetype blank = l.indexOf(' ');
            bool ok = false;
            // With no blank, blank is -1 and mid reads the whole line, which blank > 0 then
            // refuses.
            const uint rgb = l.mid(blank + 1).toUInt(&ok, 16);
            if (!l.startsWith('#') && blank > 0 && ok)
                t.insert(l.left(blank), 0xff000000u | rgb);
        }
        return t;
    }();
    return table;
}

std::optional<Rgba> namedColour(QByteArrayView name)
{
    constexpr qsizetype kLongest = 24;
    // Names outside 3 to kLongest letters are refused before any lookup; the upper bound keeps the
    // lowered copy within buffer.
    if (name.size() < 3 || name.size() > kLongest)
        return std::nullopt;
    char buffer[kLongest];
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isLetter(name[i]))
            return std::nullopt;
        buffer[i] = lower(name[i]);
    }
    const auto &table = namedColours();
    // fromRawData wraps buffer without copying, which is enough for a lookup.
    const auto it = table.constFind(QByteArray::fromRawData(buffer, name.size()));
    return it == table.cend() ? std::nullopt : std::optional<Rgba>(*it);
}

std::optional<Rgba> hexColour(QByteArrayView digits)
{
    int v[8];
    // More than eight digits would overrun v. Other sizes than 3, 4, 6 and 8 fall to default.
    if (digits.size() > 8)
        return std::nullopt;
    for (qsizetype i = 0; i < digits.size(); ++i)
        if ((v[i] = hexValue(digits[i])) < 0)
            return std::nullopt;
    switch (digits.size()) {
    case 3:
    case 4:
        // A short digit is doubled by multiplying by 17: "f" becomes 255 and "8" becomes 136, so
        // #f80 is 255, 136, 0, opaque.
        return rgba(v[0] * 17, v[1] * 17, v[2] * 17, digits.size() == 4 ? v[3] * 17 : 255);
    case 6:
    case 8:
        // For example, #11223344 gives red 0x11, green 0x22, blue 0x33 and alpha 0x44.
        return rgba(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], digits.size() == 8 ? v[6] * 16 + v[7] : 255);
    default:
        return std::nullopt;
    }
}

// One argument of a colour function: a number with its unit ("", "%", "deg"…); "none"
// is zero.
struct Component
{
    double value = 0;
    QByteArrayView unit;
    bool none = false;
};

// Reads a CSS number by hand (sign, digits, fraction, exponent), hands the digits to from_chars
// and keeps what follows as the unit. For example, "-12.5e1%" gives -125 with unit "%".
std::optional<Component> component(QByteArrayView token)
{
    if (equalsLower(token, "none"))
        return Component{0, {}, true};
    qsizetype i = 0;
    // The sign is skipped before from_chars, which rejects a leading "+", and is put back at the
    // end.
    const bool negative = i < token.size() && token[i] == '-';
    if (i < token.size() && (token[i] == '-' || token[i] == '+'))
        ++i;
    const qsizetype numberStart = i;
    while (i < token.size() && isDigit(token[i]))
        ++i;
    if (i < token.size() && token[i] == '.')
        for (++i; i < token.size() && isDigit(token[i]);)
            ++i;
    // An "e" counts as an exponent only when a digit, or a sign and a digit, follows; otherwise it
    // starts the unit, as in "2em".
    if (i + 1 < token.size() && lower(token[i]) == 'e'
        && (isDigit(token[i + 1])
            || (i + 2 < token.size() && (token[i + 1] == '-' || token[i + 1] == '+') && isDigit(token[i + 2])))) {
        for (i += 2; i < token.size() && isDigit(token[i]);)
            ++i;
    }
    double value = 0;
    const char *first = token.data() + numberStart;
    const auto [end, error] = std::from_chars(first, token.data() + i, value);
    // Something with no digits, such as "-" or ".", or a value out of range, is refused.
    if (error != std::errc() || end != token.data() + i || i == numberStart || !std::isfinite(value))
        return std::nullopt;
    return Component{negative ? -value : value, token.sliced(i), false};
}

int channel(double value)
{
    // Rounds to nearest and clamps: 127.5 becomes 128, 300 becomes 255.
    return int(std::lround(std::clamp(value, 0.0, 255.0)));
}

std::optional<int> rgbChannel(const Component &c)
{
    if (c.unit.isEmpty())
        return channel(c.value);
    // A percentage scales to 255: 50% gives 127.5, rounded to 128.
    if (c.unit == "%")
        return channel(c.value / 100 * 255);
    return std::nullopt;
}

std::optional<int> alphaChannel(const Component &c)
{
    // A plain alpha is a fraction: 0.5 gives 128.
    if (c.unit.isEmpty())
        return channel(c.value * 255);
    if (c.unit == "%")
        return channel(c.value / 100 * 255);
    return std::nullopt;
}

std::optional<double> degrees(const Component &c)
{
    // A bare number counts as degrees; 1turn is 360 and 100grad is 90.
    if (c.unit.isEmpty() || equalsLower(c.unit, "deg"))
        return c.value;
    if (equalsLower(c.unit, "rad"))
        return c.value * 180 / std::numbers::pi;
    if (equalsLower(c.unit, "grad"))
        return c.value * 0.9;
    if (equalsLower(c.unit, "turn"))
        return c.value * 360;
    return std::nullopt;
}

std::optional<double> percentage(const Component &c)
{
    // Saturation and lightness become fractions clamped to 0 to 1; 50 and 50% both give 0.5.
    if (c.unit.isEmpty() || c.unit == "%")
        return std::clamp(c.value, 0.0, 100.0) / 100;
    return std::nullopt;
}

// The arguments between the parentheses: three or four components, separated by
// commas throughout, or by blanks with "/" before the alpha.
std::optional<QVarLengthArray<Component, 4>> components(QByteArrayView args)
{
    // Splits at blanks, with each "," and "/" a token of its own: "10 20 30 / 0.5" gives five
    // tokens.
    QVarLengthArray<QByteArrayView, 8> tokens;
    for (qsizetype i = 0; i < args.size();) {
        if (isBlank(args[i])) {
            ++i;
        } else if (args[i] == ',' || args[i] == '/') {
            tokens.append(args.sliced(i, 1));
            ++i;
        } else {
            const qsizetype start = i;
            while (i < args.size() && !isBlank(args[i]) && args[i] != ',' && args[i] != '/')
                ++i;
            tokens.append(args.sliced(start, i - start));
        }
    }
    // One comma anywhere switches the whole list to the comma form.
    const bool commas = std::any_of(tokens.cbegin(), tokens.cend(), [](QByteArrayView t) { return t == ","; });
    QVarLengthArray<Component, 4> result;
    for (qsizetype t = 0; t < tokens.size(); ++t) {
        // In the comma form every odd token must be a comma. Otherwise the only separator allowed
        // is "/" right after the third component, so "1 2 3 4" is refused.
        const bool separatorHere = commas ? t % 2 == 1 : (result.size() == 3 && t == 3);
        if (separatorHere) {
            if (tokens[t] != (commas ? "," : "/"))
                return std::nullopt;
            continue;
        }
        const auto c = component(tokens[t]);
        // A fifth component, or "none" in the comma form, refuses the whole value.
        if (!c || result.size() == 4 || (commas && c->none))
            return std::nullopt;
        result.append(*c);
    }
    // A trailing separator, as in "1,2,3," or "1 2 3 /", is refused, as are fewer than three
    // components.
    const bool trailingSeparator = !tokens.isEmpty() && (tokens.back() == "," || tokens.back() == "/");
    if (result.size() < 3 || trailingSeparator)
        return std::nullopt;
    return result;
}

// f(n) for n = 0, 8 and 4 gives red, green and blue. For example, hue 120, saturation 1 and
// lightness 0.5 give 0, 255, 0.
Rgba fromHsl(double hue, double saturation, double lightness, int alpha)
{
    // The hue is wrapped into 0 to 360, so -120 becomes 240.
    hue = std::fmod(hue, 360.0);
    if (hue < 0)
        hue += 360;
    const double a = saturation * std::min(lightness, 1 - lightness);
    const auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30, 12.0);
        return channel((lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}))) * 255);
    };
    return rgba(f(0), f(8), f(4), alpha);
}

bool isColourFunction(QByteArrayView name)
{
    return equalsLower(name, "rgb") || equalsLower(name, "rgba") || equalsLower(name, "hsl")
        || equalsLower(name, "hsla");
}

std::optional<Rgba> functionColour(QByteArrayView name, QByteArrayView args)
{
    const bool rgb = equalsLower(name, "rgb") || equalsLower(name, "rgba");
    // rgb and rgba take the same arguments, as do hsl and hsla; the name only picks the
    // conversion.
    const auto c = isColourFunction(name) ? components(args) : std::nullopt;
    if (!c)
        return std::nullopt;
    // Three components mean opaque.
    const std::optional<int> alpha = c->size() == 4 ? alphaChannel((*c)[3]) : 255;
    if (!alpha)
        return std::nullopt;
    if (rgb) {
        const auto r = rgbChannel((*c)[0]), g = rgbChannel((*c)[1]), b = rgbChannel((*c)[2]);
        if (!r || !g || !b)
            return std::nullopt;
        return rgba(*r, *g, *b, *alpha);
    }
    const auto h = degrees((*c)[0]);
    const auto s = percentage((*c)[1]), l = percentage((*c)[2]);
    if (!h || !s || !l)
        return std::nullopt;
    return fromHsl(*h, *s, *l, *alpha);
}

using Css::Token;
using Css::TokenKind;
using Tokenizer = Css::Tokenizer<QByteArrayView>;

// The ")" of a colour function's arguments when they are plain (numbers, names,
// commas, "/"); nullopt when something else comes first (var(), calc(), a comment).
std::optional<Token> plainArgumentsEnd(Tokenizer tokens)
{
    // The tokenizer is a copy, so looking ahead leaves the caller's position unchanged. An
    // unclosed function reaches End and is refused by the default case.
    for (Token t = tokens.next();; t = tokens.next()) {
        switch (t.kind) {
        case TokenKind::RightParen:
            return t;
        case TokenKind::Number:
        case TokenKind::Percentage:
        case TokenKind::Dimension:
        case TokenKind::Ident:
        case TokenKind::Whitespace:
        case TokenKind::Comma:
            break;
        case TokenKind::Delim: {
            const char c = tokens.text()[t.start];
            if (c != '/' && c != '.' && c != '+')
                return std::nullopt;
            break;
        }
        default:
            return std::nullopt;
        }
    }
}

} // namespace

// Decides by the ends: "#" means hex, a name before "(" with a final ")" means a function, and
// anything else is tried as a name. For example, " rgb(0 0 0 / 50%) " gives black with alpha 128.
std::optional<Rgba> colourOf(QByteArrayView value)
{
    value = value.trimmed();
    if (value.startsWith('#'))
        return hexColour(value.sliced(1));
    const qsizetype open = value.indexOf('(');
    // open > 0 requires a name; the arguments are the bytes between "(" and the final ")".
    if (open > 0 && value.endsWith(')'))
        return functionColour(value.first(open), value.sliced(open + 1, value.size() - open - 2));
    return namedColour(value);
}

// Tokenizes from the text's start, so strings and comments before from are read right. It keeps
// only candidates starting at or after from and stops at the first token at or after to.
QList<Swatch> find(QByteArrayView text, qsizetype from, qsizetype to)
{
    QList<Swatch> swatches;
    to = std::min(to, text.size());
    // A value is followed by ";" or "}", a selector by "{". The next of them is found
    // once for all the candidates before it, so the search stays linear.
    qsizetype terminator = -1;
    TokenKind terminatorKind = TokenKind::End;
    const auto inValue = [&](qsizetype end) {
        // The last scan holds while end is not past its terminator, so in "a: red blue green;" the
        // three colours share one scan. Text ending with none of the three tokens counts as a
        // value.
        if (terminator < end) {
            Tokenizer ahead(text, end);
            Token t = ahead.next();
            while (t.kind != TokenKind::End && t.kind != TokenKind::LeftBrace && t.kind != TokenKind::Semicolon
                   && t.kind != TokenKind::RightBrace)
                t = ahead.next();
            terminator = t.start;
            terminatorKind = t.kind;
        }
        return terminatorKind != TokenKind::LeftBrace;
    };
    const auto take = [&](qsizetype start, qsizetype end, std::optional<Rgba> colour) {
        if (start >= from && colour && inValue(end))
            swatches.append({start, end - start, *colour});
    };

    Tokenizer tokens(text);
    Token previous;
    for (Token t = tokens.next(); t.kind != TokenKind::End && t.start < to; previous = t, t = tokens.next()) {
        if (t.kind == TokenKind::Hash) {
            // The Hash token's "#" is dropped; "#zz" gives no swatch because hexColour refuses it.
            take(t.start, t.end, hexColour(text.sliced(t.start + 1, t.end - t.start - 1)));
        } else if (t.kind == TokenKind::Ident) {
            // A class name (".red") is no colour.
            const bool className
                = previous.kind == TokenKind::Delim && previous.end == t.start && text[previous.start] == '.';
            if (!className)
                take(t.start, t.end, namedColour(text.sliced(t.start, t.end - t.start)));
        } else if (t.kind == TokenKind::Function) {
            // The Function token includes its "(", hence the minus one.
            const QByteArrayView name = text.sliced(t.start, t.end - t.start - 1);
            if (!isColourFunction(name))
                continue;
            // When the arguments are not plain, no swatch is made and scanning goes on from the
            // first argument.
            if (const std::optional<Token> close = plainArgumentsEnd(tokens)) {
                take(t.start, close->end, functionColour(name, text.sliced(t.end, close->start - t.end)));
                // Restarting after ")" skips the arguments, so nothing inside them is taken again,
                // and t = *close makes that ")" the previous token.
                tokens = Tokenizer(text, close->end);
                t = *close;
            }
        }
    }
    return swatches;
}

} // namespace CssColours
