/*
 * Checks how the font list is built from the reported families and written to disk. lines() is
 * checked on its own with data rows; write() is checked by writing into a temporary folder and
 * reading the bytes back. A folder that does not exist is checked by the error it raises.
 */
#include "core/base/AppError.h"
#include "core/reference/FontList.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFontList : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the families as reported and the lines expected; every row expects "Default"
    // among them, so no fonts still gives one line.
    void lines_data()
    {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no fonts") << QStringList{} << QStringList{"Default"};
        QTest::newRow("sorted in without regard to case")
            << QStringList{"verdana", "Arial", "Times", "courier"}
            << QStringList{"Arial", "courier", "Default", "Times", "verdana"};
        QTest::newRow("reported twice in a row, listed once")
            << QStringList{"Liberation Mono", "Liberation Mono", "Arial"}
            << QStringList{"Arial", "Default", "Liberation Mono"};
        QTest::newRow("a font called Default stays once") << QStringList{"Default"} << QStringList{"Default"};
        // Ärger sorts before Ast: Ä compares as A, and then r comes before s.
        QTest::newRow("umlauts sort as letters")
            << QStringList{"Zapf", "Ärger", "Ast"} << QStringList{"Ärger", "Ast", "Default", "Zapf"};
        // The bracketed foundry tag is cut off, so both C059 entries become one line.
        QTest::newRow("foundries tagged: the family once")
            << QStringList{"C059 [urw]", "C059 [UKWN]", "Nimbus Mono PS [UKWN]", "Arial"}
            << QStringList{"Arial", "C059", "Default", "Nimbus Mono PS"};
        // Case-blind sorting ties on these two, and the expected order puts the capital form
        // first.
        QTest::newRow("equal but for case: both, in a fixed order")
            << QStringList{"mono", "Mono"} << QStringList{"Default", "Mono", "mono"};
    }
    void lines()
    {
        QFETCH(QStringList, families);
        QFETCH(QStringList, expected);
        QCOMPARE(FontList::lines(families), expected);
    }

    void fileIsRewrittenWithCrLf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("font-family.inf"));
        FontList::write(path, {QStringLiteral("Zeta"), QStringLiteral("Alpha")});
        // The second write replaces the first file rather than adding to it, so only Beta and
        // Default remain, each ending in CR LF.
        FontList::write(path, {QStringLiteral("Beta")});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Beta\r\nDefault\r\n"));
    }

    void unwritableFolderIsReported()
    {
        QTemporaryDir dir;
        // The folder in this path does not exist inside the temporary folder. write is expected to
        // raise an AppError naming the path, not to create the folder.
        const QString path = dir.filePath(QStringLiteral("missing/font-family.inf"));
        try {
            FontList::write(path, {});
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.text(),
                     QStringLiteral("Datei %1 kann nicht erstellt werden: Der Ordner existiert nicht").arg(path));
        }
    }
};

QTEST_APPLESS_MAIN(TestFontList)
#include "tst_font_list.moc"
