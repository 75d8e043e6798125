/*
 * Checks one style sheet's text in two passes and reports every finding with a line and column,
 * then runs that check over many files for the command line. The first pass works on readSheet's
 * rules: it reports a parse error, empty blocks and repeated selectors. The second pass works on
 * the declaration names DeclarationNames finds in the UTF-8 bytes. It reports unknown properties,
 * invalid values and properties repeated within the innermost rule around them. Findings are first
 * held with a character offset, then sorted and turned into line and column. run collects the
 * files, checks them on a pool of threads that share an atomic index, and writes the results as
 * text or JSON with an exit code.
 */
#include "core/app/SheetCheck.h"

#include "core/analysis/CssSyntaxReader.h"
#include "core/base/AppError.h"
#include "core/css/CssTokenizer.h"
#include "core/document/DocumentFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace SheetCheck {

namespace {

// Places in characters of the text for places in its UTF-8 bytes, asked in increasing order.
class Utf8Places
{
public:
    explicit Utf8Places(QByteArrayView bytes) : m_bytes(bytes) { }

    // Counts UTF-16 units from the last byte asked up to `byte`: each lead byte adds one, and a
    // four-byte lead adds two. For "aé😀", at(7) gives 1 + 1 + 2 = 4. A smaller byte than the last
    // one asked returns the last count unchanged.
    qsizetype at(qsizetype byte)
    {
        for (; m_byte < byte; ++m_byte) {
            const uchar c = uchar(m_bytes[m_byte]);
            if ((c & 0xc0) != 0x80) // a continuation byte adds nothing
                m_unit += c >= 0xf0 ? 2 : 1; // beyond the first plane: a surrogate pair
        }
        return m_unit;
    }

private:
    QByteArrayView m_bytes;
    // The byte counted up to, and the UTF-16 units before it; both only grow.
    qsizetype m_byte = 0;
    qsizetype m_unit = 0;
};

// Line and column (from 1) of places in characters, the lines ending in LF, CR LF or CR.
class Lines
{
public:
    // Each line starts just after a line end. A CR followed by LF is skipped, so CR LF counts
    // once, at the LF. For example, "a\r\nb\rc" gives starts 0, 3 and 5.
    explicit Lines(QStringView text)
    {
        m_starts.push_back(0);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
                m_starts.push_back(i + 1);
        }
    }
    std::pair<qsizetype, qsizetype> at(qsizetype offset) const
    {
        const auto line = std::upper_bound(m_starts.cbegin(), m_starts.cend(), offset) - 1;
        return {line - m_starts.cbegin() + 1, offset - *line + 1};
    }

private:
    std::vector<qsizetype> m_starts;
};

// simplified() trims the text and collapses whitespace runs. A text longer than 60 characters
// keeps its first 59 plus an ellipsis, and the result is put in curly double quotes.
QString quoted(QStringView text)
{
    constexpr qsizetype kLongest = 60;
    QString shown = text.toString().simplified();
    if (shown.size() > kLongest)
        shown = shown.left(kLongest - 1) + QChar(0x2026);
    return QChar(0x201c) + shown + QChar(0x201d);
}

// What makes the sheet unbalanced at `offset`, as the CSS reading found it.
QString unbalancedMessage(QStringView text, qsizetype offset)
{
    // An offset at or past the end leaves an empty rest, which matches none of the starts below
    // and gives the last message.
    const QStringView rest = text.sliced(std::min(offset, text.size()));
    if (rest.startsWith(u'}'))
        return QStringLiteral("parse error: \u201c}\u201d without its \u201c{\u201d");
    if (rest.startsWith(u"/*"))
        return QStringLiteral("parse error: comment not closed");
    if (rest.startsWith(u'"') || rest.startsWith(u'\''))
        return QStringLiteral("parse error: string not closed");
    if (rest.startsWith(u'{') || rest.startsWith(u'(') || rest.startsWith(u'['))
        return QStringLiteral("parse error: %1 not closed").arg(quoted(rest.first(1)));
    return QStringLiteral("parse error: text after the last rule is no rule");
}

// A later value meant for browsers that do not know an earlier one keeps both: one
// of the two holds a function, a vendor's keyword or a hack.
bool looksLikeFallback(QStringView a, QStringView b)
{
    // Only a parenthesis, a backslash or one of three vendor prefixes (any case) counts. So "red"
    // then "blue" is a repeat, but "red" then "rgb(0 0 0 / 50%)" is not.
    const auto special = [](QStringView v) {
        return v.contains(u'(') || v.contains(u'\\') || v.contains(QLatin1String("-webkit-"), Qt::CaseInsensitive)
            || v.contains(QLatin1String("-moz-"), Qt::CaseInsensitive)
            || v.contains(QLatin1String("-ms-"), Qt::CaseInsensitive);
    };
    return special(a) || special(b);
}

bool onlyBlanksAndComments(QStringView block)
{
    Css::Tokenizer<QStringView> tokens(block);
    for (Css::Token t = tokens.next(); t.kind != Css::TokenKind::End; t = tokens.next()) {
        if (t.kind != Css::TokenKind::Whitespace && t.kind != Css::TokenKind::Comment)
            return false;
    }
    return true;
}

// A finding before its line and column are known; the findings are sorted by this offset.
struct Placed
{
    qsizetype offset = 0; // in characters
    Finding finding;
};

} // namespace

// m_known is built from m_grammar's names, so m_grammar must stay declared before it.
Checker::Checker(const QString &grammarFile)
    : m_grammar(PropertyGrammar::read(grammarFile)), m_known(m_grammar.names(), m_grammar.descriptorNames()),
      m_values(grammarFile)
{
}

QList<Finding> Checker::check(const QString &text) const
{
    std::vector<Placed> found;
    // Line and column stay 0 here; they are filled in at the end from the offset.
    const auto add = [&found](qsizetype offset, bool error, QString message, const char *rule) {
        found.push_back({offset, {0, 0, error, std::move(message), QString::fromLatin1(rule)}});
    };

    const Lines lines(text);
    // A parse error is reported, and the rules that were read are still checked.
    const SyntaxReading reading = readSheet(text);
    if (reading.errorOffset >= 0)
        add(reading.errorOffset, true, unbalancedMessage(text, reading.errorOffset), "parse-error");
    QHash<QString, qsizetype> firstRule; // by what tells repeats apart
    qsizetype lastBlock = -1; // the selectors of a list share their block
    for (const SyntaxRule &rule : reading.rules) {
        // Selectors that share one block come as consecutive rules with the same blockStart; the
        // exchange lets only the first of them warn about an empty block.
        if (std::exchange(lastBlock, rule.blockStart) != rule.blockStart
            && onlyBlanksAndComments(QStringView(text).sliced(rule.blockStart, rule.blockEnd - rule.blockStart)))
            add(rule.start, false, QStringLiteral("empty rule %1").arg(quoted(rule.selector)), "empty-rule");
        // The first rule of each key keeps its start; every later rule with that key warns and
        // names the first one's line.
        const auto first = firstRule.constFind(rule.repeatKey);
        if (first == firstRule.cend())
            firstRule.insert(rule.repeatKey, rule.start);
        else
            add(rule.start, false,
                QStringLiteral("selector %1 repeated in the same context (first at line %2)")
                    .arg(quoted(rule.selector))
                    .arg(lines.at(*first).first),
                "duplicate-selector");
    }

    // The declarations, read in the bytes the editor's marks read.
    const QByteArray bytes = text.toUtf8();
    // One counter serves all names and only counts forward from the last place asked.
    Utf8Places places(bytes);
    // The innermost rule whose block holds a place: the rules are in the order of
    // their starts, a nested rule after the rule it is in.
    std::vector<qsizetype> open; // indices into reading.rules
    qsizetype nextRule = 0;
    struct Seen
    {
        qsizetype offset;
        QString value;
    };
    // Keyed by rule index, then by lowercased name; holds the first declaration's place and value.
    QHash<qsizetype, QHash<QString, Seen>> seenInRule;
    // Rules whose block has started by `offset` are pushed in order, each after popping the open
    // rules that ended before it begins. Then rules ended by `offset` are popped, which leaves the
    // innermost holder, or -1. For example, with A at 10–50 and B at 20–30, offset 25 gives B, and
    // a later 40 gives A. nextRule never goes back.
    const auto ruleAt = [&](qsizetype offset) -> qsizetype {
        while (nextRule < reading.rules.size() && reading.rules[nextRule].blockStart <= offset) {
            while (!open.empty() && reading.rules[open.back()].blockEnd <= reading.rules[nextRule].blockStart)
                open.pop_back();
            open.push_back(nextRule++);
        }
        while (!open.empty() && reading.rules[open.back()].blockEnd <= offset)
            open.pop_back();
        return open.empty() ? -1 : open.back();
    };
    for (const DeclarationNames::Name &n : DeclarationNames::find(bytes, 0, bytes.size())) {
        const QString name = QString::fromUtf8(bytes.sliced(n.start, n.length));
        const qsizetype at = places.at(n.start);
        // An empty grammar flags no name as unknown. An unknown name gets no value or repeat
        // check.
        if (!m_grammar.isEmpty() && !m_known.contains(bytes.sliced(n.start, n.length), n.atRule)) {
            const QStringList nearest = m_grammar.nearest(name, {}, 1);
            add(at, false,
                nearest.isEmpty() ? QStringLiteral("unknown property %1").arg(quoted(name))
                                  : QStringLiteral("unknown property %1 (did you mean %2?)")
                                        .arg(quoted(name), quoted(nearest.first())),
                "unknown-property");
            continue;
        }
        if (!n.atRule.isEmpty())
            continue; // a descriptor
        // The value is trimmed of CSS whitespace at both ends in bytes before it is checked and
        // compared.
        qsizetype valueStart = n.valueStart, valueEnd = n.valueEnd;
        while (valueStart < valueEnd && Css::isWhitespace(Css::unitAt(QByteArrayView(bytes), valueStart)))
            ++valueStart;
        while (valueEnd > valueStart && Css::isWhitespace(Css::unitAt(QByteArrayView(bytes), valueEnd - 1)))
            --valueEnd;
        const QString value = QString::fromUtf8(bytes.sliced(valueStart, valueEnd - valueStart));
        if (const std::optional<QString> expected = m_values.invalid(name, value)) {
            // The name's character place plus the characters from the name's start to the trimmed
            // value. For "  color:  red", 2 + 8 gives 10.
            const qsizetype valueAt = at + QString::fromUtf8(bytes.sliced(n.start, valueStart - n.start)).size();
            add(valueAt, true,
                QStringLiteral("invalid value %1 for %2; expected %3").arg(quoted(value), name, *expected),
                "invalid-value");
        }
        // Declarations outside every rule's block are not checked for repeats.
        const qsizetype rule = ruleAt(at);
        if (rule < 0)
            continue;
        QHash<QString, Seen> &seen = seenInRule[rule];
        // Names are compared without case, so COLOR and color repeat each other.
        const QString key = name.toLower();
        const auto before = seen.constFind(key);
        if (before == seen.cend()) {
            seen.insert(key, {at, value});
        } else if (before->value == value || !looksLikeFallback(before->value, value)) {
            add(at, false,
                QStringLiteral("property %1 repeated in this rule (first at line %2)")
                    .arg(quoted(name))
                    .arg(lines.at(before->offset).first),
                "duplicate-property");
        }
    }

    // Stable, so findings at one offset keep the order they were added; a parse error stays ahead
    // of the others at its place.
    std::stable_sort(found.begin(), found.end(), [](const Placed &a, const Placed &b) { return a.offset < b.offset; });
    QList<Finding> out;
    out.reserve(qsizetype(found.size()));
    for (Placed &p : found) {
        std::tie(p.finding.line, p.finding.column) = lines.at(p.offset);
        out.append(std::move(p.finding));
    }
    return out;
}

// A file named directly is taken whatever its suffix. Inside folders, only readable "*.css" files
// are found, hidden ones included, and they are sorted by full path. Nothing is deduplicated, so a
// file named twice is checked twice.
QStringList sheetFiles(const QStringList &paths, QStringList &missing)
{
    QStringList files;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            QStringList inFolder;
            QDirIterator it(path, {QStringLiteral("*.css")}, QDir::Files | QDir::Readable | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                inFolder << it.next();
            std::sort(inFolder.begin(), inFolder.end());
            files << inFolder;
        } else if (info.exists()) {
            files << path;
        } else {
            missing << path;
        }
    }
    return files;
}

Output run(const QStringList &paths, bool json, const QString &grammarFile)
{
    Output out;
    QStringList missing;
    const QStringList files = sheetFiles(paths, missing);
    const Checker checker(grammarFile);
    // Without the standards' data nothing is checked, and missing names go unreported; the exit
    // code is 2.
    if (checker.isEmpty()) {
        out.errors = QStringLiteral("The standards' data cannot be read: %1\n").arg(grammarFile).toUtf8();
        out.exitCode = 2;
        return out;
    }

    struct Result
    {
        QList<Finding> findings;
        QString error;
    };
    // Each file has its own slot, so the threads write without locking and the report keeps the
    // files' order.
    std::vector<Result> results(size_t(files.size()));
    std::atomic<qsizetype> next{0};
    // Each thread, the caller included, takes the next index from the shared counter until the
    // index passes the last file.
    const auto work = [&] {
        for (qsizetype i = next++; i < files.size(); i = next++) {
            try {
                // Only AppError is caught; its text becomes the file's error, and the file's
                // findings stay empty.
                results[size_t(i)].findings = checker.check(DocumentFile::readText(files[i]).text);
            } catch (const AppError &error) {
                results[size_t(i)].error = errorBoxText(error.text());
            }
        }
    };
    // hardware_concurrency may return 0, which the clamp turns into 1; there is never more than
    // one thread per file, and with no files there is one.
    const qsizetype threads = std::clamp<qsizetype>(qsizetype(std::thread::hardware_concurrency()), 1,
                                                    std::max<qsizetype>(files.size(), 1));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is the first worker.
    for (qsizetype t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread &t : pool)
        t.join();

    QJsonArray jsonFindings, jsonErrors;
    bool anyFinding = false;
    // Unreadable outranks findings: a missing or failed file gives 2 even when there are findings.
    bool unreadable = !missing.isEmpty();
    for (const QString &path : missing) {
        const QString message = QStringLiteral("no such file or folder");
        out.errors += QStringLiteral("%1: %2\n").arg(path, message).toUtf8();
        jsonErrors.append(QJsonObject{{QStringLiteral("file"), path}, {QStringLiteral("message"), message}});
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        const Result &r = results[size_t(i)];
        if (!r.error.isEmpty()) {
            unreadable = true;
            out.errors += QStringLiteral("%1: %2\n").arg(files[i], r.error).toUtf8();
            jsonErrors.append(QJsonObject{{QStringLiteral("file"), files[i]}, {QStringLiteral("message"), r.error}});
        }
        for (const Finding &f : r.findings) {
            anyFinding = true;
            const QString severity = f.error ? QStringLiteral("error") : QStringLiteral("warning");
            if (json) {
                jsonFindings.append(QJsonObject{{QStringLiteral("file"), files[i]},
                                                {QStringLiteral("line"), f.line},
                                                {QStringLiteral("column"), f.column},
                                                {QStringLiteral("severity"), severity},
                                                {QStringLiteral("message"), f.message},
                                                {QStringLiteral("rule"), f.rule}});
            } else {
                out.text += QStringLiteral("%1:%2:%3: %4: %5 [%6]\n")
                                .arg(files[i])
                                .arg(f.line)
                                .arg(f.column)
                                .arg(severity, f.message, f.rule)
                                .toUtf8();
            }
        }
    }
    // In JSON mode the errors still go to standard error as text, besides the "unreadable" array.
    if (json) {
        out.text = QJsonDocument(QJsonObject{{QStringLiteral("findings"), jsonFindings},
                                             {QStringLiteral("unreadable"), jsonErrors}})
                       .toJson(QJsonDocument::Indented);
    }
    out.exitCode = unreadable ? 2 : anyFinding ? 1 : 0;
    return out;
}

} // namespace SheetCheck
