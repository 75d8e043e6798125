/*
 * A Qt Test suite that drives the main window through MainWindowFixture and checks its layout,
 * captions, shortcuts, status-bar fields, settings file and message boxes. Each test gets a fresh
 * fixture from init and loses it in cleanup, opens the window with f->open() and then acts through
 * keys, mouse events or triggered actions. Data-driven tests pair a _data method that fills QTest
 * rows with a body that QFETCHes them. Message boxes are scripted: answers and save paths are
 * queued on f->dialogs before the action that asks, and every text asked is recorded for
 * comparison. Several tests call f->open() a second time to check what a new start reads back from
 * the settings file.
 */
#include "EventWatcher.h"
#include "MainWindowFixture.h"
#include "core/app/CommandLine.h"
#include "core/app/Installation.h"
#include "core/i18n/UiTexts.h"
#include "ui/analysis/AnalysisController.h"
#include "ui/reference/ReferencePanel.h"
#include "ui/widgets/RegionSplitter.h"

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Sends a single press-and-release to the given widget. The tests aim it at the editor, so a menu
// shortcut only passes if the window handles it before the editor's own keys.
void pressKey(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(w, key, mods);
}

} // namespace

// Each private slot is one test function that QTest runs in declaration order. A slot ending in
// _data supplies the rows for the slot of the same name without that suffix.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, so no window, file or settings state carries over from the
    // previous test.
    void init() { f = std::make_unique<MainWindowFixture>(); }
    // Destroys the fixture, and with it the window, before the next test starts.
    void cleanup() { f.reset(); }

    // The regions tile the window in their order at every size: the side regions keep
    // the design's sizes and the editor takes what the window gains or loses.
    void regionsTileTheWindowAtEverySize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("as it opens") << QSize(708, 592);
        QTest::newRow("smallest") << QSize(500, 350);
        QTest::newRow("large") << QSize(1400, 1000);
    }
    void regionsTileTheWindowAtEverySize()
    {
        QFETCH(QSize, size);
        // open() returns the window it built, which the fixture keeps as f->window.
        MainWindow &w = f->open();
        QCOMPARE(w.windowTitle(), QStringLiteral("Stylograf"));
        w.resize(size);
        // QTRY_COMPARE polls until the window system has applied the resize, because the size may
        // not change synchronously.
        QTRY_COMPARE(w.size(), size.expandedTo(w.minimumSize()));
        // Lets the resize reach the child layouts before any geometry is read.
        QTest::qWait(100);
        QCOMPARE(w.minimumSize(), QSize(500, 350));
        // Maps each widget's origin into window coordinates, so nested widgets can be compared in
        // one frame.
        const auto box = [&](const char *name) {
            QWidget *widget = f->find(name);
            return QRect(widget->mapTo(&w, QPoint(0, 0)), widget->size());
        };
        const QRect bar = box("mainToolBar"), analysis = box("analysisTabs"), splitter = box("analysisSplitter"),
                    editor = box("editorPane"), reference = box("referencePanel"), preview = box("previewTabs"),
                    previewSplitter = box("previewSplitter"), status = box("statusBar");
        // Left to right: analysis, splitter, editor, reference, from one edge to the other.
        QCOMPARE(analysis.left(), 0);
        // QRect::right() is left + width - 1. A next left of right + 1 therefore means no gap and
        // no overlap between neighbours.
        QCOMPARE(splitter.left(), analysis.right() + 1);
        QCOMPARE(editor.left(), splitter.right() + 1);
        QCOMPARE(reference.left(), editor.right() + 1);
        // The last region must end on the window's last pixel column, so the row fills the full
        // width.
        QCOMPARE(reference.right(), w.width() - 1);
        // Top to bottom: tool bar, the middle row, the preview's splitter, preview, status bar.
        QCOMPARE(editor.top(), bar.bottom() + 1);
        // Same edge-to-edge chain as the row above, taken vertically from the editor down to the
        // status bar's last pixel.
        QCOMPARE(previewSplitter.top(), editor.bottom() + 1);
        QCOMPARE(preview.top(), previewSplitter.bottom() + 1);
        QCOMPARE(status.top(), preview.bottom() + 1);
        QCOMPARE(status.bottom(), w.height() - 1);
        // The design's sizes, at every size of the window.
        QCOMPARE(bar.height(), 43);
        QCOMPARE(analysis.width(), 171);
        QCOMPARE(splitter.width(), 5);
        QCOMPARE(reference.width(), 200);
        QCOMPARE(preview.height(), 150);
        QCOMPARE(previewSplitter.height(), 4);
        QCOMPARE(status.height(), 19);
        // Even at the 500x350 minimum the editor keeps a non-empty area after the fixed regions.
        QVERIFY(editor.width() > 0 && editor.height() > 0);
        auto *tabs = f->find<QTabWidget>("previewTabs");
        // The preview's tab strip has a fixed height, checked on its own from the panel's 150.
        QCOMPARE(tabs->tabBar()->height(), 24);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Vorschau"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Parserinformationen"));
        // The preview tab, not the parser information, is the one shown first.
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(f->find<QTabWidget>("analysisTabs")->tabText(0), QStringLiteral("Selektoren"));
    }

    // Shrinking below 500x350 has no effect, and the check runs right after resize without
    // waiting.
    void windowCannotShrinkBelowItsMinimum()
    {
        MainWindow &w = f->open();
        w.resize(500, 350);
        // Processes pending events once so the first resize has settled before it is compared.
        QTest::qWait(0);
        QCOMPARE(w.size(), QSize(500, 350));
        w.resize(400, 300);
        QCOMPARE(w.size(), QSize(500, 350));
    }

    // A textId of 0 marks a caption that stays the same across languages. Every other id names the
    // UiText the English caption must match. The buttons are 57 wide and step by 56, so neighbours
    // share one pixel column. The assistant starts at 296, 15 pixels after the print button ends
    // at 281.
    void toolBarButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("textId");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("new") << "newButton"
                             << "Neu" << 2 << QRect(0, 0, 57, 41) << true;
        QTest::newRow("open") << "openButton" << QString::fromUtf8("Öffnen") << 3 << QRect(56, 0, 57, 41) << true;
        QTest::newRow("save") << "saveButton"
                              << "Speichern" << 4 << QRect(112, 0, 57, 41) << false;
        QTest::newRow("close") << "closeButton" << QString::fromUtf8("Schließen") << 6 << QRect(168, 0, 57, 41)
                               << false;
        QTest::newRow("print") << "printButton"
                               << "Drucken" << 8 << QRect(224, 0, 57, 41) << true;
        QTest::newRow("assistant") << "assistantButton"
                                   << "Style-Assistent" << 0 << QRect(296, 0, 78, 41) << true;
    }
    void toolBarButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, textId);
        QFETCH(QRect, geometry);
        QFETCH(bool, enabled);
        f->open();
        // find takes a C string, so the row's QString is converted with qPrintable.
        auto *button = f->find<QToolButton>(qPrintable(name));
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->geometry(), geometry);
        QCOMPARE(button->isEnabled(), enabled);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(!button->toolTip().isEmpty());
        // The caption follows the language (the assistant's name stays as it is).
        f->action("actionEnglish")->trigger();
        QCOMPARE(button->text(), textId ? f->window->texts().text(UiText(textId)) : caption);
        // For a translated button the English caption has to differ from the German one, or the
        // check above would pass without any switch.
        QVERIFY(!textId || button->text() != caption);
    }

    // Every entry has its caption, in German and after the language switch in English,
    // and the shortcut of its command.
    void menuEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("textId");
        QTest::addColumn<QKeySequence>("shortcut");
        // A local table keeps each entry on one line. Captions are UTF-8 source text and are read
        // with fromUtf8; names are plain ASCII. An empty {} key stands for no shortcut, which has
        // to match the action's empty QKeySequence.
        const struct
        {
            const char *name, *caption;
            int id;
            QKeySequence key;
        } rows[] = {
            {"actionNew", "Neu", 2, QKeySequence(Qt::CTRL | Qt::Key_N)},
            {"actionOpen", "Öffnen", 3, QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"actionSave", "Speichern", 4, QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"actionSaveAs", "Speichern unter", 5, {}},
            {"actionClose", "Schliessen", 6, QKeySequence(Qt::CTRL | Qt::Key_F4)},
            {"actionSettings", "Einstellungen", 7, {}},
            {"actionPrint", "Drucken", 8, QKeySequence(Qt::CTRL | Qt::Key_P)},
            {"actionExit", "Beenden", 9, QKeySequence(Qt::ALT | Qt::Key_F4)},
            {"actionUndo", "Rückgängig", 11, QKeySequence(Qt::CTRL | Qt::Key_Z)},
            {"actionRedo", "Widerrufen", 12, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
            {"actionCut", "Ausschneiden", 13, QKeySequence(Qt::CTRL | Qt::Key_X)},
            {"actionCopy", "Kopieren", 14, QKeySequence(Qt::CTRL | Qt::Key_C)},
            {"actionPaste", "Einfügen", 15, QKeySequence(Qt::CTRL | Qt::Key_V)},
            {"actionDelete", "Löschen", 16, {}},
            {"actionSelectAll", "Alles markieren", 17, QKeySequence(Qt::CTRL | Qt::Key_A)},
            {"actionShowAnalysis", "CSS-Parser", 24, QKeySequence(Qt::Key_F4)},
            {"actionShowReference", "Objekte", 25, QKeySequence(Qt::Key_F5)},
            {"actionShowPreview", "Vorschau", 26, QKeySequence(Qt::Key_F9)},
            {"actionFind", "Suchen", 40, {}},
            {"actionFindNext", "nächsten suchen", 41, {}},
            {"actionFindPrevious", "voherigen suchen", 42, {}},
            {"actionReplace", "Ersetzen", 43, {}},
            {"actionGerman", "Deutsch", 21, {}},
            {"actionEnglish", "Englisch", 22, {}},
            {"actionHelp", "Hilfe", 30, {}},
            {"actionHomePage", "Homepage", 31, {}},
            {"actionAbout", "Info", 33, {}},
            {"menuFileAction", "Datei", 1, {}},
            {"menuEditAction", "Bearbeiten", 10, {}},
            {"menuViewAction", "Ansicht", 23, {}},
            {"menuSearchAction", "Suchen", 40, {}},
            {"menuLanguageAction", "Sprache", 20, {}},
            {"menuHelpAction", "Hilfe", 30, {}},
            {"menuLinksAction", "Links zum Thema", 32, {}},
        };
        // Each table entry becomes one QTest row named after the action.
        for (const auto &r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.name) << QString::fromUtf8(r.caption) << r.id << r.key;
    }
    void menuEntries()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, textId);
        QFETCH(QKeySequence, shortcut);
        f->open();
        // Actions are looked up by objectName among all of the window's children, including the
        // menu-title actions named menu…Action.
        QAction *action = f->window->findChild<QAction *>(name);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), shortcut);
        // Every listed entry is enabled at start, including Save and Close, whose toolbar buttons
        // start disabled.
        QVERIFY(action->isEnabled());
        // The icon rule: checkable view toggles have none, and menu-title actions have none except
        // menuLinksAction. Every other entry has one. So actionShowAnalysis expects a null icon,
        // menuFileAction a null icon, and menuLinksAction and actionNew a real one.
        const bool viewEntry = action->isCheckable();
        QCOMPARE(action->icon().isNull(),
                 viewEntry || (name.startsWith(QLatin1String("menu")) && name != "menuLinksAction"));
        // The caption follows the language switch, there and back.
        for (const char *language : {"actionEnglish", "actionGerman"}) {
            f->action(language)->trigger();
            QCOMPARE(action->text(), f->window->texts().text(UiText(textId)));
        }
    }

    // Checks the menu bar's titles and their order, and the links menu.
    void menuBarOrderAndLinks()
    {
        f->open();
        QStringList titles;
        for (QAction *a : f->window->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{"Datei", "Bearbeiten", "Ansicht", "Suchen", "Sprache", "Hilfe"}));
        auto *links = f->find<QMenu>("menuLinks");
        // The links menu holds nine entries, and each carries an icon.
        QCOMPARE(links->actions().size(), 9);
        for (QAction *link : links->actions())
            QVERIFY(!link->icon().isNull());
    }

    // Field 0 is 50 wide, field 1 is 50 and field 2 is 200. Before any caret event field 0 reads
    // 0:0, and an untitled document shows unbenannt in field 2.
    void statusBarFields()
    {
        f->open();
        QCOMPARE(f->find("statusField0")->width(), 50);
        QCOMPARE(f->find("statusField1")->width(), 50);
        QCOMPARE(f->find("statusField2")->width(), 200);
        QCOMPARE(f->field(0), QStringLiteral("0:0"));
        QCOMPARE(f->field(2), QStringLiteral("unbenannt"));
    }

    // The list is planted with a stale line before the window opens, so the test passes only if
    // the start rewrites the file rather than keeping it.
    void fontListIsWrittenAtEveryStart()
    {
        f->put(QStringLiteral("inf/font-family.inf"), "stale\r\n");
        MainWindow &w = f->open();
        QCOMPARE(w.paths().infDir, f->paths.appDir + QStringLiteral("inf/"));
        const QByteArray list = f->contents(QStringLiteral("inf/font-family.inf"));
        // Default must appear as a whole CRLF-terminated line, either first or after another line.
        QVERIFY(list.contains("\r\nDefault\r\n") || list.startsWith("Default\r\n"));
        QVERIFY(!list.contains("stale"));
    }

    // A missing data file is reported once. Closing its box gives the window its
    // activation back, which applies the definition again: that must not bring the
    // box back, or only a kill ends the program and the text is lost.
    void missingDataIsReportedOnce_data()
    {
        // removed names paths under the program's folder. reports holds the expected box texts in
        // the order they appear; %1 is filled with appDir in the test body.
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("reports"); // %1 is the program's folder
        const QString fontList
            = QStringLiteral("Datei %1inf/font-family.inf kann nicht erstellt werden: Der Ordner existiert nicht.");
        const QString elements = QStringLiteral("Datei %1inf/selektoren.inf kann nicht geöffnet werden.");
        const QString list = QStringLiteral("Datei %1styledefs/styles.dat kann nicht geöffnet werden.");
        const QString start = QStringLiteral("Datei %1styledefs/CSS Level 2.def kann nicht geöffnet werden.");
        // Removing a folder can raise two reports: without inf, the font list cannot be created
        // and the selector list cannot be opened.
        QTest::newRow("no inf folder") << QStringList{"inf"} << QStringList{fontList, elements};
        QTest::newRow("no styledefs folder") << QStringList{"styledefs"} << QStringList{list, start};
        QTest::newRow("no start definition") << QStringList{"styledefs/CSS Level 2.def"} << QStringList{start};
        QTest::newRow("no definition list") << QStringList{"styledefs/styles.dat"} << QStringList{list};
        QTest::newRow("no data at all") << QStringList{"inf", "styledefs"}
                                        << QStringList{fontList, elements, list, start};
    }
    void missingDataIsReportedOnce()
    {
        QFETCH(QStringList, removed);
        QFETCH(QStringList, reports);
        // A name may be a folder or a file, so both kinds of removal are tried for each one.
        for (const QString &name : removed) {
            QDir(f->path(name)).removeRecursively();
            QFile::remove(f->path(name));
        }
        int activations = 0;
        // After each box closes, this posts a WindowActivate, as the system does when focus
        // returns to the window. If activation reported again, each report would trigger the next.
        f->dialogs.afterMessage = [&] {
            if (++activations < 20) // bounded, so that a loop fails the test instead of hanging it
                QCoreApplication::postEvent(f->window.get(), new QEvent(QEvent::WindowActivate));
        };
        f->open();
        // Three more activations on top of those the boxes cause. The report list must still be
        // unchanged afterwards.
        for (int i = 0; i < 3; ++i)
            f->reactivate();
        // Gives the posted activations time to be processed before the recorded texts are
        // compared.
        QTest::qWait(200);
        QStringList expected;
        for (const QString &report : reports)
            expected << report.arg(f->paths.appDir);
        // A whole-list comparison, so a repeated box or a different order fails as well as a
        // missing one.
        QCOMPARE(f->dialogs.askedTexts(), expected);
        // Every report must be a failure box, not a question.
        for (const ScriptedDialogs::Asked &a : f->dialogs.asked)
            QCOMPARE(a.kind, BoxKind::Failure);
        // The user goes on working and saves.
        f->dialogs.afterMessage = {};
        QCOMPARE(f->field(0), QStringLiteral("0:0"));
        QCOMPARE(f->field(2), QStringLiteral("unbenannt"));
        QVERIFY(f->window->acceptDrops());
        f->type(QStringLiteral("p {}"));
        f->dialogs.saveAnswers << f->path(QStringLiteral("kept.css"));
        f->action("actionSave")->trigger();
        // The saved file gets CRLF line ends: the typed "p {}" is written as "p {}\r\n".
        QCOMPARE(f->contents(QStringLiteral("kept.css")), QByteArray("p {}\r\n"));
    }

    // Hilfe > "Referenzdaten aktualisieren…" offers the shipped data again: a new
    // element arrives in the panel beside the user's own; when there is nothing new it
    // says so; a portable program has nothing to take.
    void referenceDataOnRequest()
    {
        f->open();
        // Under the fixture's plain paths, with no installed layout, the update command starts
        // disabled.
        QVERIFY(!f->action("actionUpdateReferenceData")->isEnabled());

        // The fixture's data laid out as installed: shipped beside bin/, the user's copy.
        const QString root = f->path(QStringLiteral("installed/"));
        // The shipped data goes in share/stylograf beside bin, copied from the fixture's own
        // folders.
        const QString shared = root + QStringLiteral("share/stylograf/");
        for (const QString &folder :
             {QStringLiteral("inf"), QStringLiteral("styledefs"), QStringLiteral("standards")}) {
            QDir().mkpath(shared + folder);
            const QDir from(f->path(folder));
            // QFile::copy refuses an existing target, so any clash fails the test here instead of
            // going unnoticed.
            for (const QString &name : from.entryList(QDir::Files))
                QVERIFY(QFile::copy(from.filePath(name), shared + folder + QLatin1Char('/') + name));
        }
        QDir().mkpath(root + QStringLiteral("bin"));
        // Paths are derived from the bin folder, with separate user data and config roots under
        // home.
        AppPaths installed = Installation::paths(root + QStringLiteral("bin/"), root + QStringLiteral("home/share"),
                                                 root + QStringLiteral("home/config"));
        Installation::prepareUserData(installed, f->dialogs, QStringLiteral("1.0.0.1"));
        // Definitions are read from the user's data folder rather than from the program folder.
        installed.styleDefDir = installed.dataFolder() + QStringLiteral("styledefs/");
        f->paths = installed;
        // Opening again builds a new window that reads the installed paths, which enables the
        // command.
        f->open();
        QVERIFY(f->action("actionUpdateReferenceData")->isEnabled());
        // Boxes asked so far are skipped with mid(asked), so only what the command itself asks is
        // compared.
        const qsizetype asked = f->dialogs.asked.size();
        f->action("actionUpdateReferenceData")->trigger();
        // With the user's data identical to the shipped data, the command only reports that it is
        // current. It asks no question.
        QCOMPARE(f->dialogs.askedTexts().mid(asked), QStringList{UiTexts::stored(UiText::ReferenceDataCurrent)});

        // The user's copy gains its own element my-widget, and the shipped copy a new element
        // zz-new. After the update, both have to appear in the panel.
        writeFile(installed.dataFolder() + QStringLiteral("inf/selektoren.inf"),
                  readFile(shared + QStringLiteral("inf/selektoren.inf")) + "my-widget\r\n");
        writeFile(shared + QStringLiteral("inf/selektoren.inf"),
                  readFile(shared + QStringLiteral("inf/selektoren.inf")) + "zz-new\r\n");
        // The queued Yes accepts the offer to take the new data.
        f->dialogs.answers << Answer::Yes;
        f->action("actionUpdateReferenceData")->trigger();
        QTreeWidget *elements = f->window->findChild<ReferencePanel *>()->elementTree();
        // Polled, because the panel may refill after the command returns.
        QTRY_VERIFY(!elements->findItems(QStringLiteral("zz-new"), Qt::MatchExactly).isEmpty());
        QVERIFY(!elements->findItems(QStringLiteral("my-widget"), Qt::MatchExactly).isEmpty());
    }

    // Menu shortcuts win over the editor's keys.
    void shortcutsReachTheMenu()
    {
        f->open();
        f->type(QStringLiteral("p {}"));
        f->dialogs.answers << Answer::No;
        // Ctrl+N goes to the editor with unsaved text, but the menu's New must run. It asks the
        // save question, and the queued No discards the text, leaving zero lines.
        pressKey(f->editor(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(f->dialogs.askedTexts(), QStringList{UiTexts::stored(UiText::SaveChangesQuestion)});
        QCOMPARE(f->editor()->allLines(), QStringList());

        f->type(QStringLiteral("ab"));
        f->dialogs.saveAnswers << f->path(QStringLiteral("x.css"));
        // Ctrl+S saves to the queued path. The Save button then turns off because nothing is left
        // unsaved.
        pressKey(f->editor(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!f->enabled("saveButton"));
        pressKey(f->editor(), Qt::Key_Z, Qt::ControlModifier);
        // Undo leaves one empty line, not the empty list that New leaves. Because the text now
        // differs from the saved file, Save turns on again.
        QCOMPARE(f->editor()->allLines(), QStringList{QString()});
        QVERIFY(f->enabled("saveButton"));
        // Ctrl+Shift+Z is the Redo shortcut and brings "ab" back.
        pressKey(f->editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f->editor()->allLines(), QStringList{"ab"});
        pressKey(f->editor(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f->editor()->selectedText(), QStringLiteral("ab"));
    }

    // Field 0 shows the caret after every key in the editor, counting columns right of
    // the line end too.
    void caretPositionAfterKeys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<QString>("field0");
        using K = QKeyCombination;
        QTest::newRow("three letters") << "abc" << QList<K>{} << "1:4";
        QTest::newRow("Enter") << "abc" << QList<K>{K(Qt::Key_Return)} << "2:1";
        QTest::newRow("right of the line end") << "ab" << QList<K>{K(Qt::Key_Right), K(Qt::Key_Right)} << "1:5";
        QTest::newRow("Down on the last line") << "ab" << QList<K>{K(Qt::Key_Down)} << "1:3";
        QTest::newRow("Up on line 1") << "ab" << QList<K>{K(Qt::Key_Up)} << "1:3";
        QTest::newRow("Home") << "ab" << QList<K>{K(Qt::Key_Home)} << "1:1";
        QTest::newRow("Tab") << "" << QList<K>{K(Qt::Key_Tab)} << "1:9";
        QTest::newRow("Ctrl+Home after two lines")
            << "a" << QList<K>{K(Qt::Key_Return), K(Qt::Key_B), K(Qt::ControlModifier, Qt::Key_Home)} << "1:1";
    }
    void caretPositionAfterKeys()
    {
        QFETCH(QString, typed);
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(QString, field0);
        f->open();
        // Before the editor reports any caret move, the field still shows 0:0.
        QCOMPARE(f->field(0), QStringLiteral("0:0"));
        f->type(typed);
        for (QKeyCombination k : keys)
            pressKey(f->editor(), k.key(), k.keyboardModifiers());
        QCOMPARE(f->field(0), field0);
    }

    // The caret field follows every move: keys, clicks, undo and redo, commands.
    void caretPositionFollowsEveryMove()
    {
        f->open();
        f->type(QStringLiteral("abc"));
        pressKey(f->editor(), Qt::Key_Return);
        QCOMPARE(f->field(0), QStringLiteral("2:1"));
        // A programmatic move, not a key. The field only catches up once the editor signals, hence
        // the QTRY.
        f->editor()->setCaretPosition(1, 2); // a move made by a command
        QTRY_COMPARE(f->field(0), QStringLiteral("1:2"));
        // Which column the click lands on depends on the font, so the field is compared with the
        // editor's own caret column instead of a fixed number.
        QTest::mouseClick(f->editor()->viewport(), Qt::LeftButton, {}, QPoint(120, 3));
        QVERIFY(f->field(0).startsWith(QLatin1String("1:")));
        QCOMPARE(f->field(0), QStringLiteral("1:%1").arg(f->editor()->caretColumn()));
        f->action("actionUndo")->trigger();
        QCOMPARE(f->editor()->caretLine(), 1);
        QTRY_COMPARE(f->field(0), QStringLiteral("1:%1").arg(f->editor()->caretColumn()));
        f->action("actionRedo")->trigger();
        QTRY_COMPARE(f->field(0), QStringLiteral("2:1"));
        f->type(QStringLiteral("xyz"));
        // "xyz" typed at 2:1 leaves the caret at 2:4. Undoing it must bring the field back along
        // the same line to 2:1.
        QCOMPARE(f->field(0), QStringLiteral("2:4"));
        f->action("actionUndo")->trigger(); // back along the same line
        QTRY_COMPARE(f->field(0), QStringLiteral("2:1"));
    }

    void caretFieldHoldsLongPositions()
    {
        f->open();
        // 176011 copies of a 17-character line.
        f->editor()->setLines(QStringList(176011, QStringLiteral("p { color: red; }")));
        // Column 22 lies beyond the 17-character line, which the field counts as well.
        f->editor()->setCaretPosition(176011, 22);
        auto *field = f->find<QLabel>("statusField0");
        QTRY_COMPARE(field->text(), QStringLiteral("176011:22"));
        // The nine characters of "176011:22" have to fit inside the 50-pixel field without
        // clipping.
        QVERIFY(field->fontMetrics().horizontalAdvance(field->text()) <= field->contentsRect().width());
    }

    // The fields keep their size as the caret moves and the text changes: a key does not
    // lay out the status bar, nor with it the window.
    void typingLaysOutNothing()
    {
        f->open();
        // Waiting for exposure lets the start-up layouts finish before the watcher begins
        // counting.
        QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
        QWidget *bar = f->find("statusBar");
        // Counts LayoutRequest events that reach the status bar from this point on.
        const EventWatcher layouts(bar, QEvent::LayoutRequest);
        f->type(QStringLiteral("p { color: red; }"));
        pressKey(f->editor(), Qt::Key_Return);
        QTest::qWait(50);
        QCOMPARE(f->field(0), QStringLiteral("2:1"));
        // Field 1 shows geändert once the text is modified, yet the test requires that it causes
        // no layout.
        QCOMPARE(f->field(1), QStringLiteral("geändert"));
        QCOMPARE(layouts.count(), 0);
    }

    void ctrlNStartsANewDocument()
    {
        f->open();
        f->type(QStringLiteral("p"));
        pressKey(f->editor(), Qt::Key_Return);
        f->dialogs.answers << Answer::No;
        pressKey(f->editor(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(f->dialogs.askedTexts(), QStringList{UiTexts::stored(UiText::SaveChangesQuestion)});
        QCOMPARE(f->editor()->allLines(), QStringList());
        // After New the field reads 1:1, although the editor holds no lines at all.
        QTRY_COMPARE(f->field(0), QStringLiteral("1:1")); // New puts the caret at the start
    }

    void onlyTheFirstCommandLineFileOpens()
    {
        f->put(QStringLiteral("first.css"), "a {}\n");
        f->put(QStringLiteral("second.css"), "b {}\n");
        const CommandLine line
            = CommandLine::parse({f->path(QStringLiteral("first.css")), f->path(QStringLiteral("second.css"))});
        f->open(line.file);
        QCOMPARE(f->editor()->allLines(), QStringList{"a {}"});
        QCOMPARE(f->field(2), f->path(QStringLiteral("first.css")));
    }

    void viewTogglesHideShowAndAreRemembered()
    {
        f->open();
        // F4, F5 and F9 pair index by index with the analysis tabs, the reference panel and the
        // preview tabs.
        QWidget *regions[] = {f->find("analysisTabs"), f->find("referencePanel"), f->find("previewTabs")};
        const Qt::Key keys[] = {Qt::Key_F4, Qt::Key_F5, Qt::Key_F9};
        for (int i = 0; i < 3; ++i) {
            pressKey(f->editor(), keys[i]);
            QVERIFY(!regions[i]->isVisible());
        }
        // The preview's splitter goes with the preview.
        QVERIFY(!f->find("previewSplitter")->isVisible());
        QVERIFY(f->find("analysisSplitter")->isVisible()); // stays when the analysis panel goes
        // Each toggle is written at once under [Fenster], with CRLF line ends: parser, objects and
        // preview as 0 or 1.
        QCOMPARE(f->contents(QStringLiteral("einstellungen.ini")),
                 QByteArray("[Fenster]\r\nparser=0\r\nobjects=0\r\npreview=0\r\n"));
        pressKey(f->editor(), Qt::Key_F5);
        QVERIFY(f->find("referencePanel")->isVisible());
        QVERIFY(f->action("actionShowReference")->isChecked());

        // A new start brings the last state back.
        f->open();
        QVERIFY(!f->find("analysisTabs")->isVisible());
        QVERIFY(f->find("referencePanel")->isVisible());
        QVERIFY(!f->find("previewTabs")->isVisible());
        QVERIFY(!f->find("previewSplitter")->isVisible());
        QVERIFY(!f->action("actionShowAnalysis")->isChecked());
        QVERIFY(!f->action("actionShowPreview")->isChecked());
    }

    void allRegionsHiddenLeaveTheEditor()
    {
        MainWindow &w = f->open();
        for (Qt::Key k : {Qt::Key_F4, Qt::Key_F5, Qt::Key_F9})
            pressKey(f->editor(), k);
        QTest::qWait(0);
        QWidget *editorPane = f->find("editorPane");
        // Measured in the central widget's coordinates, which include the tool bar.
        const QRect area(editorPane->mapTo(w.centralWidget(), QPoint(0, 0)), editorPane->size());
        // With everything hidden, the editor starts just right of the 5-pixel analysis splitter,
        // which stays visible. It ends 5 pixels short of the right edge and runs from under the
        // tool bar to the bottom.
        QCOMPARE(area.left(), f->find("analysisSplitter")->width());
        QCOMPARE(area.width(), w.centralWidget()->width() - 5);
        QCOMPARE(area.top(), f->find("mainToolBar")->height());
        QCOMPARE(area.bottom() + 1, w.centralWidget()->height());
    }

    void previewHiddenInTheSettingsFile()
    {
        // Only the preview key is present. The missing parser and objects keys leave those regions
        // shown.
        f->put(QStringLiteral("einstellungen.ini"), "[Fenster]\r\npreview=0\r\n");
        f->open();
        QVERIFY(!f->find("previewTabs")->isVisible());
        QVERIFY(!f->find("previewSplitter")->isVisible());
        QVERIFY(!f->action("actionShowPreview")->isChecked());
        QVERIFY(f->action("actionShowAnalysis")->isChecked());
    }

    // The preview's switch for the animations is kept in the settings file.
    void previewAnimationsAreRemembered()
    {
        // The animation switch lives under [Vorschau] as Animationen, separate from [Fenster].
        f->put(QStringLiteral("einstellungen.ini"), "[Vorschau]\r\nAnimationen=0\r\n");
        f->open();
        QAction *play = f->action("actionPlayAnimations");
        QVERIFY(!play->isChecked());
        play->trigger();
        QVERIFY(play->isChecked());
        QCOMPARE(f->contents(QStringLiteral("einstellungen.ini")), QByteArray("[Vorschau]\r\nAnimationen=1\r\n"));
        // Turns the switch off again before reopening, so the new window has to read 0 back from
        // the file.
        play->trigger();
        f->open();
        QVERIFY(!f->action("actionPlayAnimations")->isChecked());
    }

    void toggleWithAnUnwritableSettingsFile()
    {
        // A folder at the settings file's path makes every write to it fail.
        QDir(f->path(QString())).mkpath(QStringLiteral("einstellungen.ini")); // a folder in its place
        f->open();
        // The toggle still hides the panel and unchecks its entry. Then the write fails and is
        // reported in a single box naming the settings file.
        pressKey(f->editor(), Qt::Key_F4);
        QVERIFY(!f->find("analysisTabs")->isVisible());
        QVERIFY(!f->action("actionShowAnalysis")->isChecked());
        QCOMPARE(f->dialogs.askedTexts(),
                 QStringList{QStringLiteral("In %1 kann nicht geschrieben werden.").arg(f->paths.settingsFile())});
    }

    void panelsAreRestoredAtEveryActivation()
    {
        f->open();
        // The panel is hidden directly, and the file is rewritten behind the window's back.
        f->find("analysisTabs")->hide();
        f->put(QStringLiteral("einstellungen.ini"), "[Fenster]\r\nobjects=0\r\n");
        // An activation applies the settings file again. The missing parser key brings the
        // analysis back, and objects=0 hides the reference panel.
        f->reactivate();
        QVERIFY(f->find("analysisTabs")->isVisible());
        QVERIFY(!f->find("referencePanel")->isVisible());
    }

    void commandLineFileOpensAtTheFirstActivationOnly()
    {
        f->put(QStringLiteral("rel.css"), "h1 { color: red; }\n");
        const QString cwd = QDir::currentPath();
        // A relative command-line path resolves against the current folder. That folder is changed
        // only around open and restored at once, so later tests are unaffected.
        QDir::setCurrent(f->path(QString()));
        f->open(QStringLiteral("rel.css"));
        QDir::setCurrent(cwd);
        // The name stays relative, as it was given, and is shown that way in field 2.
        QCOMPARE(f->document().fileName(), QStringLiteral("rel.css"));
        QCOMPARE(f->field(2), QStringLiteral("rel.css"));
        QCOMPARE(f->editor()->allLines(), QStringList{"h1 { color: red; }"});
        QVERIFY(f->enabled("closeButton")); // a file to close, as after Open
        QVERIFY(!f->editor()->isDocumentModified());

        f->type(QStringLiteral("x"));
        f->reactivate();
        QCOMPARE(f->editor()->allLines(), QStringList{"xh1 { color: red; }"});
    }

    void unreadableCommandLineFile()
    {
        const QString missing = f->path(QStringLiteral("missing.css"));
        // A missing command-line file raises a single failure box and leaves an untitled, empty
        // document with no name and zero lines.
        f->open(missing);
        QCOMPARE(f->dialogs.askedTexts(),
                 QStringList{QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(missing)});
        QCOMPARE(f->dialogs.asked[0].kind, BoxKind::Failure);
        QCOMPARE(f->field(2), QStringLiteral("unbenannt"));
        QVERIFY(f->document().fileName().isEmpty());
        QCOMPARE(f->editor()->lineCount(), 0);
    }

    // The elements and the values share the panel with the properties between them:
    // each list under a third of the panel, the two alike, all three growing with the
    // window; in a low window the lists give way and the properties stay.
    void referencePanelSharesItsHeight()
    {
        MainWindow &w = f->open();
        auto *panel = f->find<ReferencePanel>("referencePanel");
        QWidget *elements = f->find("elementSection");
        QWidget *properties = f->find("propertySection");
        QWidget *values = f->find("valueSection");
        int lastList = 0;
        // At 700 and then 1000 high, the two lists stay equal, between a fifth and a third of the
        // panel, and grow with it. The property section stays visible, and the values list ends
        // inside the panel.
        for (const int height : {700, 1000}) {
            w.resize(900, height);
            QTRY_COMPARE(w.height(), height);
            QTest::qWait(0);
            QCOMPARE(elements->height(), values->height());
            QVERIFY(elements->height() > panel->height() / 5 && elements->height() < panel->height() / 3);
            QVERIFY(properties->height() > 0);
            QVERIFY(values->geometry().bottom() < panel->height());
            QVERIFY(elements->height() > lastList);
            lastList = elements->height();
        }
        // At the minimum height the lists give way: they stay under a third while the properties
        // keep some height.
        w.resize(900, 350);
        QTRY_COMPARE(w.height(), 350);
        QTest::qWait(0);
        QVERIFY(elements->height() < panel->height() / 3);
        QVERIFY(properties->height() > 0);
        QVERIFY(values->geometry().bottom() < panel->height());
    }

    void snappedSizes_data()
    {
        // snappedSize clamps a proposed width. Anything below 30, negative values included, closes
        // to 0. Exactly 30 stays, and anything beyond the room shrinks to the maximum, so 800 with
        // 500 of room gives 500.
        QTest::addColumn<int>("proposed");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("size");
        QTest::newRow("ordinary") << 120 << 500 << 120;
        QTest::newRow("just at 30") << 30 << 500 << 30;
        QTest::newRow("below 30 snaps closed") << 29 << 500 << 0;
        QTest::newRow("negative") << -40 << 500 << 0;
        QTest::newRow("beyond the room") << 800 << 500 << 500;
    }
    void snappedSizes()
    {
        QFETCH(int, proposed);
        QFETCH(int, maximum);
        QFETCH(int, size);
        QCOMPARE(RegionSplitter::snappedSize(proposed, maximum), size);
    }

    void draggingTheSideSplitter()
    {
        MainWindow &w = f->open();
        w.resize(900, 600);
        QTest::qWait(0);
        QWidget *splitter = f->find("analysisSplitter");
        QWidget *panel = f->find("analysisTabs");
        // The press at x 2 and the move to x 52 are a drag of 50 pixels.
        QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(2, 50));
        QTest::mouseMove(splitter, QPoint(52, 50));
        QCOMPARE(panel->width(), 171); // only the line moves while dragging
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(52, 50));
        QTest::qWait(0);
        // The release applies the 50-pixel drag: 171 + 50 = 221.
        QCOMPARE(panel->width(), 221);
        QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(2, 50));
        // A drag of -200 proposes 221 - 200 = 21. That is below 30, so it snaps the panel closed
        // to 0.
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(2 - 200, 50));
        QTest::qWait(0);
        QCOMPARE(panel->width(), 0);
    }

    // Bearbeiten > Formatieren lays out the sheet (or the selection) in one undo step,
    // marks it modified and leaves the analysis as it was; a laid-out sheet stays as it is.
    void formattingTheSheet()
    {
        f->open();
        QAction *format = f->action("actionFormatSheet");
        QCOMPARE(format->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
        QVERIFY(f->find<QMenu>("menuEdit")->actions().contains(format));
        // A minified sheet with a nested @media block, two .k rules and a trailing comment.
        const QString minified = QStringLiteral("@media x{a,b{color:red}}.k{x:1}.k{y:2}/* end */");
        f->openFile(QStringLiteral("min.css"), minified.toUtf8());
        // An analysis snapshot taken before formatting. Formatting must not change the selectors
        // it finds.
        const SheetAnalysis before = f->window->analysis().analysis();
        // The caret goes just after the "r" of "red", so its position after the layout can be
        // checked.
        f->editor()->setCursorPosition(0, minified.indexOf(QLatin1String("red")) + 1);

        format->trigger();
        // The analysis reads "}.k" after the nested block as a selector: it stays whole.
        const QString laidOut = QStringLiteral(
            "@media x {\n        a,b {\n                color: red\n        }\n}.k {\n        x: 1\n}\n"
            ".k {\n        y: 2\n} /* end */");
        QCOMPARE(f->editor()->text(), laidOut);
        QVERIFY(f->editor()->isDocumentModified());
        int line = -1, index = -1;
        f->editor()->getCursorPosition(&line, &index);
        QCOMPARE(std::pair(line, index), std::pair(2, 24)); // still after the "r" of "red"
        const SheetAnalysis after = f->window->analysis().analysis();
        QCOMPARE(after.elementSelectors, before.elementSelectors);
        QCOMPARE(after.classSelectors, before.classSelectors);
        QCOMPARE(after.repeatedSelectors, before.repeatedSelectors);
        QCOMPARE(after.commentCount, 1);

        // The laid-out sheet triggers no new undo step. A single undo therefore restores the
        // minified text unmodified, with nothing left to undo and one redo, so the layout was
        // exactly one step.
        format->trigger(); // nothing to do: no undo step
        f->editor()->undo();
        QCOMPARE(f->editor()->text(), minified);
        QVERIFY(!f->editor()->isDocumentModified());
        QVERIFY(!f->editor()->canUndoEdit() && f->editor()->canRedoEdit());

        // Only the selection: the second rule.
        const qsizetype second = minified.indexOf(QLatin1String(".k{x"));
        // Selects the 7 characters of ".k{x:1}", the second rule only.
        f->editor()->SendScintilla(QsciScintillaBase::SCI_SETSEL, second, second + 7);
        format->trigger();
        // Only the selected rule is laid out. The rest of the sheet stays minified, and the
        // selection then covers the new text.
        QCOMPARE(f->editor()->text(),
                 QString(minified).replace(QLatin1String(".k{x:1}"), QLatin1String(".k {\n        x: 1\n}")));
        QCOMPARE(f->editor()->selectedText(), QStringLiteral(".k {\n        x: 1\n}"));
    }

private:
    // Owned per test: created in init and reset in cleanup.
    std::unique_ptr<MainWindowFixture> f;
};

// Creates the application object and runs every private slot. The .moc include is needed because
// the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
