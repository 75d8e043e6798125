// The pages chosen for the preview, in the settings file: each sheet's choice, the
// pages last chosen, and what stays when the file cannot be written.

#include "TestFiles.h"
#include "core/base/AppError.h"
#include "core/settings/PreviewPages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Tests of PreviewPages on an IniFile in a fresh temporary folder for each test, so no test sees
// another's settings.
class TestPreviewPages : public QObject
{
    Q_OBJECT

private slots:
    void eachSheetKeepsItsChoice()
    {
        QTemporaryDir dir;
        const PreviewPages pages(IniFile(dir.filePath(QStringLiteral("einstellungen.ini"))));
        // A sheet that was never remembered gives a default Choice.
        QCOMPARE(pages.choiceFor(QStringLiteral("/a.css")), PreviewPages::Choice());
        pages.remember(QStringLiteral("/a.css"), {QStringLiteral("/site/index.html"), true});
        pages.remember(QStringLiteral("/b b.css"), {QStringLiteral("/site/a=b.html"), false, 768});
        // Remembering /a.css again replaces its earlier choice rather than adding a second one.
        pages.remember(QStringLiteral("/a.css"), {QStringLiteral("/site/index.html"), false});
        QCOMPARE(pages.choiceFor(QStringLiteral("/a.css")),
                 (PreviewPages::Choice{QStringLiteral("/site/index.html"), false}));
        QCOMPARE(pages.choiceFor(QStringLiteral("/b b.css")),
                 (PreviewPages::Choice{QStringLiteral("/site/a=b.html"), false, 768}));
        // A sheet without a page keeps its width for the samples.
        pages.remember(QStringLiteral("/c.css"), {QString(), false, 375});
        QCOMPARE(pages.choiceFor(QStringLiteral("/c.css")).width, 375);
        // /site/index.html comes first because it was remembered last, and it appears once though
        // chosen twice; the empty page of /c.css adds nothing to the list.
        QCOMPARE(pages.recentPages(), QStringList({"/site/index.html", "/site/a=b.html"}));
    }

    void recentPagesAreTheLastFive()
    {
        QTemporaryDir dir;
        const PreviewPages pages(IniFile(dir.filePath(QStringLiteral("einstellungen.ini"))));
        for (int i = 1; i <= 7; ++i)
            pages.remember(QStringLiteral("/s.css"), {QStringLiteral("/p%1.html").arg(i), true});
        pages.remember(QStringLiteral("/t.css"), {QStringLiteral("/p4.html"), true});
        // Trace: /p1 to /p7 leave the five newest, /p7 /p6 /p5 /p4 /p3; choosing /p4 again for
        // another sheet moves it to the front instead of listing it twice, so /p3 still holds the
        // last place.
        QCOMPARE(pages.recentPages(), QStringList({"/p4.html", "/p7.html", "/p6.html", "/p5.html", "/p3.html"}));
    }

    // The oldest sheets go when more than the file keeps were used; the newest stay.
    void manySheets()
    {
        QTemporaryDir dir;
        const PreviewPages pages(IniFile(dir.filePath(QStringLiteral("einstellungen.ini"))));
        for (int i = 0; i < PreviewPages::kSheets + 3; ++i)
            pages.remember(QStringLiteral("/%1.css").arg(i), {QStringLiteral("/%1.html").arg(i), true});
        // Sheets 0, 1 and 2 were remembered first and are dropped; /3.css is the oldest one kept.
        QCOMPARE(pages.choiceFor(QStringLiteral("/2.css")), PreviewPages::Choice());
        QCOMPARE(pages.choiceFor(QStringLiteral("/3.css")).page, QStringLiteral("/3.html"));
        QCOMPARE(pages.choiceFor(QStringLiteral("/22.css")).page, QStringLiteral("/22.html"));
    }

    // A file name with a line end cannot stand in the settings file: its choice is not
    // kept, and nothing of the name gets into the file.
    void namesWithLineEndsAreNotKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("einstellungen.ini"));
        const PreviewPages pages{IniFile(path)};
        pages.remember(QStringLiteral("/a.css"), {QStringLiteral("/p.html"), true});
        // Written as it stands, this name would start a [Sprache] section with a lingual key in
        // the file, which the read below must not find.
        const QString odd = QStringLiteral("/x\n[Sprache]\nlingual=1000\n.css");
        pages.remember(odd, {QStringLiteral("/p.html"), true});
        // A carriage return in the page, not in the sheet's name, also drops the whole choice for
        // /b.css.
        pages.remember(QStringLiteral("/b.css"), {QStringLiteral("/q\r.html"), true});
        QCOMPARE(pages.choiceFor(odd), PreviewPages::Choice());
        QCOMPARE(pages.choiceFor(QStringLiteral("/b.css")), PreviewPages::Choice());
        QCOMPARE(pages.choiceFor(QStringLiteral("/a.css")), (PreviewPages::Choice{QStringLiteral("/p.html"), true}));
        QCOMPARE(IniFile(path).read(QStringLiteral("Sprache"), QStringLiteral("lingual")), std::nullopt);
        // Neither rejected choice reaches the recent pages.
        QCOMPARE(pages.recentPages(), QStringList{"/p.html"});
    }

    void anUnwritableFileSaysSo()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("einstellungen.ini"));
        writeFile(path, "[Vorschauseiten]\nBlatt1=/a.css\nSeite1=/p.html\nZeigen1=1\n");
        QFile::setPermissions(path, QFile::ReadOwner);
        // Where the read-only mark does not stop writing, the throw below could not happen, so the
        // test is skipped.
        if (QFile(path).open(QIODevice::WriteOnly))
            QSKIP("running with the right to write any file");
        const PreviewPages pages{IniFile(path)};
        // remember throws AppError when the file cannot be written, and the choice read from the
        // file before is still given afterwards.
        QVERIFY_THROWS_EXCEPTION(AppError, pages.remember(QStringLiteral("/b.css"), {QStringLiteral("/q.html"), true}));
        QCOMPARE(pages.choiceFor(QStringLiteral("/a.css")), (PreviewPages::Choice{QStringLiteral("/p.html"), true}));
    }
};

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestPreviewPages)
#include "tst_preview_pages.moc"
