// The preview's own page, chosen in the View menu of the real main window: the sheet
// on it while typing, each sheet's choice kept, the samples again when switched off.

#include "MainWindowFixture.h"
#include "PageScript.h"
#include "core/settings/IniFile.h"
#include "ui/editor/SheetEditor.h"
#include "ui/main_window/PreviewPageController.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTreeWidget>

namespace {

const QByteArray kPage = "<!DOCTYPE html><html><head><link rel=\"stylesheet\" href=\"s.css\"></head>"
                         "<body><p id=\"t\">mine</p><a id=\"l\" href=\"other.html\">other</a></body></html>";

} // namespace

class TestPreviewPageChoice : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        f = std::make_unique<MainWindowFixture>();
        f->open();
        preview = f->window->findChild<WebEnginePreview *>();
        f->put(QStringLiteral("index.html"), kPage);
    }
    void cleanup() { f.reset(); }

    void theSheetShowsOnTheChosenPage()
    {
        const QString sheet = f->openFile(QStringLiteral("s.css"), "p { color: rgb(1, 2, 3) }\n");
        QVERIFY(!action("actionShowOwnPage")->isEnabled());
        f->dialogs.pageAnswers << f->path(QStringLiteral("index.html"));
        action("actionChoosePreviewPage")->trigger();
        QCOMPARE(f->dialogs.pageDialogs, 1);
        QVERIFY(action("actionShowOwnPage")->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(colour(), QStringLiteral("rgb(1, 2, 3)"), 60000);

        // Typing changes the page in place.
        QSignalSpy loads(preview->view()->page(), &QWebEnginePage::loadStarted);
        f->editor()->setCursorPosition(0, 22);
        QTest::keyClick(f->editor(), Qt::Key_Backspace);
        QTest::keyClick(f->editor(), Qt::Key_9);
        QTRY_COMPARE_WITH_TIMEOUT(colour(), QStringLiteral("rgb(1, 2, 9)"), 20000);
        QCOMPARE(loads.count(), 0);
        // Also where the classic walk stops at an at-rule: the page is the browser's reading.
        f->editor()->append(QStringLiteral("@media (min-width: 1px) { p { color: rgb(7, 7, 7) } }\n"));
        QTRY_COMPARE_WITH_TIMEOUT(colour(), QStringLiteral("rgb(7, 7, 7)"), 20000);

        // A link on the page is not followed; the status bar says where it led.
        evaluate(*preview, QStringLiteral("document.getElementById('l').click(), 1"));
        QTRY_VERIFY_WITH_TIMEOUT(f->find<QLabel>("searchNote")->text().contains(QLatin1String("other.html")), 5000);

        // Another sheet has the samples; the first brings its page back.
        f->openFile(QStringLiteral("other.css"), "p { color: red }\n");
        QVERIFY(!action("actionShowOwnPage")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(preview->latestPage().contains(QLatin1String("Element: p")), 20000);
        f->dialogs.openAnswers << sheet;
        action("actionOpen")->trigger();
        QVERIFY(action("actionShowOwnPage")->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(colour(), QStringLiteral("rgb(1, 2, 3)"), 60000);

        // Switched off: the samples, and so it stays in the settings file; the analysis
        // keeps its trees.
        action("actionShowOwnPage")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(preview->latestPage().contains(QLatin1String("Element: p")), 20000);
        auto *tree = f->window->findChild<QTreeWidget *>(QStringLiteral("groupedTree"));
        QCOMPARE(tree->topLevelItem(0)->childCount(), 1); // the elements: p
        const IniFile settings(f->paths.settingsFile());
        QCOMPARE(settings.read(QStringLiteral("Vorschauseiten"), QStringLiteral("Blatt1")), sheet);
        QCOMPARE(settings.read(QStringLiteral("Vorschauseiten"), QStringLiteral("Seite1")),
                 f->path(QStringLiteral("index.html")));
        QCOMPARE(settings.readSwitch(QStringLiteral("Vorschauseiten"), QStringLiteral("Zeigen1"), true), false);

        // The recent pages offer it again.
        auto *recent = f->window->findChild<QMenu *>(QStringLiteral("menuRecentPreviewPages"));
        emit recent->aboutToShow();
        QCOMPARE(recent->actions().size(), 1);
        QCOMPARE(recent->actions().first()->text(), QStringLiteral("index.html"));
        recent->actions().first()->trigger();
        QVERIFY(action("actionShowOwnPage")->isChecked());
    }

    // Each sheet keeps the width its page is shown at; one without a choice has the
    // display's own.
    void eachSheetKeepsItsWidth()
    {
        const QString sheet = f->openFile(QStringLiteral("s.css"), "p {}\n");
        auto *chooser = preview->findChild<QComboBox *>(QStringLiteral("previewWidth"));
        chooser->setCurrentIndex(chooser->findData(768));
        emit chooser->activated(chooser->currentIndex());
        QCOMPARE(IniFile(f->paths.settingsFile()).read(QStringLiteral("Vorschauseiten"), QStringLiteral("Breite1")),
                 QStringLiteral("768"));
        f->openFile(QStringLiteral("other.css"), "p {}\n");
        QCOMPARE(preview->pageWidth(), 0);
        QCOMPARE(chooser->currentData().toInt(), 0);
        f->dialogs.openAnswers << sheet;
        action("actionOpen")->trigger();
        QCOMPARE(preview->pageWidth(), 768);
    }

    // A click on the page selects the rules that style the element in the structure
    // tree, the inner of two nested elements and the outer; "Zur Regel springen" goes
    // to the rule.
    void aClickSelectsTheMatchingRules()
    {
        f->put(QStringLiteral("card.html"),
               "<html><body><div class=\"card\" style=\"padding: 10px\">"
               "<p id=\"t\">mine</p></div></body></html>");
        f->openFile(QStringLiteral("s.css"), "div {}\n.card { padding: 1px }\n.card p { color: red }\n#n {}\n");
        f->dialogs.pageAnswers << f->path(QStringLiteral("card.html"));
        action("actionChoosePreviewPage")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(colour(), QStringLiteral("rgb(255, 0, 0)"), 60000);
        auto *tree = f->window->findChild<QTreeWidget *>(QStringLiteral("groupedTree"));
        const auto selected = [&] {
            QStringList texts;
            for (const QTreeWidgetItem *item : tree->selectedItems())
                texts << item->text(0);
            texts.sort();
            return texts;
        };
        QVERIFY(clickElement(*preview, QStringLiteral("p")));
        QTRY_COMPARE_WITH_TIMEOUT(selected(), QStringList{".card p"}, 5000);
        QVERIFY(clickElement(*preview, QStringLiteral("div")));
        QTRY_COMPARE_WITH_TIMEOUT(selected(), QStringList({".card", "div"}), 5000);
        f->window->findChild<QAction *>(QStringLiteral("actionGoToRule"))->trigger();
        int line = -1, column = -1;
        f->editor()->getCursorPosition(&line, &column);
        QCOMPARE(line, tree->currentItem()->text(0) == QLatin1String("div") ? 0 : 1);
    }

    // A page that cannot be read is said so, and the choice stays as it was.
    void anUnreadablePage()
    {
        f->openFile(QStringLiteral("s.css"), "p {}\n");
        f->dialogs.pageAnswers << f->path(QStringLiteral("missing.html"));
        action("actionChoosePreviewPage")->trigger();
        QCOMPARE(f->dialogs.asked.size(), 1);
        QVERIFY(!action("actionShowOwnPage")->isEnabled());
        QVERIFY(f->window->findChild<PreviewPageController *>()->choice().page.isEmpty());
    }

    // A sheet whose page has gone shows the samples and says why; the choice stays, so
    // the page is back once it is, and the note goes.
    void aPageThatIsGone()
    {
        const QString sheet = f->openFile(QStringLiteral("s.css"), "p { color: rgb(4, 5, 6) }\n");
        f->dialogs.pageAnswers << f->path(QStringLiteral("index.html"));
        action("actionChoosePreviewPage")->trigger();
        f->openFile(QStringLiteral("other.css"), "p {}\n");
        QVERIFY(QFile::rename(f->path(QStringLiteral("index.html")), f->path(QStringLiteral("moved.html"))));
        f->dialogs.openAnswers << sheet;
        action("actionOpen")->trigger();
        QVERIFY(f->find<QLabel>("searchNote")->text().contains(QLatin1String("index.html")));
        QVERIFY(!action("actionShowOwnPage")->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(preview->latestPage().contains(QLatin1String("Element: p")), 20000);
        QCOMPARE(f->dialogs.asked.size(), 0);

        QVERIFY(QFile::rename(f->path(QStringLiteral("moved.html")), f->path(QStringLiteral("index.html"))));
        action("actionShowOwnPage")->trigger();
        QVERIFY(action("actionShowOwnPage")->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(colour(), QStringLiteral("rgb(4, 5, 6)"), 60000);
        QCOMPARE(f->find<QLabel>("searchNote")->text(), QString());
    }

private:
    QString colour()
    {
        return evaluate(*preview, QStringLiteral("getComputedStyle(document.getElementById('t')).color")).toString();
    }
    QAction *action(const char *name) const { return f->window->findChild<QAction *>(QLatin1String(name)); }

    std::unique_ptr<MainWindowFixture> f;
    WebEnginePreview *preview = nullptr;
};

QTEST_MAIN(TestPreviewPageChoice)
#include "tst_preview_page_choice.moc"
