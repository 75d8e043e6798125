// The analysis from the command line: the real program, started without a display.

#include "TestFiles.h"
#include "core/analysis/StyleSheetParser.h"
#include "core/preview/PreviewPage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Exit code, standard output and standard error of one finished run of the program.
struct Run
{
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// The program run without a display, in German unless `locale` names another.
Run stylograf(const QStringList &arguments, const QString &locale = QStringLiteral("de_DE.UTF-8"))
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    // QT_QPA_PLATFORM is removed as well, so no platform plugin is forced on the program; the
    // reports have to run without one.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // LC_ALL picks the program's language; the default German is why the expected messages below
    // are German.
    env.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(STYLOGRAF_EXE), arguments);
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The program with `option` on a sheet of these bytes.
Run stylografOn(const QString &option, const QByteArray &bytes, const QStringList &more = {})
{
    // The temporary folder lives only in this call; stylograf returns after the process has
    // finished, so the file is gone only once it has been read.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.css"));
    writeFile(path, bytes);
    // Extra options such as --syntax=... come before the report option and the sheet's path.
    return stylograf(more + QStringList{option, path});
}

} // namespace

class TestSheetReport : public QObject
{
    Q_OBJECT

private slots:
    void analyse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("clean sheet, Windows-1252, CR LF")
            << QByteArray("/* Gr\xf6\xdf"
                          "e */\r\nb{} a{}\r\n.k{} #i{} a{}\r\n")
            << 0
            << QByteArray("{\"elementSelectors\":[\"a\",\"b\"],\"classSelectors\":[\".k\"],\"idSelectors\":[\"#i\"],"
                          "\"repeatedSelectors\":[\"a\"],\"commentCount\":1,\"parseError\":false}\n");
        // The dangling q begins at column 5 (p1 {2 }3 space4 q5); the p before it is still
        // reported, and the parse error gives exit code 1.
        QTest::newRow("parse error") << QByteArray("p{} q") << 1
                                     << QByteArray(
                                            "{\"elementSelectors\":[\"p\"],\"classSelectors\":[],\"idSelectors\":[],"
                                            "\"repeatedSelectors\":[],\"commentCount\":0,\"parseError\":true,"
                                            "\"errorLine\":1,\"errorColumn\":5}\n");
        QTest::newRow("rule not closed, after a comment, CR LF")
            << QByteArray("/* a\r\n   b */ p{}\r\n\r\n\t .k { color: red\r\n") << 1
            << QByteArray("{\"elementSelectors\":[\"p\"],\"classSelectors\":[],\"idSelectors\":[],"
                          "\"repeatedSelectors\":[],\"commentCount\":1,\"parseError\":true,"
                          "\"errorLine\":4,\"errorColumn\":6}\n");
        QTest::newRow("UTF-8 selector")
            << QByteArray(".gr\xc3\xb6\xc3\x9f"
                          "e{}\n")
            << 0
            << QByteArray("{\"elementSelectors\":[],\"classSelectors\":[\".gr\xc3\xb6\xc3\x9f"
                          "e\"],"
                          "\"idSelectors\":[],\"repeatedSelectors\":[],\"commentCount\":0,\"parseError\":false}\n");
        QTest::newRow("empty file") << QByteArray() << 0
                                    << QByteArray(
                                           "{\"elementSelectors\":[],\"classSelectors\":[],\"idSelectors\":[],"
                                           "\"repeatedSelectors\":[],\"commentCount\":0,\"parseError\":false}\n");
    }
    void analyse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, json);
        const Run run = stylografOn(QStringLiteral("--analyse"), bytes);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, json);
        QVERIFY(QJsonDocument::fromJson(run.out).isObject());
        // The classic reading has to give the same bytes; for these sheets it matches the default
        // reading.
        QCOMPARE(stylografOn(QStringLiteral("--analyse"), bytes, {QStringLiteral("--syntax=classic")}).out, json);
    }

    // Selectors are written as QJsonDocument writes strings, byte for byte, in both
    // readings.
    void selectorsAreWrittenAsJsonStrings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("selector");
        // Appending "{}\n" makes each selector a sheet with one empty rule.
        const auto utf8 = [](const QString &selector) { return (selector + QStringLiteral("{}\n")).toUtf8(); };
        const QString quoted = QStringLiteral("a[title=\"x\\\\y\"]");
        QTest::newRow("quotes and backslashes") << utf8(quoted) << quoted;
        // The literal is split so that b and c, which are hex digits, are not swallowed into the
        // escape before them.
        const QString controls = QStringLiteral("a\x01"
                                                "b\x08"
                                                "c\x0c\x1f\x7f");
        QTest::newRow("control characters") << utf8(controls) << controls;
        const QString tab = QStringLiteral("a\tb");
        QTest::newRow("a tab inside") << utf8(tab) << tab;
        const QString wide = QStringLiteral("gr\u00fcn\u2028\U0001F600");
        QTest::newRow("beyond ASCII, a pair of surrogates") << utf8(wide) << wide;
        // A file in UTF-16 marked by the FF FE byte order mark, holding a lone high surrogate
        // after a. The expected selector is those two code units as they stand.
        QByteArray utf16("\xff\xfe");
        const char16_t lone[] = {u'a', 0xd800, u'{', u'}'};
        utf16.append(reinterpret_cast<const char *>(lone), sizeof lone);
        QTest::newRow("half a pair of surrogates") << utf16 << QString::fromUtf16(lone, 2);
    }
    void selectorsAreWrittenAsJsonStrings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, selector);
        const auto written = [](const QString &text) {
            // The exact bytes QJsonDocument writes for an array holding just this text, after the
            // key, so the program's escaping must match it byte for byte.
            return "\"elementSelectors\":" + QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        };
        const Run classic = stylografOn(QStringLiteral("--analyse"), bytes, {QStringLiteral("--syntax=classic")});
        QVERIFY2(classic.out.contains(written(selector)), classic.out.constData());
        // The CSS syntax reading writes the selector as a browser reads it.
        const Run css = stylografOn(QStringLiteral("--analyse"), bytes, {QStringLiteral("--syntax=css")});
        // The CSS reading may change how the selector is spelled, so the expected text is the one
        // it reports; the test then checks only how that text is escaped.
        const QJsonArray read
            = QJsonDocument::fromJson(css.out).object().value(QLatin1String("elementSelectors")).toArray();
        QCOMPARE(read.size(), 1);
        QVERIFY2(css.out.contains(written(read.first().toString())), css.out.constData());
    }

    void analyseByCssSyntax_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("json");
        // The brace inside the string does not close the rule. The at-rules are listed with their
        // quotes escaped, and .a inside @media and at top level are in different contexts, so
        // nothing counts as repeated.
        QTest::newRow("at-rules, nesting and a brace in a string")
            << QByteArray(
                   "@charset \"UTF-8\";\r\n@media print {\r\n  .a { b: c }\r\n}\r\n.card { &:hover { x: y } }\r\n"
                   "/* x */ .a { content: \"}\" } #i {}\r\n")
            << 0
            << QByteArray(
                   "{\"elementSelectors\":[],\"classSelectors\":[\".a\",\".card:hover\"],\"idSelectors\":[\"#i\"],"
                   "\"repeatedSelectors\":[],\"atRules\":[\"@charset \\\"UTF-8\\\"\",\"@media print\"],"
                   "\"commentCount\":1,\"parseError\":false}\n");
        // The stray brace sits after two spaces, at column 3, and reading goes on past it, so b is
        // still listed.
        QTest::newRow("a closing brace without its opening")
            << QByteArray("a {}\n  }\nb {}\n") << 1
            << QByteArray("{\"elementSelectors\":[\"a\",\"b\"],\"classSelectors\":[],\"idSelectors\":[],"
                          "\"repeatedSelectors\":[],\"atRules\":[],\"commentCount\":0,\"parseError\":true,"
                          "\"errorLine\":2,\"errorColumn\":3}\n");
    }
    void analyseByCssSyntax()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, json);
        const Run run = stylografOn(QStringLiteral("--analyse"), bytes, {QStringLiteral("--syntax=css")});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, json);
        QVERIFY(QJsonDocument::fromJson(run.out).isObject());
    }

    // By CSS syntax the style element holds the sheet as written, and the body one
    // sample for each rule, those in @media and nested ones too.
    void previewHtmlByCssSyntax()
    {
        const Run run = stylografOn(QStringLiteral("--preview-html"),
                                    "@media print { .a { b: c } }\n.card { color: red; &:hover { x: y } }\n",
                                    {QStringLiteral("--syntax=css")});
        QCOMPARE(run.exitCode, 0);
        // The style element keeps the sheet as written, and every rule gets a sample line ending
        // in CR LF, including the rule inside @media and the nested .card:hover.
        QVERIFY(run.out.contains("@media print { .a { b: c } }\n.card { color: red; &:hover { x: y } }"));
        QVERIFY(run.out.contains("<span class=\"a\">Klasse: .a</span><br>\r\n"
                                 "<span class=\"card\">Klasse: .card</span><br>\r\n"
                                 "<span class=\"card:hover\">Klasse: .card:hover</span><br>\r\n"));
    }

    void unreadableFile()
    {
        // An unreadable file gives exit 2, writes nothing to standard output, and writes the
        // German message to standard error.
        const Run run = stylograf({QStringLiteral("--analyse"), QStringLiteral("/nonexistent/x.css")});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err, QString::fromUtf8("Datei /nonexistent/x.css kann nicht geöffnet werden.\n").toUtf8());
    }

    void previewHtmlIsThePageOfTheWindow()
    {
        const Run run = stylografOn(QStringLiteral("--preview-html"), "p{color:red}\n.x{}\n");
        QCOMPARE(run.exitCode, 0);
        // The command line's page must equal the one the window builds from the sheet's lines
        // joined with comments stripped, so a change to either shows here.
        QCOMPARE(QString::fromUtf8(run.out),
                 PreviewPage::buildPage(joinAndStripComments(QStringList{"p{color:red}", ".x{}"}).text));
        QVERIFY(run.out.contains("\r\n<p>Element: p</p><br>\r\n"));
    }

    void previewHtmlShowsHostileSelectorsAsText()
    {
        const Run run = stylografOn(QStringLiteral("--preview-html"),
                                    "h1 </style><script>x()</script> {}\n#y<meta http-equiv=\"refresh\"> {}\n");
        QCOMPARE(run.exitCode, 0);
        // The selector's own </style> must not reach the page, so the one closing tag is the real
        // one and no script or meta element follows it.
        QCOMPARE(run.out.count("</style>"), 1);
        const QByteArray body = run.out.mid(run.out.indexOf("</style>"));
        QVERIFY(!body.contains("<script"));
        QVERIFY(!body.contains("<meta"));
        // The id selector appears as text, with <, > and quotes written as entities.
        QVERIFY(run.out.contains(">einfache ID: y&lt;meta http-equiv=&quot;refresh&quot;&gt;</span><br>"));
        QVERIFY(run.out.contains("Content-Security-Policy"));
    }

    void tokensCarryTheCommentAcrossLines()
    {
        const Run run = stylografOn(QStringLiteral("--tokens"), "/* a\r\nb */ p{color:#fff}\r\n");
        QCOMPARE(run.exitCode, 0);
        // Fields are line, column counted from 0, length, then a kind code. The comment that
        // crosses the CR LF gives one token per line, 4 long on each, and the next token starts
        // after it at column 4.
        QCOMPARE(run.out,
                 QByteArray("1:0:4:0\n"
                            "2:0:4:0\n2:4:1:5\n2:5:1:1\n2:6:1:6\n2:7:5:2\n2:12:1:8\n2:13:4:4\n2:17:1:6\n"));
    }

    // Read before the application object exists: no display is needed to be told.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("--analyse without a file") << QStringList{"--analyse"} << "Der Option fehlt der Dateiname";
        // An empty name counts as no name at all.
        QTest::newRow("--analyse with an empty name")
            << QStringList{"--analyse", ""} << "Der Option fehlt der Dateiname";
        QTest::newRow("--tokens without a file") << QStringList{"--tokens"} << "Der Option fehlt der Dateiname";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "Unbekannte Option: --bogus";
        QTest::newRow("unknown short option") << QStringList{"-x", "a.css"} << "Unbekannte Option: -x";
        // A --syntax value the program does not know is reported as an unknown option, naming the
        // whole argument.
        QTest::newRow("a reading nobody knows")
            << QStringList{"--syntax=browser", "--analyse", "a.css"} << "Unbekannte Option: --syntax=browser";
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run run = stylograf(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        const QString err = QString::fromUtf8(run.err);
        // Standard error starts with the message on a line of its own and then shows the usage;
        // standard output stays empty and the exit code is 2.
        QVERIFY2(err.startsWith(message + QLatin1Char('\n')), qPrintable(err));
        QVERIFY(err.contains(QLatin1String("Aufruf: stylograf")));
    }

    // The usage in the user's language: German for German, English for any other.
    void helpFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("usage");
        QTest::newRow("German") << "de_DE.UTF-8"
                                << "Aufruf: stylograf";
        // Any German region gets German, and C.UTF-8 falls back to English like any other
        // language.
        QTest::newRow("Austrian German") << "de_AT.UTF-8"
                                         << "Aufruf: stylograf";
        QTest::newRow("English") << "en_GB.UTF-8"
                                 << "Usage: stylograf";
        QTest::newRow("no language") << "C.UTF-8"
                                     << "Usage: stylograf";
    }
    void helpFollowsTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, usage);
        const Run run = stylograf({QStringLiteral("--help")}, locale);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(usage.toUtf8()), run.out.constData());
    }

    void qtOptionsArePassedOver()
    {
        // -style fusion is taken as a Qt option and passed over, not refused like -x above, and
        // --version still answers.
        const Run run = stylograf({QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--version")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("Stylograf "));
    }

    // What is not a regular file is not opened (a FIFO would block, a device would pour
    // bytes until memory runs out), and a file over the limit is refused unread.
    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("a device without end") << "/dev/zero"
                                              << "kann nicht geöffnet werden";
        QTest::newRow("a FIFO") << "fifo"
                                << "kann nicht geöffnet werden";
        QTest::newRow("a folder") << "folder"
                                  << "kann nicht geöffnet werden";
        QTest::newRow("over 64 MB") << "big.css"
                                    << "ist zu groß: Stylograf öffnet Dateien bis 64 MB";
    }
    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString path = what;
        if (what == QLatin1String("fifo")) {
            path = dir.filePath(what);
            // Opening a FIFO for reading would wait for a writer; the program has to refuse it
            // before that.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (what == QLatin1String("folder")) {
            path = dir.path();
        } else if (what == QLatin1String("big.css")) {
            path = dir.filePath(what); // sparse: no disk space taken
            QFile big(path);
            QVERIFY(big.open(QIODevice::WriteOnly));
            // One byte over 64 MB, 67108865 bytes. The resize makes a sparse file, so the limit is
            // checked on the size without reading.
            QVERIFY(big.resize((qint64(64) << 20) + 1));
        }
        // All three reports refuse the same way, with the same message built from the path.
        for (const char *option : {"--analyse", "--preview-html", "--tokens"}) {
            const Run run = stylograf({QLatin1String(option), path});
            QCOMPARE(run.exitCode, 2);
            QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("Datei %1 %2.\n").arg(path, message));
        }
    }

    // A report that the output does not take fails loudly.
    void outputThatCannotBeWritten_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--analyse") << QStringList{"--analyse"};
        QTest::newRow("--preview-html") << QStringList{"--preview-html"};
        QTest::newRow("--tokens") << QStringList{"--tokens"};
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("--version") << QStringList{"--version"};
    }
    void outputThatCannotBeWritten()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        const QString sheet = dir.filePath(QStringLiteral("s.css"));
        writeFile(sheet, "p { color: red }\n");
        // --help and --version take no file.
        if (arguments.first() != QLatin1String("--help") && arguments.first() != QLatin1String("--version"))
            arguments << sheet;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        process.setProcessEnvironment(env);
        // Every write to /dev/full fails, so the program has to notice the failed output and end
        // with exit code 3.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(STYLOGRAF_EXE), arguments);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 3);
        QCOMPARE(process.readAllStandardError(), QByteArray("In die Ausgabe kann nicht geschrieben werden.\n"));
    }

    // A name that is not valid UTF-8 opens by its bytes.
    void fileNamesKeepTheirBytes()
    {
        QTemporaryDir dir;
        // The name is joined from raw bytes that are not valid UTF-8, and the literal is split so
        // the e is not taken into the hex escape.
        const QByteArray name = QFile::encodeName(dir.path())
            + "/gr\xf6\xdf"
              "e.css";
        // The POSIX open uses the bytes as given, so no text conversion changes the name.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        QVERIFY(::write(fd, "p{}\n", 4) == 4);
        ::close(fd);
        QProcess process;
        // The shell passes the name on as raw bytes: printf's octal escapes build the same two
        // bytes as above, $0 is the program and $1 the folder.
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"),
                       QStringLiteral("exec \"$0\" --analyse \"$1/$(printf 'gr\\366\\337e.css')\""),
                       QStringLiteral(STYLOGRAF_EXE), dir.path()});
        QVERIFY(process.waitForFinished(30000));
        // Empty standard error together with exit code 0 shows the file was found by its bytes.
        QCOMPARE(process.readAllStandardError(), QByteArray());
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(process.readAllStandardOutput().contains("\"elementSelectors\":[\"p\"]"));
    }

    // The reports load no window code: they run where only the executable is. Without
    // its module the windows do not open, and the program says why instead of crashing.
    void reportsRunWithoutTheWindowsModule()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("stylograf"));
        // The copy sits alone in a temporary folder, without the windows module beside it.
        QVERIFY(QFile::copy(QStringLiteral(STYLOGRAF_EXE), program));
        const QString sheet = dir.filePath(QStringLiteral("s.css"));
        writeFile(sheet, "p { color: red }\n");
        QProcess process;
        process.start(program, {QStringLiteral("--analyse"), sheet});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(process.readAllStandardOutput().contains("\"elementSelectors\":[\"p\"]"));

        // A sheet given with no report option opens the windows, which fails here with exit code 1
        // and a message naming the missing module.
        process.start(program, {sheet});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(err.startsWith(QStringLiteral("Die Fenster können nicht geladen werden: ")), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("stylograf-windows.so")), qPrintable(err));
    }

    void helpNamesTheNewOptions()
    {
        const Run run = stylograf({QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        // The help has to list all three report options.
        QVERIFY(run.out.contains("--analyse"));
        QVERIFY(run.out.contains("--preview-html"));
        QVERIFY(run.out.contains("--tokens"));
    }
};

// Builds a main that creates no application object; everything under test runs in child processes.
QTEST_APPLESS_MAIN(TestSheetReport)
#include "tst_sheet_report.moc"
