// Printing from the real main window into a PDF file.

#include "FileSizeLimit.h"
#include "MainWindowFixture.h"

#include <optional>

#include <QProcess>

namespace {

// Starts the program, waits at most 30 seconds for it to end and returns its standard output
// decoded as UTF-8; a tool that is missing or hangs yields little or no text, so the checks that
// use it fail instead of blocking the test.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    // Sixty short rules and one long h1 rule make 61 lines; at 44 lines per page that is 44 on
    // page one and 17 on page two, which is the two-page count checked below.
    void printsPagesWithTheHeader()
    {
        MainWindowFixture f;
        f.open();
        QStringList lines;
        for (int i = 1; i <= 60; ++i)
            lines << QStringLiteral("p.zeile%1 { color: red; }").arg(i);
        lines << QStringLiteral(
            "h1 { font-family: Verdana, sans-serif; margin: 0 auto; padding: 0 10px 0 10px; border: 1px solid #ccc; }");
        f.editor()->setLines(lines);
        const QString pdf = f.path(QStringLiteral("out.pdf"));
        // Queues the path as the answer the scripted print dialog gives, so the print action
        // writes a PDF there; cancelledDialogPrintsNothing queues no answer.
        f.dialogs.printAnswers << pdf;
        f.action("actionPrint")->trigger();
        QVERIFY(QFile::exists(pdf));
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        // The pattern allows any whitespace after "Pages:" because pdfinfo pads its field names
        // into a column; the output is attached to the failure message.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))), qPrintable(info));
        QVERIFY(info.contains(QLatin1String("unbenannt drucken")));
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Each of the two pages carries the header once, so the name appears exactly twice in the
        // extracted text.
        QCOMPARE(text.count(QLatin1String("unbenannt")), 2);
        QVERIFY(text.contains(QLatin1String("p.zeile1 { color: red; }")));
        QVERIFY(text.contains(QLatin1String("p.zeile60 { color: red; }")));
        // Lines stand one 5.0 mm cell apart: on A4, the header and 44 lines per page.
        const QString first
            = run(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
        QVERIFY(first.contains(QLatin1String("p.zeile44 {")));
        QVERIFY(!first.contains(QLatin1String("p.zeile45 {")));
    }

    // A job that cannot be written is reported, and no empty or half file stays.
    void unwritableOutputIsReported_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<qint64>("diskSpace"); // 0: unlimited
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder that is a file") << "file/out.pdf" << qint64(0) << "Ein Teil des Pfades ist kein Ordner";
        // Two hundred long lines make a PDF well above 2000 bytes, so the limit is reached while
        // the file is being written.
        QTest::newRow("full disk") << "out.pdf" << qint64(2000)
                                   << "Die Datei ist zu groß"; // as the file size limit says
    }
    void unwritableOutputIsReported()
    {
        QFETCH(QString, target);
        QFETCH(qint64, diskSpace);
        QFETCH(QString, reason);
        MainWindowFixture f;
        f.open();
        f.put(QStringLiteral("file"), "not a folder");
        f.editor()->setLines(QStringList(200, QStringLiteral("p.zeile { color: red; background: white; }")));
        const QString pdf = f.path(target);
        f.dialogs.printAnswers << pdf;
        {
            // The limit exists only for rows with a non-zero size, and its lifetime ends with this
            // block, before the checks below run.
            std::optional<FileSizeLimit> limit;
            if (diskSpace)
                limit.emplace(diskSpace);
            f.action("actionPrint")->trigger();
        }
        // Exactly one message box is expected, and its text holds the full path that f.path built.
        QCOMPARE(f.dialogs.askedTexts(),
                 QStringList{QStringLiteral("Datei %1 kann nicht erstellt werden: %2.").arg(pdf, reason)});
        QCOMPARE(f.dialogs.asked[0].kind, BoxKind::Failure);
        // Neither an empty nor a partly written file may remain after the failure.
        QVERIFY(!QFile::exists(pdf));
    }

    // No print answer is queued here, which this test treats as a cancelled dialog.
    void cancelledDialogPrintsNothing()
    {
        MainWindowFixture f;
        f.open();
        f.editor()->setLines({QStringLiteral("p {}")});
        f.action("actionPrint")->trigger();
        QVERIFY(!QFile::exists(f.path(QStringLiteral("out.pdf"))));
        QVERIFY(!f.editor()->isDocumentModified());
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
