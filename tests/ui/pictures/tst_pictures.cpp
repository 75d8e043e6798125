/*
 * Checks the picture lookup: each listed name gives an icon drawable at 16 and 32 pixels, an
 * unknown name gives a null icon, every analysis picture draws, the error and no-error status
 * pictures differ, and the splash keeps its size.
 */
#include "ui/pictures/Pictures.h"

#include <QApplication>
#include <QTest>

// The pictures are files compiled into the library: a name without its files, or
// resources that were not linked in, would show as an empty space.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    // Each name becomes its own data row, so a failure names the picture that is missing.
    void namedPictures_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"new",      "open",      "save",         "saveas",      "close",      "settings",
                                 "print",    "exit",      "undo",         "redo",        "cut",        "copy",
                                 "paste",    "delete",    "selectall",    "search",      "searchnext", "searchprevious",
                                 "replace",  "german",    "english",      "help",        "info",       "homepage",
                                 "link",     "assistant", "specialchars", "linenumbers", "grouptree",  "treeplus",
                                 "autosort", "comment"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void namedPictures()
    {
        QFETCH(QString, name);
        const QIcon icon = Pictures::icon(name);
        QVERIFY(!icon.isNull());
        QVERIFY(!icon.pixmap(16, 16).isNull());
        QVERIFY(!icon.pixmap(32, 32).isNull());
    }

    void unknownNameHasNoPicture() { QVERIFY(Pictures::icon(QStringLiteral("no-such-picture")).isNull()); }

    void analysisPictures()
    {
        // Enum values from 0 up to NotAnalysed, inclusive, are taken as the analysis pictures; the
        // failure message gives the failing index.
        for (int i = 0; i <= int(Pictures::AnalysisPicture::NotAnalysed); ++i)
            QVERIFY2(!Pictures::analysisPicture(Pictures::AnalysisPicture(i)).pixmap(16, 16).isNull(),
                     qPrintable(QString::number(i)));
        // Images are compared rather than pixmaps, so the two status pictures must differ in their
        // drawn pixels.
        QVERIFY(Pictures::statusPicture(AnalysisStatus::Error).pixmap(16, 16).toImage()
                != Pictures::statusPicture(AnalysisStatus::NoError).pixmap(16, 16).toImage());
    }

    void splashKeepsItsSize()
    {
        const QPixmap splash = Pictures::splash();
        // The device-independent size divides by the pixmap's device pixel ratio, so a
        // high-resolution splash still measures 345 by 90.
        QCOMPARE(splash.deviceIndependentSize().toSize(), QSize(345, 90));
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
