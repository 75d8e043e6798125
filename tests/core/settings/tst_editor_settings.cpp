/*
 * Checks how editor settings move between an INI file and the in-memory EditorSettings value.
 * ColourValues::read turns stored colour text into a number: a colour name in any case, $-hex,
 * 0x-hex or decimal. ColourValues::write turns the number back into a name where one matches, and
 * into $-hex otherwise. EditorSettings::read fills each field from the file and falls back to its
 * default when the key is absent or unreadable, and write stores them again. writeCssSyntax and
 * writePreviewAnimations each change a single entry and leave the rest of the file alone.
 */
#include "TestFiles.h"
#include "core/settings/ColourValues.h"
#include "core/settings/EditorSettings.h"

#include <QTemporaryDir>
#include <QTest>

class TestEditorSettings : public QObject
{
    Q_OBJECT

private slots:
    void colourValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint64>("number"); // -1: unreadable
        QTest::addColumn<QString>("written");
        // Red sits in the low byte: clBlue reads as 0xFF0000 and clMaroon as 0x000080, which is
        // rgbNumber(128, 0, 0), the default identifier colour checked below.
        QTest::newRow("name in any case") << "clblue" << qint64(0xFF0000) << "clBlue";
        QTest::newRow("maroon") << "clMaroon" << qint64(0x000080) << "clMaroon";
        QTest::newRow("desktop colour") << "clWindowText" << qint64(0x80000008) << "clWindowText";
        QTest::newRow("no colour") << "CLNONE" << qint64(0x1FFFFFFF) << "clNone";
        QTest::newRow("hexadecimal without a name") << "$00123456" << qint64(0x123456) << "$00123456";
        // A number that matches a named colour is written back as that name: 255 is full red in
        // the low byte, so it becomes clRed, and 0x00FF00 becomes clLime.
        QTest::newRow("decimal") << "255" << qint64(255) << "clRed";
        QTest::newRow("0x") << "0x00FF00" << qint64(0xFF00) << "clLime";
        // Text that is neither a known name nor a number gives no value, so write is never called
        // for these rows.
        QTest::newRow("word") << "blau" << qint64(-1) << "";
        QTest::newRow("empty") << "" << qint64(-1) << "";
    }
    void colourValues()
    {
        QFETCH(QString, stored);
        QFETCH(qint64, number);
        QFETCH(QString, written);
        const auto read = ColourValues::read(stored);
        // A number of -1 marks a row where read must give nothing; any other number must be read
        // exactly and written back as the expected text.
        QCOMPARE(read.has_value(), number >= 0);
        if (read) {
            QCOMPARE(qint64(*read), number);
            QCOMPARE(ColourValues::write(*read), written);
        }
    }

    void fortyNineNames() { QCOMPARE(ColourValues::names().size(), 49); }

    void noFileGivesTheDefaults()
    {
        QTemporaryDir dir;
        // The file does not exist in a fresh temporary directory, so every field must come from
        // the defaults.
        const EditorSettings s = EditorSettings::read(IniFile(dir.filePath(QStringLiteral("einstellungen.ini"))));
        QVERIFY(s.highlighting && s.lineNumbers && s.formattingMarks && s.xpMenu && s.colourSwatches && s.completion
                && s.propertyTips && s.unknownNames);
        QVERIFY(!s.cssSyntax); // the classic walk
        QVERIFY(s.previewAnimations);
        QCOMPARE(s.fontName, QStringLiteral("Courier New"));
        QCOMPARE(s.fontSize, QStringLiteral("10"));
        QVERIFY(s.keyBold && s.identBold && s.numBold);
        QCOMPARE(s.keyColour, ColourValues::rgbNumber(0, 0, 255));
        QCOMPARE(s.identColour, ColourValues::rgbNumber(128, 0, 0));
        QCOMPARE(s.numColour, ColourValues::rgbNumber(0, 0, 0));
    }

    void storedValues()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("einstellungen.ini"));
        // Each entry tests one fallback: a word where a switch is expected, a size that is not a
        // number and a colour that cannot be read, next to values that must be taken as stored.
        writeFile(path,
                  "[Syntaxhighlighting]\r\nStatus=ja\r\n[Liniennummern]\r\nStatus=2\r\n"
                  "[Formatierungen]\r\nStatus=0\r\n[Font]\r\nFont=Liberation Mono\r\nSize=zwölf\r\n"
                  "[StyleColor]\r\nKey_fg=clRed\r\nIdent_fg=nicht lesbar\r\nNum_fg=$00FF0000\r\n");
        const EditorSettings s = EditorSettings::read(IniFile(path));
        QVERIFY(s.highlighting); // a word: the default
        QVERIFY(s.lineNumbers); // 2 is on
        QVERIFY(!s.formattingMarks);
        QCOMPARE(s.fontName, QStringLiteral("Liberation Mono"));
        QCOMPARE(s.fontSize, QStringLiteral("10")); // unreadable: the default
        QCOMPARE(s.keyColour, ColourValues::rgbNumber(255, 0, 0));
        QCOMPARE(s.identColour, ColourValues::rgbNumber(128, 0, 0));
        // $00FF0000 sets the high colour byte, which rgbNumber places in blue.
        QCOMPARE(s.numColour, ColourValues::rgbNumber(0, 0, 255));
    }

    // The font size as typed: the editor takes a whole number of points from 1 to 500.
    void pointSizes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("points"); // 0: none
        QTest::newRow("the default") << "10" << 10;
        QTest::newRow("smallest") << "1" << 1;
        QTest::newRow("largest") << "500" << 500;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("too large") << "501" << 0;
        QTest::newRow("negative") << "-3" << 0;
        QTest::newRow("not a number") << "1x" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void pointSizes()
    {
        QFETCH(QString, typed);
        QFETCH(int, points);
        // value_or(0) turns a missing result into the 0 the table uses for sizes outside 1 to 500
        // or not a whole number.
        QCOMPARE(EditorSettings::pointSize(typed).value_or(0), points);
    }

    void writtenAndReadBack()
    {
        QTemporaryDir dir;
        const IniFile ini(dir.filePath(QStringLiteral("einstellungen.ini")));
        EditorSettings s;
        s.lineNumbers = false;
        s.colourSwatches = false;
        s.fontSize = QStringLiteral("14");
        s.keyColour = ColourValues::rgbNumber(1, 2, 3);
        // The second argument is stored under [Sprache] lingual, so 1000 comes back as the text
        // "1000".
        s.write(ini, 1000);
        QCOMPARE(ini.read(QStringLiteral("Sprache"), QStringLiteral("lingual")), QStringLiteral("1000"));
        // Colours are written as $ followed by eight hex digits, blue first: rgbNumber(1, 2, 3)
        // gives $00030201.
        QCOMPARE(ini.read(QStringLiteral("StyleColor"), QStringLiteral("Key_fg")), QStringLiteral("$00030201"));
        const EditorSettings back = EditorSettings::read(ini);
        QVERIFY(!back.lineNumbers);
        QVERIFY(!back.colourSwatches);
        // A switch that is off is stored as 0.
        QCOMPARE(ini.read(QStringLiteral("Farbmuster"), QStringLiteral("Status")), QStringLiteral("0"));
        QCOMPARE(back.fontSize, QStringLiteral("14"));
        QCOMPARE(back.keyColour, s.keyColour);
        // writeCssSyntax changes only its own entry, so the font size written before must still
        // read back afterwards.
        EditorSettings::writeCssSyntax(ini, true);
        QVERIFY(EditorSettings::read(ini).cssSyntax);
        QCOMPARE(EditorSettings::read(ini).fontSize, QStringLiteral("14")); // the rest stays

        // The preview's switch is not the dialog's: saving the dialog keeps it.
        EditorSettings::writePreviewAnimations(ini, false);
        s.write(ini, 0);
        QVERIFY(!EditorSettings::read(ini).previewAnimations);
    }
};

QTEST_APPLESS_MAIN(TestEditorSettings)
#include "tst_editor_settings.moc"
