// The matcher of the value definition syntax against a simple model: a grammar made
// from the fuzzer's bytes (keywords joined by juxtaposition, "|", "||", "&&" and the
// multipliers) is also written as a regular expression over the value's words, and
// both must agree on a value made from the bytes, unless the matcher gives up with
// Unsure. The shipped grammars take any text without a crash, in bounded time.

#include "FuzzInput.h"
#include "core/css/ValueGrammar.h"

#include <QRegularExpression>

namespace {

struct Generated
{
    QString syntax;
    QString pattern; // over the value written as words each followed by one blank
    bool nullable = false; // matches no words at all
};

Generated generate(FuzzedDataProvider &in, int depth)
{
    static const char *const kWords[] = {"a", "b", "c"};
    const int kind = depth <= 0 ? 0 : in.ConsumeIntegralInRange(0, 5);
    Generated g;
    if (kind == 0) {
        const char *word = kWords[in.ConsumeIntegralInRange(0, 2)];
        g = {QString::fromLatin1(word), QStringLiteral("(?:%1 )").arg(QLatin1String(word)), false};
    } else if (kind <= 3) {
        const Generated x = generate(in, depth - 1), y = generate(in, depth - 1);
        if (kind == 1) // juxtaposed
            g = {QStringLiteral("[ %1 ] [ %2 ]").arg(x.syntax, y.syntax), x.pattern + y.pattern,
                 x.nullable && y.nullable};
        else if (kind == 2) // one of
            g = {QStringLiteral("[ %1 ] | [ %2 ]").arg(x.syntax, y.syntax),
                 QStringLiteral("(?:%1|%2)").arg(x.pattern, y.pattern), x.nullable || y.nullable};
        else // all of, in any order
            g = {QStringLiteral("[ %1 ] && [ %2 ]").arg(x.syntax, y.syntax),
                 QStringLiteral("(?:%1%2|%2%1)").arg(x.pattern, y.pattern), x.nullable && y.nullable};
    } else if (kind == 4) { // one or more, in any order
        const Generated x = generate(in, depth - 1), y = generate(in, depth - 1);
        g = {QStringLiteral("[ %1 ] || [ %2 ]").arg(x.syntax, y.syntax),
             QStringLiteral("(?:%1(?:%2)?|%2(?:%1)?)").arg(x.pattern, y.pattern), x.nullable || y.nullable};
    } else { // a multiplier
        const Generated x = generate(in, depth - 1);
        const int multiplier = in.ConsumeIntegralInRange(0, x.nullable ? 3 : 4);
        const int least = in.ConsumeIntegralInRange(0, 2);
        const int most = least + in.ConsumeIntegralInRange(0, 2);
        switch (multiplier) {
        case 0:
            g = {QStringLiteral("[ %1 ]?").arg(x.syntax), QStringLiteral("(?:%1)?").arg(x.pattern), true};
            break;
        case 1:
            g = {QStringLiteral("[ %1 ]*").arg(x.syntax), QStringLiteral("(?:%1)*").arg(x.pattern), true};
            break;
        case 2:
            g = {QStringLiteral("[ %1 ]+").arg(x.syntax), QStringLiteral("(?:%1)+").arg(x.pattern), x.nullable};
            break;
        case 3:
            g = {QStringLiteral("[ %1 ]{%2,%3}").arg(x.syntax).arg(least).arg(most),
                 QStringLiteral("(?:%1){%2,%3}").arg(x.pattern).arg(least).arg(most), least == 0 || x.nullable};
            break;
        default: // comma-separated: only of what takes a word
            g = {QStringLiteral("[ %1 ]#").arg(x.syntax), QStringLiteral("%1(?:, %1)*").arg(x.pattern), false};
        }
    }
    return g;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool()) {
        const Generated grammar = generate(in, in.ConsumeIntegralInRange(0, 4));
        QStringList words;
        for (int n = in.ConsumeIntegralInRange(0, 8); n > 0; --n)
            words << QStringList{"a", "b", "c", ","}[in.ConsumeIntegralInRange(0, 3)];
        const QString value = words.join(QLatin1Char(' '));
        const ValueGrammar matcher({{QStringLiteral("p"), grammar.syntax}}, {});
        const ValueGrammar::Verdict verdict = matcher.check(u"p", value);
        if (verdict == ValueGrammar::Verdict::Unsure)
            return 0;
        const QString spaced = words.isEmpty() ? QString() : words.join(QLatin1Char(' ')) + QLatin1Char(' ');
        const bool model
            = QRegularExpression(QLatin1Char('^') + grammar.pattern + QLatin1Char('$')).match(spaced).hasMatch();
        // No words is no value: the check rejects it whatever the grammar.
        if (!words.isEmpty())
            FUZZ_CHECK((verdict == ValueGrammar::Verdict::Valid) == model,
                       grammar.syntax + QStringLiteral(" on \"") + value + QStringLiteral("\""));
        return 0;
    }
    static const ValueGrammar today(QStringLiteral(SHIPPED_DATA_DIR "/standards/css-grammar.json"));
    static const QStringList properties{
        "display",    "margin",    "font",  "background",  "grid-template-areas",   "transition",
        "box-shadow", "transform", "color", "font-family", "grid-template-columns", "mask",
        "animation",  "border",    "src"};
    const QString property = properties[in.ConsumeIntegralInRange<qsizetype>(0, properties.size() - 1)];
    today.check(property, fuzzText(in, 400));
    return 0;
}
