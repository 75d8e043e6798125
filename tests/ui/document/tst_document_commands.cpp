/*
 * Drives New, Open, Close, Save, Save As, Exit and file drops on a real main window, and checks
 * what the user sees and what lands on disk. Every test builds a fresh MainWindowFixture in init;
 * answers to message boxes and paths for the open and save dialogs are queued on the fixture
 * beforehand, and each box shown is recorded for comparison. Status field 0 holds the caret as
 * line:column, field 1 the modified mark and field 2 the file name or the untitled text. The drop
 * helpers send a drag-enter and then a drop event carrying file URLs.
 */
#include "FileSizeLimit.h"
#include "MainWindowFixture.h"
#include "core/i18n/UiTexts.h"
#include "ui/analysis/AnalysisController.h"

#include <QMimeData>

#include <sys/stat.h>

namespace {

// Status texts: field 2 while there is no file name, field 1 while the text differs from the file.
const QString kUntitled = QStringLiteral("unbenannt");
const QString kModified = QString::fromUtf8("geändert");

// Expected box texts are read through UiTexts::stored, so the tests follow the message table
// instead of repeating its strings.
QString text(UiText id)
{
    return UiTexts::stored(id);
}

// Sends the enter event before the drop, the order of a real drag, so both handlers run; sendEvent
// is synchronous, so the stack-held mime data outlives both deliveries. The drop lands at the
// widget's centre.
void dropUrlsOn(QWidget *target, const QList<QUrl> &urls)
{
    QMimeData mime;
    mime.setUrls(urls);
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

// Turns local paths into file URLs in their given order, which the two-file drop test relies on.
void dropOn(QWidget *target, const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls << QUrl::fromLocalFile(p);
    dropUrlsOn(target, urls);
}

} // namespace

class TestDocumentCommands : public QObject
{
    Q_OBJECT

private slots:
    // A fresh window per test keeps queued answers, recorded boxes and open files from leaking
    // between tests.
    void init()
    {
        f = std::make_unique<MainWindowFixture>();
        f->open();
    }
    void cleanup() { f.reset(); }

    // A fresh window shows 0:0 in the caret field, no modified mark and the untitled name, with
    // Save, Close, Undo and Redo all off.
    void startsUntitledAndClean()
    {
        QCOMPARE(f->field(0), QStringLiteral("0:0"));
        QCOMPARE(f->field(1), QString());
        QCOMPARE(f->field(2), kUntitled);
        QVERIFY(!f->enabled("saveButton"));
        QVERIFY(!f->enabled("closeButton"));
        QVERIFY(!f->enabled("undoButton"));
        QVERIFY(!f->enabled("redoButton"));
    }

    void anEditMarksTheDocument()
    {
        f->type(QStringLiteral("p"));
        QCOMPARE(f->field(1), kModified);
        QVERIFY(f->enabled("saveButton"));
        QVERIFY(f->enabled("undoButton"));
        QVERIFY(!f->enabled("redoButton"));
        // Undoing back to the text last saved: unmodified again, nothing to undo, Redo.
        f->action("actionUndo")->trigger();
        QVERIFY(!f->editor()->isDocumentModified());
        QCOMPARE(f->field(1), QString());
        QVERIFY(!f->enabled("saveButton"));
        QVERIFY(!f->enabled("undoButton"));
        QVERIFY(f->enabled("redoButton"));
        f->action("actionRedo")->trigger();
        QCOMPARE(f->field(1), kModified);
        QVERIFY(f->enabled("saveButton"));
        QVERIFY(!f->enabled("redoButton"));
    }

    // Typing then undoing leaves the document unmodified, so New asks nothing; the caret field is
    // polled with QTRY_COMPARE, giving the event loop time to update it to 1:1.
    void newOnACleanDocumentAsksNothing()
    {
        f->type(QStringLiteral("a"));
        f->action("actionUndo")->trigger();
        QTest::keyClick(f->editor(), Qt::Key_Right);
        QCOMPARE(f->field(0), QStringLiteral("1:2"));
        f->action("actionNew")->trigger();
        QVERIFY(f->dialogs.asked.isEmpty());
        QTRY_COMPARE(f->field(0), QStringLiteral("1:1"));
        QCOMPARE(f->field(2), kUntitled);
    }

    // Rows pair the answer to the save question with the number of save dialogs opened and whether
    // the text is gone afterwards.
    void newOnAModifiedUntitledDocument_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("saveDialogs");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("No discards") << Answer::No << 0 << true;
        // Cancelling the save dialog cancels New: the text must not be lost.
        QTest::newRow("Yes, save dialog cancelled") << Answer::Yes << 1 << false;
        // Escape or the box's close button: nothing happens.
        QTest::newRow("dismissed") << Answer::Cancel << 0 << false;
    }
    // No save path is queued, so Yes opens one save dialog that ends cancelled, and the text, its
    // mark and its undo history all survive.
    void newOnAModifiedUntitledDocument()
    {
        QFETCH(Answer, answer);
        QFETCH(int, saveDialogs);
        QFETCH(bool, cleared);
        f->type(QStringLiteral("h1 {}"));
        f->dialogs.answers << answer;
        f->action("actionNew")->trigger();
        QCOMPARE(f->dialogs.asked.size(), 1);
        // New asks with the Plain box kind and Yes, No and dismiss as its buttons.
        QCOMPARE(f->dialogs.asked[0].kind, BoxKind::Plain);
        QCOMPARE(f->dialogs.asked[0].text, text(UiText::SaveChangesQuestion));
        QCOMPARE(f->dialogs.asked[0].buttons, Buttons::YesNoDismissable);
        QCOMPARE(f->dialogs.saveDialogs, saveDialogs);
        QCOMPARE(f->editor()->allLines(), cleared ? QStringList() : QStringList{QStringLiteral("h1 {}")});
        QCOMPARE(f->editor()->isDocumentModified(), !cleared);
        QCOMPARE(f->editor()->canUndoEdit(), !cleared);
        QCOMPARE(f->field(1), cleared ? QString() : kModified);
        QCOMPARE(f->field(2), kUntitled);
    }

    // Yes uses the queued path; an untitled text is written with CRLF after its last line, and New
    // then leaves no file name and Close disabled.
    void newWithYesSavesFirst()
    {
        f->dialogs.saveAnswers << f->path(QStringLiteral("first.css"));
        f->type(QStringLiteral("a {}"));
        f->dialogs.answers << Answer::Yes;
        f->action("actionNew")->trigger();
        QCOMPARE(f->contents(QStringLiteral("first.css")), QByteArray("a {}\r\n"));
        QCOMPARE(f->editor()->allLines(), QStringList());
        QVERIFY(f->document().fileName().isEmpty());
        QVERIFY(!f->enabled("closeButton"));
    }

    // Close asks once; Nein discards, a dismissed question keeps the text.
    void closeAsksOnce_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("No") << Answer::No << true;
        QTest::newRow("dismissed") << Answer::Cancel << false;
    }
    // A second No is queued only to show that no second question comes: the count stays at one,
    // and Close uses the Confirmation kind rather than New's Plain.
    void closeAsksOnce()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, cleared);
        f->type(QStringLiteral("x"));
        f->dialogs.answers << answer << Answer::No;
        f->action("actionClose")->trigger();
        QCOMPARE(f->dialogs.asked.size(), 1);
        QCOMPARE(f->dialogs.asked[0].kind, BoxKind::Confirmation);
        QCOMPARE(f->dialogs.asked[0].text, text(UiText::FileChangedQuestion));
        QCOMPARE(f->editor()->allLines(), cleared ? QStringList() : QStringList{QStringLiteral("x")});
        QCOMPARE(f->field(1), cleared ? QString() : kModified);
    }

    // With no save path queued the save dialog ends cancelled, so Close stops and the text stays
    // modified.
    void closeAnsweredYesWithTheSaveCancelledKeepsTheText()
    {
        f->type(QStringLiteral("x"));
        f->dialogs.answers << Answer::Yes;
        f->action("actionClose")->trigger();
        QCOMPARE(f->dialogs.askedTexts(), QStringList{text(UiText::FileChangedQuestion)});
        QCOMPARE(f->dialogs.saveDialogs, 1);
        QCOMPARE(f->editor()->allLines(), QStringList{QStringLiteral("x")});
        QVERIFY(f->editor()->isDocumentModified());
        QCOMPARE(f->field(1), kModified);
    }

    // Opening puts the caret at 1:1, so the typed text lands in front; Yes saves under the file's
    // own name with its LF line end before Close empties the window.
    void closeAnsweredYesSavesUnderTheName()
    {
        f->openFile(QStringLiteral("a.css"), "a {}\n");
        f->type(QStringLiteral("b "));
        f->dialogs.answers << Answer::Yes;
        f->action("actionClose")->trigger();
        QCOMPARE(f->dialogs.askedTexts(), QStringList{text(UiText::FileChangedQuestion)});
        QCOMPARE(f->contents(QStringLiteral("a.css")), QByteArray("b a {}\n"));
        QCOMPARE(f->field(2), kUntitled);
        QVERIFY(!f->enabled("closeButton"));
    }

    // Open (menu, tool bar, shortcut) and a drop ask before the unsaved text goes.
    void replacingAModifiedText_data()
    {
        // Each way in is crossed with four answers; saving to a path under file, which the test
        // creates as a regular file, is the failing-save row.
        QTest::addColumn<QString>("how");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("saveTo"); // empty cancels the save dialog
        QTest::addColumn<bool>("replaced");
        for (const QString &how :
             {QStringLiteral("menu"), QStringLiteral("tool bar"), QStringLiteral("Ctrl+O"), QStringLiteral("drop")}) {
            QTest::addRow("%s, No discards", qPrintable(how)) << how << Answer::No << QString() << true;
            QTest::addRow("%s, Yes saves first", qPrintable(how)) << how << Answer::Yes << "saved.css" << true;
            QTest::addRow("%s, Yes, save dialog cancelled", qPrintable(how))
                << how << Answer::Yes << QString() << false;
            QTest::addRow("%s, Yes, save fails", qPrintable(how)) << how << Answer::Yes << "file/a.css" << false;
        }
    }
    void replacingAModifiedText()
    {
        QFETCH(QString, how);
        QFETCH(Answer, answer);
        QFETCH(QString, saveTo);
        QFETCH(bool, replaced);
        // Made in every row so the failing path always meets a regular file where a folder is
        // expected.
        f->put(QStringLiteral("file"), "not a folder");
        f->put(QStringLiteral("b.css"), "b { }\r\n");
        const QString other = f->path(QStringLiteral("b.css"));
        f->type(QStringLiteral("unsaved"));
        f->dialogs.answers << answer;
        // Only rows with a target queue a save path; otherwise Yes opens a save dialog that ends
        // cancelled.
        if (!saveTo.isEmpty())
            f->dialogs.saveAnswers << f->path(saveTo);
        f->dialogs.openAnswers << other;
        if (how == QLatin1String("menu"))
            f->action("actionOpen")->trigger();
        else if (how == QLatin1String("tool bar"))
            f->find<QToolButton>("openButton")->click();
        else if (how == QLatin1String("Ctrl+O"))
            QTest::keyClick(f->editor(), Qt::Key_O, Qt::ControlModifier);
        else
            dropOn(f->window.get(), {other});
        // value(0) returns an empty record when no box was shown, so a missing question fails the
        // comparison instead of reading past the list.
        QCOMPARE(f->dialogs.asked.value(0).text, text(UiText::SaveChangesQuestion));
        QCOMPARE(f->dialogs.asked.value(0).kind, BoxKind::Plain);
        if (saveTo == QLatin1String("saved.css"))
            QCOMPARE(f->contents(saveTo), QByteArray("unsaved\r\n"));
        if (replaced) {
            QCOMPARE(f->editor()->allLines(), QStringList{QStringLiteral("b { }")});
            QCOMPARE(f->document().fileName(), other);
            QVERIFY(!f->editor()->isDocumentModified());
        } else {
            // A cancelled or failed save stops the open: text, name, mark and undo history are as
            // before.
            QCOMPARE(f->editor()->allLines(), QStringList{QStringLiteral("unsaved")});
            QVERIFY(f->document().fileName().isEmpty());
            QCOMPARE(f->field(2), kUntitled);
            QVERIFY(f->editor()->isDocumentModified());
            QCOMPARE(f->field(1), kModified);
            QVERIFY(f->editor()->canUndoEdit());
        }
    }

    // A clean document is replaced without a question; the CRLF after the only line is not part of
    // the shown lines, nothing can be undone, and the caret starts at 1:1.
    void openOnACleanDocumentAsksNothing()
    {
        f->openFile(QStringLiteral("b.css"), "b { }\r\n");
        QVERIFY(f->dialogs.asked.isEmpty());
        QCOMPARE(f->editor()->allLines(), QStringList{QStringLiteral("b { }")});
        QVERIFY(!f->editor()->isDocumentModified());
        QVERIFY(!f->editor()->canUndoEdit());
        QCOMPARE(f->field(1), QString());
        QCOMPARE(f->field(2), f->path(QStringLiteral("b.css")));
        QVERIFY(f->enabled("closeButton"));
        QCOMPARE(f->editor()->caretLine(), 1);
        QCOMPARE(f->editor()->caretColumn(), 1);
    }

    // The text was allowed to go, but no open path is queued, so the dialog ends cancelled and
    // nothing is replaced: the discard takes effect only once a file is chosen.
    void cancelledOpenChangesNothing()
    {
        f->type(QStringLiteral("x"));
        f->dialogs.answers << Answer::No;
        f->action("actionOpen")->trigger();
        QCOMPARE(f->dialogs.openDialogs, 1);
        QCOMPARE(f->editor()->allLines(), QStringList{QStringLiteral("x")});
        QCOMPARE(f->field(2), kUntitled);
        QVERIFY(f->editor()->isDocumentModified());
    }

    // The save question comes first, then a Failure box naming the path; the unreadable file's
    // name is not adopted.
    void unreadableFileKeepsTheDocument()
    {
        f->type(QStringLiteral("x"));
        const QString missing = f->path(QStringLiteral("missing.css"));
        f->dialogs.answers << Answer::No;
        f->dialogs.openAnswers << missing;
        f->action("actionOpen")->trigger();
        QCOMPARE(f->dialogs.askedTexts(),
                 (QStringList{text(UiText::SaveChangesQuestion),
                              QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(missing)}));
        QCOMPARE(f->dialogs.asked[1].kind, BoxKind::Failure);
        QCOMPARE(f->editor()->allLines(), QStringList{QStringLiteral("x")});
        QCOMPARE(f->field(1), kModified);
        QCOMPARE(f->field(2), kUntitled);
        QVERIFY(!f->enabled("closeButton"));
        // The name of the unreadable file is not taken: Save still asks for one.
        f->action("actionSave")->trigger();
        QCOMPARE(f->dialogs.saveDialogs, 1);
        // No save path was queued, so the dialog ends cancelled and nothing is written there.
        QVERIFY(!QFile::exists(missing));
    }

    // What is not a regular file is refused at once: a FIFO never blocks the window,
    // a device never fills the memory.
    // What is no file, and a file too big for the window (which needs many times a
    // sheet's size), are refused before anything is read.
    void openingWhatIsNoFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("message");
        // %1 is filled with the full path by the test itself.
        const QString cannotOpen = QStringLiteral("Datei %1 kann nicht geöffnet werden.");
        const QString tooBig = QStringLiteral("Datei %1 ist zu groß: Stylograf öffnet Dateien bis 64 MB.");
        // Each case is tried through the open dialog and through a drop.
        for (const bool drop : {false, true}) {
            const char *how = drop ? "dropped" : "opened";
            QTest::addRow("a FIFO, %s", how) << "fifo" << drop << cannotOpen;
            QTest::addRow("a device, %s", how) << "/dev/zero" << drop << cannotOpen;
            QTest::addRow("a folder, %s", how) << "folder" << drop << cannotOpen;
            QTest::addRow("over 64 MB, %s", how) << "big.css" << drop << tooBig;
        }
    }
    void openingWhatIsNoFile()
    {
        QFETCH(QString, what);
        QFETCH(bool, drop);
        QFETCH(QString, message);
        QCOMPARE(::mkfifo(QFile::encodeName(f->path(QStringLiteral("fifo"))).constData(), 0600), 0);
        QDir(f->path(QString())).mkdir(QStringLiteral("folder"));
        QFile big(f->path(QStringLiteral("big.css")));
        // 64 << 20 is 67108864 bytes, 64 MB; one byte more puts the file just over the limit named
        // in the message.
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize((qint64(64) << 20) + 1)); // sparse: takes no room
        // Absolute paths such as the device are used as they are; bare names are placed in the
        // fixture folder.
        const QString path = what.startsWith(QLatin1Char('/')) ? what : f->path(what);
        f->type(QStringLiteral("kept"));
        f->dialogs.answers << Answer::No; // the unsaved text may go
        if (drop) {
            dropOn(f->window.get(), {path});
        } else {
            f->dialogs.openAnswers << path;
            f->action("actionOpen")->trigger();
        }
        // Index 1 is the box after the save question; the refusal must leave the typed text and
        // the untitled name.
        QCOMPARE(f->dialogs.askedTexts().value(1), message.arg(path));
        QCOMPARE(f->editor()->allLines(), QStringList{QStringLiteral("kept")});
        QCOMPARE(f->field(2), kUntitled);
    }

    // Another program changes the open file: an unmodified text follows it, keeping
    // the caret's line; a modified one only when the user says so.
    void changesOnDiskAreNoticed_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("unmodified: reloaded") << false << Answer::No << QStringList{"a {}", "b {}", "c {}"};
        QTest::newRow("modified, Yes: reloaded") << true << Answer::Yes << QStringList{"a {}", "b {}", "c {}"};
        QTest::newRow("modified, No: kept") << true << Answer::No << QStringList{"x {}", "y {}"};
    }
    void changesOnDiskAreNoticed()
    {
        QFETCH(bool, modified);
        QFETCH(Answer, answer);
        QFETCH(QStringList, shown);
        const QString path = f->openFile(QStringLiteral("w.css"), "x {}\ny {}\n");
        f->editor()->setCaretPosition(2, 1);
        if (modified) {
            // Deleting and retyping the y leaves the same text but marks it modified.
            QTest::keyClick(f->editor(), Qt::Key_Delete);
            f->type(QStringLiteral("y"));
        }
        // In the unmodified row this No is never used: the reload comes without a question, as the
        // box count of zero shows.
        f->dialogs.answers << answer;
        // The new content differs in size, so no clock tick needs to pass before it.
        f->put(QStringLiteral("w.css"), "a {}\nb {}\nc {}\n");
        // The outside change is noticed asynchronously, so the question and the lines are polled.
        if (modified)
            QTRY_COMPARE(f->dialogs.askedTexts(), QStringList{text(UiText::ReloadQuestion).arg(path)});
        QTRY_COMPARE(f->editor()->allLines(), shown);
        QCOMPARE(f->dialogs.asked.size(), modified ? 1 : 0);
        if (f->editor()->allLines() != QStringList{"x {}", "y {}"}) {
            QCOMPARE(f->editor()->caretLine(), 2);
            QCOMPARE(f->find<QLabel>("parserStatusText")->text(), QStringLiteral("Keine Fehler gefunden!"));
        }
    }

    // Saving over a file another program changed since it was read asks first; the
    // program's own saves never ask.
    void savingOverAChangedFileAsks_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::newRow("No keeps theirs") << Answer::No << QByteArray("theirs {}\n");
        QTest::newRow("Yes writes ours") << Answer::Yes << QByteArray("ours {}\n");
    }
    void savingOverAChangedFileAsks()
    {
        QFETCH(Answer, answer);
        QFETCH(QByteArray, onDisk);
        const QString path = f->openFile(QStringLiteral("s.css"), "x {}\n");
        f->editor()->selectAll();
        f->type(QStringLiteral("ours {}"));
        f->action("actionSave")->trigger(); // our own save: no question afterwards
        // Half a second lets any change notice from the program's own write arrive; none may turn
        // into a question.
        QTest::qWait(500);
        QVERIFY(f->dialogs.asked.isEmpty());
        f->dialogs.answers << Answer::No; // do not reload over the typed text
        // The space makes the text modified, so the outside change asks to reload, and the queued
        // No keeps the typed text.
        f->type(QStringLiteral(" "));
        f->put(QStringLiteral("s.css"), "theirs {}\n");
        QTRY_COMPARE(f->dialogs.asked.size(), 1);
        // Backspace removes the space, but the file on disk now holds theirs, so the next Save
        // asks before overwriting.
        QTest::keyClick(f->editor(), Qt::Key_Backspace);
        f->dialogs.answers << answer;
        f->action("actionSave")->trigger();
        // The overwrite question is index 1, after the reload question; No leaves the other
        // program's bytes in place.
        QCOMPARE(f->dialogs.askedTexts().value(1), text(UiText::OverwriteQuestion).arg(path));
        QCOMPARE(f->contents(QStringLiteral("s.css")), onDisk);
    }

    // After Save As the document carries the chosen path and is clean; the next Save writes there
    // without a dialog, so the count stays one, with CRLF as for any untitled text.
    void saveAsThenSaveWritesTheSamePath()
    {
        QDir(f->path(QString())).mkpath(QStringLiteral("elsewhere"));
        const QString target = f->path(QStringLiteral("elsewhere/s.css"));
        f->type(QStringLiteral("p {}"));
        f->dialogs.saveAnswers << target;
        f->action("actionSaveAs")->trigger();
        QCOMPARE(f->document().fileName(), target);
        QCOMPARE(f->field(2), target);
        QCOMPARE(f->field(1), QString());
        QVERIFY(!f->enabled("saveButton"));
        QVERIFY(f->enabled("closeButton"));
        QVERIFY(!f->editor()->isDocumentModified());

        f->type(QStringLiteral("x"));
        f->action("actionSave")->trigger();
        QCOMPARE(f->dialogs.saveDialogs, 1);
        QCOMPARE(f->contents(QStringLiteral("elsewhere/s.css")), QByteArray("p {}x\r\n"));
    }

    // Nothing is queued for the save dialog, so it ends cancelled and every sign of the modified
    // text remains.
    void cancelledSaveAsChangesNothing()
    {
        f->type(QStringLiteral("p"));
        f->action("actionSaveAs")->trigger();
        QCOMPARE(f->dialogs.saveDialogs, 1);
        QVERIFY(f->document().fileName().isEmpty());
        QVERIFY(f->editor()->isDocumentModified());
        QVERIFY(f->enabled("saveButton"));
        QCOMPARE(f->field(1), kModified);
    }

    // The file uses LF and a single-byte encoding; the added line must be saved in both, not with
    // CRLF or UTF-8.
    void savingKeepsTheFilesLineEndsAndEncoding()
    {
        f->openFile(QStringLiteral("lf.css"),
                    "/* Gr\xf6\xdf"
                    "e */\np {}\n");
        QTest::keyClick(f->editor(), Qt::Key_Down);
        QTest::keyClick(f->editor(), Qt::Key_End);
        f->type(QStringLiteral(" "));
        QTest::keyClick(f->editor(), Qt::Key_Return);
        f->type(QStringLiteral("ä"));
        f->action("actionSave")->trigger();
        QCOMPARE(f->contents(QStringLiteral("lf.css")),
                 QByteArray("/* Gr\xf6\xdf"
                            "e */\np {}\n\xe4\n"));
    }

    // Opened and saved without edits, a file comes back byte for byte.
    void openAndSaveKeepsTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("CR LF") << QByteArray("h1 {\r\n  color: red;\r\n}\r\n");
        QTest::newRow("LF") << QByteArray("h1 {\n  color: red;\n}\n");
        QTest::newRow("CR") << QByteArray("h1 {\r  color: red;\r}\r");
        QTest::newRow("no line end after the last line") << QByteArray("a {}\nb {}");
        QTest::newRow("UTF-8 with a byte order mark") << QByteArray("\xef\xbb\xbfp { content: \"\xc3\xa4\"; }\r\n");
        QTest::newRow("byte order mark, nothing else") << QByteArray("\xef\xbb\xbf");
        QTest::newRow("Windows-1252") << QByteArray("/* Gr\xf6\xdf"
                                                    "e \x80 */\r\np {}\r\n");
        QTest::newRow("just a line end") << QByteArray("\n");
        // The UTF-16 rows pass explicit lengths, 14 and 10 bytes, because the literals hold zero
        // bytes where a C-string length would stop.
        QTest::newRow("UTF-16 LE") << QByteArray("\xff\xfe"
                                                 "p\0{\0\xe4\0}\0\r\0\n\0",
                                                 14);
        QTest::newRow("UTF-16 BE") << QByteArray("\xfe\xff"
                                                 "\0p\0{\0}\0\n",
                                                 10);
    }
    void openAndSaveKeepsTheBytes()
    {
        QFETCH(QByteArray, bytes);
        f->openFile(QStringLiteral("s.css"), bytes);
        // Removing the file first means the comparison sees only bytes this Save wrote; a leftover
        // original would pass even if nothing were written.
        QFile::remove(f->path(QStringLiteral("s.css")));
        f->action("actionSave")->trigger();
        QCOMPARE(f->contents(QStringLiteral("s.css")), bytes);
    }

    void lineEndMarksFollowTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mark");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << "CRLF";
        QTest::newRow("LF") << QByteArray("a\nb\n") << "LF";
        QTest::newRow("CR") << QByteArray("a\rb\r") << "CR";
    }
    // The shown mark follows the opened file's line ends, and a New afterwards keeps it.
    void lineEndMarksFollowTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mark);
        f->openFile(QStringLiteral("e.css"), bytes);
        QCOMPARE(f->editor()->lineEndMark(), mark);
        f->action("actionNew")->trigger(); // a new text keeps the line ends of the last file
        QCOMPARE(f->editor()->lineEndMark(), mark);
    }

    // NULs are read as line ends: the user hears so on opening, and is asked before
    // the first save turns them into line ends.
    void nulCharactersAreAskedAbout_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("No keeps the file") << Answer::No << QByteArray("a\0b\n", 4);
        QTest::newRow("Yes saves the lines") << Answer::Yes << QByteArray("a\nb\n");
    }
    void nulCharactersAreAskedAbout()
    {
        QFETCH(Answer, answer);
        QFETCH(QByteArray, saved);
        // The length 4 keeps the NUL inside the byte array; reading shows an Information box and
        // splits the line at the NUL.
        f->openFile(QStringLiteral("n.css"), QByteArray("a\0b\n", 4));
        QCOMPARE(f->dialogs.askedTexts(), QStringList{text(UiText::NulCharactersRead)});
        QCOMPARE(f->dialogs.asked[0].kind, BoxKind::Information);
        QCOMPARE(f->editor()->allLines(), (QStringList{"a", "b"}));
        f->dialogs.answers << answer;
        // The first save asks; No leaves the bytes with their NUL, Yes writes an LF in its place.
        f->action("actionSave")->trigger();
        QCOMPARE(f->dialogs.askedTexts(),
                 (QStringList{text(UiText::NulCharactersRead), text(UiText::NulCharactersSaveQuestion)}));
        QCOMPARE(f->contents(QStringLiteral("n.css")), saved);
        if (answer == Answer::Yes) { // asked once: the file holds no NUL any more
            f->type(QStringLiteral("x"));
            f->action("actionSave")->trigger();
            QCOMPARE(f->dialogs.asked.size(), 2);
        }
    }

    // Half a UTF-16 surrogate pair cannot be held by the editor's text: saying so on
    // reading, and asking before the first save, as for NULs; No keeps the file's bytes.
    void halfCharactersAreAskedAbout_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("No keeps the file") << Answer::No << true;
        QTest::newRow("Yes saves what the editor shows") << Answer::Yes << false;
    }
    void halfCharactersAreAskedAbout()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, kept);
        const QByteArray bytes = QByteArray::fromHex("fffe70002e00610000d87b007d000a00"); // "p.a\xd800{}"
        f->openFile(QStringLiteral("h.css"), bytes);
        QCOMPARE(f->dialogs.askedTexts(), QStringList{text(UiText::HalfCharactersRead)});
        // The typed space makes the text differ, so a kept file proves the write was skipped
        // rather than repeated with the same bytes.
        f->type(QStringLiteral(" "));
        f->dialogs.answers << answer;
        f->action("actionSave")->trigger();
        QCOMPARE(f->dialogs.askedTexts(),
                 (QStringList{text(UiText::HalfCharactersRead), text(UiText::HalfCharactersSaveQuestion)}));
        QCOMPARE(f->contents(QStringLiteral("h.css")) == bytes, kept);
        // After Yes the file is rewritten from the shown text, beginning with the typed space
        // ahead of the p.
        QCOMPARE(f->contents(QStringLiteral("h.css")).startsWith("\xff\xfe \x00p\x00"), !kept);
    }

    // Another program deletes (or moves away) the open file: said once, and the text,
    // now only in the window, counts as modified: Save writes it back, Exit asks.
    void aFileDeletedBehindTheProgram()
    {
        const QString path = f->openFile(QStringLiteral("gone.css"), "a {}\n");
        QVERIFY(!f->enabled("saveButton"));
        // Deleting brings no box: a note appears in the search note label, the mark turns on and
        // Save is enabled, since the text now exists only in the window.
        QVERIFY(QFile::remove(path));
        QTRY_COMPARE(f->find<QLabel>("searchNote")->text(), text(UiText::FileGone));
        QCOMPARE(f->field(1), kModified);
        QVERIFY(f->enabled("saveButton"));
        QVERIFY(f->document().isModified());
        QVERIFY(f->dialogs.asked.isEmpty()); // a note, no box
        // Cancel on the Exit question keeps the window open.
        f->dialogs.answers << Answer::Cancel;
        f->action("actionExit")->trigger();
        QCOMPARE(f->dialogs.asked.size(), 1);
        QVERIFY(f->window->isVisible());
        // Save writes to the known name without a dialog, keeping the LF line end, and clears the
        // mark.
        f->action("actionSave")->trigger();
        QCOMPARE(f->contents(QStringLiteral("gone.css")), QByteArray("a {}\n"));
        QCOMPARE(f->field(1), QString());
        QVERIFY(!f->document().isModified());
    }

    // The byte order mark appears neither in the first line nor among the analysed element
    // selectors.
    void aByteOrderMarkIsNoPartOfTheText()
    {
        f->openFile(QStringLiteral("bom.css"), "\xef\xbb\xbfp {}\n");
        QCOMPARE(f->editor()->allLines(), QStringList{QStringLiteral("p {}")});
        QCOMPARE(f->window->analysis().analysis().elementSelectors, QStringList{QStringLiteral("p")});
    }

    // A Windows-1252 file is never turned into UTF-8 without the user's word.
    void textBeyondTheFilesEncoding_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("No keeps the file") << Answer::No
                                           << QByteArray("/* Gr\xf6\xdf"
                                                         "e */\n");
        QTest::newRow("Yes saves as UTF-8") << Answer::Yes
                                            << QByteArray("/* Gr\xc3\xb6\xc3\x9f"
                                                          "e \xe2\x86\x92 */\n");
    }
    void textBeyondTheFilesEncoding()
    {
        QFETCH(Answer, answer);
        QFETCH(QByteArray, saved);
        f->openFile(QStringLiteral("w.css"),
                    "/* Gr\xf6\xdf"
                    "e */\n");
        // End then two Left keys put the caret two characters before the line's end, inside the
        // comment.
        QTest::keyClick(f->editor(), Qt::Key_End);
        QTest::keyClick(f->editor(), Qt::Key_Left);
        QTest::keyClick(f->editor(), Qt::Key_Left);
        f->type(QString::fromUtf8("→ "));
        f->dialogs.answers << answer;
        // The typed arrow has no form in the file's encoding, so Save asks once with a
        // Confirmation box; No keeps the file and the modified state, Yes rewrites the whole file
        // as UTF-8.
        f->action("actionSave")->trigger();
        QCOMPARE(f->dialogs.asked.size(), 1);
        QCOMPARE(f->dialogs.asked[0].text, text(UiText::SaveAsUtf8Question));
        QCOMPARE(f->dialogs.asked[0].kind, BoxKind::Confirmation);
        QCOMPARE(f->contents(QStringLiteral("w.css")), saved);
        QCOMPARE(f->editor()->isDocumentModified(), answer == Answer::No);
        QCOMPARE(f->enabled("saveButton"), answer == Answer::No);
        QCOMPARE(f->field(1), answer == Answer::No ? kModified : QString());
        // Once UTF-8, the file is saved as UTF-8 without asking again.
        if (answer == Answer::Yes) {
            f->type(QStringLiteral("x"));
            f->action("actionSave")->trigger();
            // A second save adds no question.
            QCOMPARE(f->dialogs.asked.size(), 1);
        }
    }

    void failedSaveKeepsTheOldFileAndTheState()
    {
        f->openFile(QStringLiteral("keep.css"), "old\r\n");
        // 400 characters, well over the 64 the limit below allows, so the write cannot finish.
        f->type(QString(400, QLatin1Char('x')));
        {
            // The limit object lives only inside the braces, around this one Save.
            FileSizeLimit limit(64);
            f->action("actionSave")->trigger();
        }
        // The old file stays byte for byte, the failure names the path, and the text stays
        // modified.
        QCOMPARE(f->contents(QStringLiteral("keep.css")), QByteArray("old\r\n"));
        QCOMPARE(f->dialogs.askedTexts(),
                 QStringList{QStringLiteral("Datei %1 kann nicht erstellt werden: Die Datei ist zu groß.")
                                 .arg(f->path(QStringLiteral("keep.css")))});
        QVERIFY(f->editor()->isDocumentModified());
        QVERIFY(f->enabled("saveButton"));
        QCOMPARE(f->field(1), kModified);
    }

    void failedSaveAsKeepsTheName()
    {
        f->put(QStringLiteral("file"), "not a folder");
        const QString target = f->path(QStringLiteral("file/a.css"));
        f->type(QStringLiteral("p"));
        f->dialogs.saveAnswers << target;
        // The save fails because file is a regular file; the failed target is not taken as the
        // document's name.
        f->action("actionSaveAs")->trigger();
        QCOMPARE(f->dialogs.askedTexts(),
                 QStringList{QStringLiteral("Datei %1 kann nicht erstellt werden: Ein Teil des Pfades ist kein Ordner.")
                                 .arg(target)});
        QVERIFY(f->document().fileName().isEmpty());
        QCOMPARE(f->field(2), kUntitled);
        QVERIFY(!f->enabled("closeButton"));
        QVERIFY(f->enabled("saveButton"));
    }

    // Yes leads to a save that fails the same way, and New stops after its error box with the text
    // intact.
    void failedSaveStopsNew()
    {
        f->put(QStringLiteral("file"), "not a folder");
        f->type(QStringLiteral("keep me"));
        f->dialogs.answers << Answer::Yes;
        f->dialogs.saveAnswers << f->path(QStringLiteral("file/a.css"));
        f->action("actionNew")->trigger();
        QCOMPARE(f->dialogs.asked.size(), 2); // the question, then the error box
        QCOMPARE(f->dialogs.asked[1].kind, BoxKind::Failure);
        QCOMPARE(f->editor()->allLines(), QStringList{QStringLiteral("keep me")});
    }

    // Save follows the text: Undo with nothing to undo leaves it off.
    void undoFromTheMenuOnACleanDocumentChangesNothing()
    {
        QVERIFY(!f->enabled("saveButton"));
        f->action("actionUndo")->trigger();
        QVERIFY(!f->enabled("saveButton"));
        QCOMPARE(f->field(1), QString());
    }

    // An Open that lets unsaved changes go: nothing to save, undo or redo afterwards.
    void openAfterDiscardingLeavesNothingToUndo()
    {
        f->put(QStringLiteral("o.css"), "o {}\n");
        f->type(QStringLiteral("x"));
        f->dialogs.answers << Answer::No;
        f->dialogs.openAnswers << f->path(QStringLiteral("o.css"));
        f->action("actionOpen")->trigger();
        // No discards and the file replaces the text with an empty undo history, so nothing is
        // left to save, undo or redo.
        QCOMPARE(f->editor()->allLines(), QStringList{QStringLiteral("o {}")});
        QVERIFY(!f->enabled("saveButton"));
        QVERIFY(!f->enabled("undoButton"));
        QVERIFY(!f->enabled("redoButton"));
        QCOMPARE(f->field(1), QString());
    }

    void undoingPastTheSaveMarksTheDocumentAgain()
    {
        f->type(QStringLiteral("a"));
        f->dialogs.saveAnswers << f->path(QStringLiteral("u.css"));
        f->action("actionSaveAs")->trigger();
        // Save As leaves the document clean with the typed a saved.
        QVERIFY(!f->enabled("saveButton"));
        // The tool button undoes the saved edit: the text no longer matches the file.
        f->find<QToolButton>("undoButton")->click();
        // Undo empties the text to one empty line, which no longer matches the file.
        QCOMPARE(f->editor()->allLines(), QStringList{QString()});
        QVERIFY(f->editor()->isDocumentModified());
        QCOMPARE(f->field(1), kModified);
        // Exit asks with the changes-made text and the save question joined by a newline.
        f->action("actionExit")->trigger();
        QCOMPARE(f->dialogs.askedTexts(),
                 QStringList{text(UiText::ChangesMade) + QLatin1Char('\n') + text(UiText::SaveFileQuestion)});
    }

    // Each dropped file brings a Plain box whose text is its path, in drop order; the last file
    // ends up in the window, unmodified, with Close still off.
    void twoDroppedFilesAreLoadedInTurn()
    {
        f->put(QStringLiteral("one.css"), "one {}\r\n");
        f->put(QStringLiteral("two.css"), "two {}\r\n");
        const QStringList files{f->path(QStringLiteral("one.css")), f->path(QStringLiteral("two.css"))};
        dropOn(f->window.get(), files);
        QCOMPARE(f->dialogs.askedTexts(), files);
        QCOMPARE(f->dialogs.asked[0].kind, BoxKind::Plain);
        QCOMPARE(f->editor()->allLines(), QStringList{QStringLiteral("two {}")});
        QCOMPARE(f->document().fileName(), files[1]);
        QCOMPARE(f->field(2), files[1]);
        QVERIFY(!f->enabled("closeButton"));
        QVERIFY(!f->editor()->isDocumentModified());
    }

    // The first path cannot be read: its Failure box is the only one, and the second file is never
    // loaded.
    void dropOntoTheEditorOpensTooAndStopsAtAnUnreadableFile()
    {
        f->put(QStringLiteral("two.css"), "two {}\r\n");
        const QString missing = f->path(QStringLiteral("missing.css"));
        dropOn(f->editor()->viewport(), {missing, f->path(QStringLiteral("two.css"))});
        QCOMPARE(f->dialogs.askedTexts(),
                 QStringList{QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(missing)});
        QCOMPARE(f->editor()->allLines(), QStringList());
        QCOMPARE(f->field(2), kUntitled);
    }

    // A drag that brings a web address beside a file is no file drop, wherever it lands.
    void aDropWithAWebAddressOpensNoFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("on the window") << "window";
        QTest::newRow("on the editor") << "editor";
    }
    // A drop mixing a local file and a web address is ignored entirely: no box, no loaded text,
    // still untitled.
    void aDropWithAWebAddressOpensNoFile()
    {
        QFETCH(QString, target);
        f->put(QStringLiteral("one.css"), "one {}\r\n");
        // static_cast gives both branches of the conditional one pointer type.
        QWidget *on
            = target == QLatin1String("window") ? static_cast<QWidget *>(f->window.get()) : f->editor()->viewport();
        dropUrlsOn(on,
                   QList<QUrl>{QUrl::fromLocalFile(f->path(QStringLiteral("one.css"))),
                               QUrl(QStringLiteral("https://example.org/two.css"))});
        QCOMPARE(f->dialogs.askedTexts(), QStringList());
        QVERIFY(!f->editor()->allLines().contains(QStringLiteral("one {}")));
        QCOMPARE(f->field(2), kUntitled);
    }

    // The browser control would take the drop for itself: a file dropped onto the
    // preview opens like one dropped anywhere else on the window.
    void dropOntoThePreviewOpensTheFile()
    {
        f->put(QStringLiteral("one.css"), "one {}\r\n");
        QWidget *preview = f->find<QWidget>("previewView");
        // The engine's widget appears only after the view starts, so its presence is polled.
        QTRY_VERIFY(!preview->findChildren<QWidget *>().isEmpty()); // the engine's own widget is in place
        // Qt hands a drop to the innermost widget under the pointer that accepts drops.
        QWidget *target = f->window->childAt(preview->mapTo(f->window.get(), preview->rect().center()));
        QVERIFY(target);
        // Climbs to the nearest ancestor with acceptDrops set; the file dropped there must still
        // open.
        while (target && !target->acceptDrops())
            target = target->parentWidget();
        QVERIFY(target);
        dropOn(target, {f->path(QStringLiteral("one.css"))});
        QCOMPARE(f->editor()->allLines(), QStringList{QStringLiteral("one {}")});
        QCOMPARE(f->field(2), f->path(QStringLiteral("one.css")));
    }

    // Rows list the answers queued for Exit and whether the window closes.
    void exitOnAModifiedUntitledDocument_data()
    {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("No") << QList<Answer>{Answer::No} << true;
        // Cancelling the save dialog cancels the exit: the text must not be lost.
        QTest::newRow("Yes, save dialog cancelled") << QList<Answer>{Answer::Yes} << false;
        // Escape or the box's close button on the question: the program stays.
        QTest::newRow("dismissed") << QList<Answer>{Answer::Cancel} << false;
    }
    // The Exit question is a Confirmation box joining the changes-made text and the save question;
    // the window hides only when the answer lets the text go.
    void exitOnAModifiedUntitledDocument()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, closes);
        f->type(QStringLiteral("p"));
        for (Answer a : answers)
            f->dialogs.answers << a;
        f->action("actionExit")->trigger();
        QCOMPARE(f->dialogs.asked.size(), 1);
        QCOMPARE(f->dialogs.asked[0].kind, BoxKind::Confirmation);
        QCOMPARE(f->dialogs.asked[0].text,
                 text(UiText::ChangesMade) + QLatin1Char('\n') + text(UiText::SaveFileQuestion));
        QCOMPARE(!f->window->isVisible(), closes);
    }

    // Yes, then a save that fails because file is a regular file: the last box is a Failure and
    // the window stays visible.
    void exitWithAFailingSaveStaysOpen()
    {
        f->put(QStringLiteral("file"), "not a folder");
        f->type(QStringLiteral("p"));
        f->dialogs.answers << Answer::Yes;
        f->dialogs.saveAnswers << f->path(QStringLiteral("file/a.css"));
        f->action("actionExit")->trigger();
        QVERIFY(f->window->isVisible());
        QCOMPARE(f->dialogs.asked.last().kind, BoxKind::Failure);
    }

    // A clean document exits without any box and hides the window.
    void exitOnACleanDocumentAsksNothing()
    {
        f->action("actionExit")->trigger();
        QVERIFY(f->dialogs.asked.isEmpty());
        QVERIFY(!f->window->isVisible());
    }

private:
    // Owns the window for one test; cleanup resets it so each test starts fresh.
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(TestDocumentCommands)
#include "tst_document_commands.moc"
