// The command line's check of style sheets: its findings and places, and the real
// program on folders, unreadable files and the fetched framework sheets.

#include "RealSheets.h"
#include "TestFiles.h"
#include "core/app/SheetCheck.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Grammar file that both checkers are built from. The build must define SHIPPED_DATA_DIR as a
// string literal, because it is joined to the rest of the path by literal concatenation.
const QString kExtract = QStringLiteral(SHIPPED_DATA_DIR "/standards/css-grammar.json");

// Exit code, standard output and standard error of one finished run of the program.
struct Run
{
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// Runs the built program and collects its result once it ends, waiting up to two minutes; walking
// a folder of large real sheets can take that long.
Run stylograf(const QStringList &arguments, const QString &folder = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With DISPLAY removed the check has to work where no graphical display can be reached.
    env.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(env);
    // An empty folder keeps the test's own working directory; a given folder makes relative paths
    // in the arguments, and in the printed file names, start from there.
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(QStringLiteral(STYLOGRAF_EXE), arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// "line:column:rule" of each finding.
QStringList places(const QList<SheetCheck::Finding> &findings)
{
    QStringList out;
    for (const SheetCheck::Finding &f : findings)
        out << QStringLiteral("%1:%2:%3").arg(f.line).arg(f.column).arg(f.rule);
    return out;
}

} // namespace

class TestSheetCheck : public QObject
{
    Q_OBJECT

private slots:
    void findings_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("clean") << "a { color: red }\n@media (min-width: 1px) { a { color: blue } }\n" << QStringList();
        QTest::newRow("invalid value, column in characters")
            << "/* \u00e4\u00e4 */ a { display: flexx }" << QStringList{"1:23:invalid-value"};
        // Only colr is reported: a vendor-prefixed name and a custom property starting with -- are
        // not unknown.
        QTest::newRow("unknown property")
            << "a {\n  colr: red;\n  -webkit-x: 1;\n  --y: z }" << QStringList{"2:3:unknown-property"};
        // Property names compare without case, so COLOR at column 28 repeats color; the color in
        // rule b belongs to another rule and is no repeat.
        QTest::newRow("repeated property")
            << "a { color: red; margin: 0; COLOR: red }\nb { color: red }" << QStringList{"1:28:duplicate-property"};
        // Repeats like these, with values of a different kind, are expected to pass as fallbacks,
        // unlike the same value twice in the row above.
        QTest::newRow("fallbacks are no repeats")
            << "a { width: 100px; width: calc(100% - 1px); display: -webkit-box; display: flex }" << QStringList();
        // The nested &:hover block's color does not clash with the outer ones, but the outer green
        // at column 41 repeats the outer red.
        QTest::newRow("nested rule is a rule of its own")
            << "a { color: red; &:hover { color: blue } color: green }" << QStringList{"1:41:duplicate-property"};
        // A comment alone still leaves a rule empty, and the finding sits at the first character
        // of the selector.
        QTest::newRow("empty rule") << "a {}\nb { /* nothing */ }\nc, d {\n}"
                                    << QStringList{"1:1:empty-rule", "2:1:empty-rule", "3:1:empty-rule"};
        // The a inside @media is kept apart, so only the third line's a repeats the first; the
        // repeat is reported at its own place.
        QTest::newRow("repeated selector, other contexts apart")
            << "a { colr: 1 }\n@media print { a { color: red } }\na { color: red }"
            << QStringList{"1:5:unknown-property", "3:1:duplicate-selector"};
        QTest::newRow("line ends of all kinds")
            << "a {}\r\nb {}\rc { display: flexx }"
            << QStringList{"1:1:empty-rule", "2:1:empty-rule", "3:14:invalid-value"};
        QTest::newRow("unbalanced") << "a { color: red }\n}" << QStringList{"2:1:parse-error"};
        // A block left open is reported at its opening brace, column 3, not at the end of the
        // text.
        QTest::newRow("open block") << "a { color: red" << QStringList{"1:3:parse-error"};
    }
    void findings()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, expected);
        // Static, so the grammar is read once and the same checker serves every row.
        static const SheetCheck::Checker checker(kExtract);
        QCOMPARE(places(checker.check(sheet)), expected);
    }

    void messagesSayWhatToDo()
    {
        const SheetCheck::Checker checker(kExtract);
        const QList<SheetCheck::Finding> found = checker.check(QStringLiteral("a { widht: 1px; color: #ggg }"));
        QCOMPARE(found.size(), 2);
        // An unknown property is not an error and suggests a close known name; an invalid value is
        // an error and names the type the property expects.
        QCOMPARE(found[0].message,
                 QStringLiteral("unknown property \u201cwidht\u201d (did you mean \u201cwidth\u201d?)"));
        QVERIFY(!found[0].error);
        QCOMPARE(found[1].message, QStringLiteral("invalid value \u201c#ggg\u201d for color; expected <color>"));
        QVERIFY(found[1].error);
    }

    // Folders are walked for *.css, files named are taken whatever their name, and the
    // exit code tells clean, findings and unreadable apart.
    void programExitCodesAndFormats()
    {
        QTemporaryDir dir;
        // The tree holds one clean sheet at the top, one bad sheet two folders down, and a text
        // file with the same bad content.
        QDir(dir.path()).mkpath(QStringLiteral("sub/deeper"));
        writeFile(dir.filePath(QStringLiteral("clean.css")), "a { color: red }\n");
        writeFile(dir.filePath(QStringLiteral("sub/deeper/bad.css")), "a { display: flexx }\n");
        writeFile(dir.filePath(QStringLiteral("sub/notes.txt")), "a { display: flexx }\n");

        // A clean file named on the command line gives exit code 0 and prints nothing.
        Run run = stylograf({QStringLiteral("--check"), QStringLiteral("clean.css")}, dir.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray());

        // Walking "." finds only bad.css, since notes.txt is not *.css; the printed path keeps the
        // "./" it was reached by, and findings give exit 1.
        run = stylograf({QStringLiteral("--check"), QStringLiteral(".")}, dir.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out.count('\n'), 1);
        QVERIFY(run.out.startsWith(QStringLiteral("./sub/deeper/bad.css:1:14: error: invalid value \u201cflexx\u201d "
                                                  "for display; expected ")
                                       .toUtf8()));
        QVERIFY(run.out.endsWith(" [invalid-value]\n"));

        // A file named directly is checked even with a .txt name, and missing.css cannot be read;
        // the unreadable file sets exit code 2 even though findings exist too.
        run = stylograf({QStringLiteral("--check"), QStringLiteral("--format=json"), QStringLiteral("sub/notes.txt"),
                         QStringLiteral("missing.css")},
                        dir.path());
        QCOMPARE(run.exitCode, 2);
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        const QJsonArray findings = json.value(QLatin1String("findings")).toArray();
        QCOMPARE(findings.size(), 1);
        const QJsonObject finding = findings.first().toObject();
        QCOMPARE(finding.value(QLatin1String("file")).toString(), QStringLiteral("sub/notes.txt"));
        QCOMPARE(finding.value(QLatin1String("line")).toInt(), 1);
        QCOMPARE(finding.value(QLatin1String("column")).toInt(), 14);
        QCOMPARE(finding.value(QLatin1String("severity")).toString(), QStringLiteral("error"));
        QCOMPARE(finding.value(QLatin1String("rule")).toString(), QStringLiteral("invalid-value"));
        const QJsonArray unreadable = json.value(QLatin1String("unreadable")).toArray();
        QCOMPARE(unreadable.size(), 1);
        QCOMPARE(unreadable.first().toObject().value(QLatin1String("file")).toString(), QStringLiteral("missing.css"));
        QVERIFY(run.err.contains("missing.css"));

        // With no paths at all the call is refused with exit code 2.
        run = stylograf({QStringLiteral("--check")});
        QCOMPARE(run.exitCode, 2);
    }

    // The fetched framework sheets give the findings kept beside this test: a change
    // to any reader or grammar that moves one shows here.
    void realSheetsGiveTheirKnownFindings()
    {
        const QDir sheets(QStringLiteral(STYLOGRAF_SHEETS_DIR));
        // Without fetched sheets the test is skipped instead of failing.
        if (sheets.entryList({QStringLiteral("*.css")}, QDir::Files).isEmpty())
            QSKIP("no real sheets: run tools/perf/fetch-sheets.sh " STYLOGRAF_SHEETS_DIR);
        const Run run = stylograf({QStringLiteral("--check"), QStringLiteral(".")}, sheets.path());
        QCOMPARE(run.exitCode, 1);
        QFile expected(QStringLiteral(TEST_DATA_DIR "/check/real-sheets.txt"));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const QStringList want = QString::fromUtf8(expected.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList got = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Compares line by line up to the shorter list first, so a mismatch shows the first
        // differing line; the count check comes last.
        for (qsizetype i = 0; i < std::min(want.size(), got.size()); ++i)
            QCOMPARE(got[i], want[i]);
        QCOMPARE(got.size(), want.size());
    }
};

QTEST_GUILESS_MAIN(TestSheetCheck)
#include "tst_sheet_check.moc"
