/*
 * Checks IniFile, which reads and updates an INI file in place, and PanelVisibility, which keeps
 * three panel switches under [Fenster]. A write replaces a known key where it stands, puts a new
 * key after the last entry of its section, appends a new section, and keeps the file's own line
 * ends; a new file gets CRLF. Section and key names match regardless of case. A failing write
 * throws AppError and leaves the file unchanged. init sets m_path in the shared temporary
 * directory before each test and cleanup deletes the file afterwards, so each test starts without
 * it.
 */
#include "TestFiles.h"
#include "core/base/AppError.h"
#include "core/settings/IniFile.h"
#include "core/settings/WindowSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The directory is made once with the test object; if it could not be created, each test
        // stops here rather than failing later for an unclear reason.
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("einstellungen.ini"));
    }
    // Removing the file after every test lets missingFileIsCreated and panelVisibilityRoundTrip
    // start from no file.
    void cleanup() { QFile::remove(m_path); }

    void writeUpdatesInPlace_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        const QByteArray file("; Stylograf\r\n[Font]\r\nFont=Courier New\r\nSize=10\r\n\r\n[Fenster]\r\nparser=1\r\n");
        // The rewritten line takes the key's case as given to write, here SIZE, while the section
        // header keeps its own case.
        QTest::newRow("existing key, other case")
            << file << "font"
            << "SIZE"
            << QByteArray("; Stylograf\r\n[Font]\r\nFont=Courier New\r\nSIZE=v\r\n\r\n[Fenster]\r\nparser=1\r\n");
        // Extra lands directly after Size, before the blank line that separates the sections.
        QTest::newRow("new key goes to the end of its section")
            << file << "Font"
            << "Extra"
            << QByteArray(
                   "; Stylograf\r\n[Font]\r\nFont=Courier New\r\nSize=10\r\nExtra=v\r\n\r\n[Fenster]\r\nparser=1\r\n");
        // The file already ends with a line end, so the new section follows it directly.
        QTest::newRow("new section at the end") << file << "Sprache"
                                                << "lingual" << file + "[Sprache]\r\nlingual=v\r\n";
        QTest::newRow("LF file stays LF") << QByteArray("[a]\nk=1\n") << "a"
                                          << "k" << QByteArray("[a]\nk=v\n");
        // A replaced line is rewritten as key=value, without the spaces that were around the
        // equals sign.
        QTest::newRow("spaces around the equals sign") << QByteArray("[a]\r\n  k = 1\r\n") << "a"
                                                       << "k" << QByteArray("[a]\r\nk=v\r\n");
    }
    void writeUpdatesInPlace()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        writeFile(m_path, before);
        IniFile(m_path).write(section, key, QStringLiteral("v"));
        QCOMPARE(readFile(m_path), after);
    }

    void missingFileIsCreated()
    {
        IniFile ini(m_path);
        // Reading a missing file gives no value rather than an error.
        QCOMPARE(ini.read(QStringLiteral("Fenster"), QStringLiteral("parser")), std::nullopt);
        ini.write(QStringLiteral("Fenster"), QStringLiteral("parser"), QStringLiteral("0"));
        ini.write(QStringLiteral("Fenster"), QStringLiteral("objects"), QStringLiteral("1"));
        // The new file gets CRLF line ends, and the second key is appended to the section the
        // first write created.
        QCOMPARE(readFile(m_path), QByteArray("[Fenster]\r\nparser=0\r\nobjects=1\r\n"));
        QCOMPARE(ini.read(QStringLiteral("FENSTER"), QStringLiteral("Parser")), QStringLiteral("0"));
    }

    void readFindsTheRightSection()
    {
        // Section [a] appears twice, and the read must stop at the first match; the value in [b]
        // is trimmed of the spaces around it.
        writeFile(m_path, "[a]\r\nk=in a\r\n[b]\r\nk= in b \r\n[a]\r\nk=second a\r\n");
        IniFile ini(m_path);
        QCOMPARE(ini.read(QStringLiteral("b"), QStringLiteral("k")), QStringLiteral("in b"));
        QCOMPARE(ini.read(QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("in a"));
        QCOMPARE(ini.read(QStringLiteral("c"), QStringLiteral("k")), std::nullopt);
    }

    void switches_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        // readSwitch parses the value as a whole number: any non-zero number, including negative
        // and $-hex ones, is on, zero is off, and anything that does not parse gives the default.
        QTest::newRow("1") << QByteArray("s=1") << false << true;
        QTest::newRow("0") << QByteArray("s=0") << true << false;
        QTest::newRow("2 is on") << QByteArray("s=2") << false << true;
        QTest::newRow("-1 is on") << QByteArray("s=-1") << false << true;
        QTest::newRow("hexadecimal") << QByteArray("s=$10") << false << true;
        QTest::newRow("a word gives the default (on)") << QByteArray("s=yes") << true << true;
        QTest::newRow("a word gives the default (off)") << QByteArray("s=true") << false << false;
        QTest::newRow("empty value gives the default") << QByteArray("s=") << true << true;
        QTest::newRow("absent gives the default") << QByteArray("other=0") << true << true;
    }
    void switches()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        writeFile(m_path, "[x]\r\n" + line + "\r\n");
        QCOMPARE(IniFile(m_path).readSwitch(QStringLiteral("x"), QStringLiteral("s"), defaultValue), expected);
    }

    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("value");
        // parseWholeNumber accepts one optional sign with decimal digits, or $ or 0x followed by
        // hex digits; the whole text must parse, so 12px and --1 fail.
        QTest::newRow("decimal") << "1000" << true << qint64(1000);
        QTest::newRow("signed") << "-12" << true << qint64(-12);
        QTest::newRow("dollar hex") << "$00FF0000" << true << qint64(0xFF0000);
        QTest::newRow("0x hex") << "0x1f" << true << qint64(31);
        QTest::newRow("word") << "clBlue" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("double sign") << "--1" << false << qint64(0);
        QTest::newRow("trailing garbage") << "12px" << false << qint64(0);
    }
    void wholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, value);
        const auto n = IniFile::parseWholeNumber(text);
        QCOMPARE(n.has_value(), valid);
        if (valid)
            QCOMPARE(*n, value);
    }

    void panelVisibilityRoundTrip()
    {
        const IniFile ini(m_path);
        // With no file, all three panels are shown.
        QCOMPARE(PanelVisibility::read(ini), (PanelVisibility{true, true, true}));
        PanelVisibility{false, true, false}.write(ini);
        // The fields are written in the order parser, objects, preview, each as 0 or 1.
        QCOMPARE(readFile(m_path), QByteArray("[Fenster]\r\nparser=0\r\nobjects=1\r\npreview=0\r\n"));
        QCOMPARE(PanelVisibility::read(ini), (PanelVisibility{false, true, false}));
    }

    void unwritableFileIsReported()
    {
        const QString path = m_dir.filePath(QStringLiteral("file/einstellungen.ini"));
        // A plain file named file sits where the ini file's directory is needed, so the write
        // cannot reach its path.
        writeFile(m_dir.filePath(QStringLiteral("file")), "x");
        try {
            IniFile(path).writeSwitch(QStringLiteral("Fenster"), QStringLiteral("parser"), true);
            QFAIL("no error");
        } catch (const AppError &e) {
            // The message names the full path and says that part of it is not a folder.
            QCOMPARE(
                e.text(),
                QStringLiteral("In %1 kann nicht geschrieben werden: Ein Teil des Pfades ist kein Ordner").arg(path));
        }
    }

    // A value that no encoding can hold (an unpaired surrogate) is an error; the file
    // stays as it was instead of becoming empty.
    void unencodableValueLeavesTheFile()
    {
        writeFile(m_path, "[Sprache]\r\nlingual=0\r\n");
        QVERIFY_THROWS_EXCEPTION(
            AppError, IniFile(m_path).write(QStringLiteral("Sprache"), QStringLiteral("x"), QString(QChar(0xD800))));
        // The exact bytes must survive the failed write, not just the key.
        QCOMPARE(readFile(m_path), QByteArray("[Sprache]\r\nlingual=0\r\n"));
    }

    // A line end in what is written would add lines of its own: sections and keys the
    // program would read back as if it had written them. Such a write is an error and
    // leaves the file as it was.
    void lineEndsAreNotWritten_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("LF in a value") << "Vorschauseiten"
                                       << "Blatt1"
                                       << "/a\n[Sprache]\nlingual=1000";
        QTest::newRow("CR in a value") << "Vorschauseiten"
                                       << "Blatt1"
                                       << "/a\r[Sprache]";
        // QStringLiteral keeps the embedded NUL; the plain literals in the other rows would end
        // the string at it.
        QTest::newRow("NUL in a value") << "Vorschauseiten"
                                        << "Blatt1" << QStringLiteral("/a\0b");
        QTest::newRow("LF in a key") << "Vorschauseiten"
                                     << "k\nlingual"
                                     << "1";
        // The section name closes its own bracket and opens [Sprache], so written as is it would
        // add a lingual key there.
        QTest::newRow("LF in a section") << "a]\n[Sprache"
                                         << "lingual"
                                         << "1000";
    }
    void lineEndsAreNotWritten()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // Each row starts from the same file, so the byte comparison afterwards shows that nothing
        // was written.
        writeFile(m_path, "[Sprache]\r\nlingual=0\r\n");
        QVERIFY_THROWS_EXCEPTION(AppError, IniFile(m_path).write(section, key, value));
        QCOMPARE(readFile(m_path), QByteArray("[Sprache]\r\nlingual=0\r\n"));
    }

private:
    // The directory lives as long as the test object; only the file at m_path is removed between
    // tests.
    QTemporaryDir m_dir;
    QString m_path;
};

QTEST_APPLESS_MAIN(TestIniFile)
#include "tst_ini_file.moc"
