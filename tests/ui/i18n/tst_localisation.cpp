// The language switch on the real windows.

#include "MainWindowFixture.h"
#include "ui/assistant/SelectorAssistant.h"
#include "ui/settings/SettingsDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The caption a control shows, whatever its kind.
QString captionOf(QObject *control)
{
    // Kinds are tried in order: labels, any button, actions, and group box titles. Only a widget
    // of none of these kinds falls through to the tab search. A QGroupBox is not a
    // QAbstractButton, so it reaches its own branch.
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *action = qobject_cast<QAction *>(control))
        return action->text();
    if (auto *group = qobject_cast<QGroupBox *>(control))
        return group->title();
    if (auto *page = qobject_cast<QWidget *>(control)) {
        // Walks up the parents to the first tab widget. If the widget is not one of its pages,
        // indexOf gives -1, and tabText returns an empty string.
        for (QWidget *p = page->parentWidget(); p; p = p->parentWidget()) {
            if (auto *tabs = qobject_cast<QTabWidget *>(p))
                return tabs->tabText(tabs->indexOf(page));
        }
    }
    // This marker matches no expected caption, so a control of an unknown kind fails the
    // comparison.
    return QStringLiteral("<no caption>");
}

} // namespace

class TestLocalisation : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The settings dialog, assistant and about box are built up front so that findChild on the
        // main window reaches their controls, as the caption rows need.
        f = std::make_unique<MainWindowFixture>();
        f->open();
        f->window->settingsDialog();
        f->window->assistantDialog();
        f->window->aboutBox();
    }
    void cleanup() { f.reset(); }

    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        // Each row holds the object name, the design caption, the English caption, and the German
        // one after switching back. The German caption may differ from the design one, as
        // "Schliessen" becomes "Schließen".
        const char *rows[][4] = {
            {"menuFileAction", "Datei", "File", "Datei"},
            {"actionClose", "Schliessen", "Close", "Schließen"},
            {"actionRedo", "Widerrufen", "Redo", "Wiederrufen"},
            {"actionFindPrevious", "voherigen suchen", "Search back", "vorherigen suchen"},
            {"menuLinksAction", "Links zum Thema", "For Webmaster", "Für Webmaster"},
            {"actionShowAnalysis", "CSS-Parser", "CSS-Parser", "CSS-Parser"},
            {"openButton", "Öffnen", "Open", "Öffnen"},
            {"closeButton", "Schließen", "Close", "Schließen"},
            {"elementsLabel", "Elemente", "Elements", "Elemente"},
            {"valuesLabel", "Werte", "Values", "Werte"},
            {"analysisView", "Selektoren", "Selektores", "Selektoren"},
            {"highlightingSwitch", "Syntaxhighlighting benutzen", "Use syntax-highlighting",
             "Syntaxhighlighting benutzen"},
            {"applyButton", "Übernehmen", "Accept", "Übernehmen"},
            {"actionAnalyseByCssSyntax", "Analyse nach CSS-Syntax", "Analyse by CSS syntax", "Analyse nach CSS-Syntax"},
            {"atRulesCaption", "@-Regeln", "At-rules", "@-Regeln"},
            {"cancelButton", "Abbrechen", "Cancel", "Abbrechen"},
            {"discardButton", "Abbruch", "Cancel", "Abbrechen"},
            {"useContextButton", "Verwenden", "Use", "Verwenden"},
            {"hintText",
             "Sie können mehrere verschiedene Typen hinzufügen, indem Sie einfach oben die verschiedenen Typen "
             "auswählen und die Selektoren einzeln hinzufügen.",
             "You can add several different types: choose the types above one after another and add their "
             "selectors one by one.",
             "Sie können mehrere verschiedene Typen hinzufügen, indem Sie einfach oben die verschiedenen Typen "
             "auswählen und die Selektoren einzeln hinzufügen."},
        };
        // The object name also names the data row.
        for (const auto &r : rows)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromUtf8(r[1]) << QString::fromUtf8(r[2])
                                << QString::fromUtf8(r[3]);
    }
    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, design);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QObject *control = f->window->findChild<QObject *>(name);
        QVERIFY(control);
        // Before any switch, the design caption is shown.
        QCOMPARE(captionOf(control), design);
        f->action("actionEnglish")->trigger();
        QCOMPARE(captionOf(control), english);
        f->action("actionGerman")->trigger();
        QCOMPARE(captionOf(control), german);
    }

    // Every caption fits its control in both languages: none is cut, none scrolls.
    // The at-rules' group and the hint follow the language too.
    void theAnalysisViewsTextsFollowTheLanguage()
    {
        f->action("actionAnalyseByCssSyntax")->trigger();
        QTreeWidget *grouped = f->find<QTreeWidget>("groupedTree");
        // The fourth top-level item of the grouped tree is the at-rules group.
        QCOMPARE(grouped->topLevelItem(3)->text(0), QStringLiteral("@-Regeln"));
        f->action("actionEnglish")->trigger();
        QCOMPARE(grouped->topLevelItem(3)->text(0), QStringLiteral("At-rules"));
        QVERIFY(f->find<QLabel>("cssSyntaxHint")->text().contains(QLatin1String("read by CSS syntax")));
    }

    void captionsFitInBothLanguages()
    {
        SelectorAssistant &assistant = f->window->assistantDialog();
        assistant.show();
        QVERIFY(QTest::qWaitForWindowExposed(&assistant));
        // German first, then English. Every label in the main window and in the assistant is
        // checked after each switch.
        for (const char *language : {"actionGerman", "actionEnglish"}) {
            f->action(language)->trigger();
            QCoreApplication::processEvents(); // layouts settle
            for (QWidget *window : {static_cast<QWidget *>(f->window.get()), static_cast<QWidget *>(&assistant)}) {
                for (QLabel *label : window->findChildren<QLabel *>()) {
                    // Labels without a text id (property value 0), hidden ones and empty ones are
                    // skipped.
                    if (!label->isVisible() || label->text().isEmpty() || !label->property(kUiTextIdProperty).toInt())
                        continue;
                    const QString what
                        = QStringLiteral("%1 %2: %3").arg(QLatin1String(language), label->objectName(), label->text());
                    // A wrapping label must be tall enough for its text at its current width. A
                    // single-line label must be at least as wide as its minimum size hint.
                    if (label->wordWrap())
                        QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(what));
                    else
                        QVERIFY2(label->width() >= label->minimumSizeHint().width(), qPrintable(what));
                }
            }
        }
        // After the final switch to English, the intro text names the "Accept" button.
        QVERIFY(
            assistant.findChild<QLabel *>(QStringLiteral("introText"))->text().contains(QLatin1String("\"Accept\"")));
        QVERIFY(assistant.findChild<QListWidget *>(QStringLiteral("collectedList"))->width() >= 120);
    }

    void settingsCaptionsWithoutDesignText()
    {
        SettingsDialog &dialog = f->window->settingsDialog();
        // The group box holding the highlighting switch has no design title; only the English
        // table gives it one.
        auto *options = dialog.findChild<QCheckBox *>(QStringLiteral("highlightingSwitch"))->parentWidget();
        QCOMPARE(qobject_cast<QGroupBox *>(options)->title(), QString());
        f->action("actionEnglish")->trigger();
        QCOMPARE(qobject_cast<QGroupBox *>(options)->title(), QStringLiteral("Options"));
        QCOMPARE(dialog.findChild<QTabWidget *>(QStringLiteral("settingsPages"))->tabText(1),
                 QStringLiteral("Elements"));
        QCOMPARE(dialog.findChild<QTabWidget *>(QStringLiteral("settingsPages"))->tabText(0),
                 QStringLiteral("Optionen")); // not translated
        // The dialog's title stays German after the switch.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Einstellungen"));
    }

    void fixedCaptionsNeverChange()
    {
        // After switching to English, the assistant button, the "Active Style Definition" label,
        // the window title and status field 2 keep their texts.
        f->action("actionEnglish")->trigger();
        QCOMPARE(f->find<QToolButton>("assistantButton")->text(), QStringLiteral("Style-Assistent"));
        bool found = false;
        for (QLabel *label : f->window->findChildren<QLabel *>())
            found = found || label->text() == QLatin1String("Active Style Definition");
        QVERIFY(found);
        QCOMPARE(f->window->windowTitle(), QStringLiteral("Stylograf"));
        QCOMPARE(f->field(2), QStringLiteral("unbenannt"));
    }

    void messagesFollowTheLanguageAndTheChoiceIsWritten()
    {
        f->action("actionEnglish")->trigger();
        // The choice is written as section Sprache with lingual=1000 and CRLF line ends. 1000 is
        // the text offset that English gives in the unwritable-file test.
        QVERIFY(f->contents(QStringLiteral("einstellungen.ini")).contains("[Sprache]\r\nlingual=1000\r\n"));
        // Typing marks the document as changed, so New asks in English whether to save, and the
        // queued No answers it.
        f->type(QStringLiteral("p"));
        f->dialogs.answers << Answer::No;
        f->action("actionNew")->trigger();
        QCOMPARE(f->dialogs.askedTexts(), QStringList{QStringLiteral("You did some changes. Do you want to save it?")});
        f->open(); // every start is German, with the design captions
        // Offset 0 is the German table after the restart.
        QCOMPARE(f->window->texts().offset(), 0);
        QCOMPARE(f->action("actionClose")->text(), QStringLiteral("Schliessen"));
    }

    // A settings file that cannot be written does not keep the choice, says so, and the
    // windows still switch.
    void anUnwritableSettingsFileIsReported()
    {
        // A folder named like the settings file makes writing it fail.
        QVERIFY(QDir(f->path(QString())).mkpath(QStringLiteral("einstellungen.ini"))); // a folder in its place
        f->action("actionEnglish")->trigger();
        // The report is the German text with the settings file's path. Afterwards the offset is
        // still 1000, and Close shows the text from that table.
        QCOMPARE(f->dialogs.askedTexts(),
                 QStringList{QStringLiteral("In %1 kann nicht geschrieben werden.").arg(f->paths.settingsFile())});
        QCOMPARE(f->window->texts().offset(), 1000);
        QCOMPARE(f->action("actionClose")->text(), f->window->texts().text(UiText::Close));
    }

    void everyTableIdIsReachedByTheWalk()
    {
        QSet<int> ids;
        // Gathers every nonzero text id set on any object below the main window.
        for (QObject *o : f->window->findChildren<QObject *>()) {
            if (const int id = o->property(kUiTextIdProperty).toInt())
                ids << id;
        }
        // Ids of windows still to come: the web links (60), the no-connection question
        // (435) and the messages fetched when shown (50, 450 to 456, 600, 601, and the call
        // tip's "Anfangswert", 466, the unknown name's tool tip, 471 and 472, the note
        // that there is none, 473, the deleted file's note, 479, and the half
        // characters' notice and question, 480 and 481, the reference data's notice, 483,
        // the invalid value's tool tip, 486 and 487, and the empty list of recent pages and the
        // note of a link not followed, 491 and 492, and of a page gone, 494).
        const QSet<int> messages{50,  60,  435, 450, 451, 452, 453, 454, 455, 456, 466, 491, 492,
                                 494, 471, 472, 473, 479, 480, 481, 483, 486, 487, 600, 601};
        // Every stored id from 1 to 999 that is not a listed message must appear on some object. A
        // failure names the missing id.
        for (int id = 1; id < 1000; ++id) {
            if (!UiTexts::stored(id).isEmpty() && !messages.contains(id))
                QVERIFY2(ids.contains(id), qPrintable(QString::number(id)));
        }
    }

private:
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(TestLocalisation)
#include "tst_localisation.moc"
