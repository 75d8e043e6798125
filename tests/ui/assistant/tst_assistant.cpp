// The selector assistant on the real main window.

#include "MainWindowFixture.h"
#include "ui/assistant/SelectorAssistant.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Selects the exactly matching item, or the first item when the text is empty, and emits
// itemClicked itself, so click handlers run as for a mouse click without needing the item's place
// on screen.
void choose(QListWidget *list, const QString &text)
{
    // findItems(...).value(0) gives a null pointer when nothing matches, which the check below
    // reports with the missing text as its message.
    QListWidgetItem *item = text.isEmpty() ? list->item(0) : list->findItems(text, Qt::MatchExactly).value(0);
    // On failure QVERIFY2 returns only from this helper; the calling test is already marked failed
    // but goes on to its next step.
    QVERIFY2(item, qPrintable(text));
    list->setCurrentItem(item);
    item->setSelected(true);
    emit list->itemClicked(item);
}

} // namespace

class TestAssistant : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh fixture and window, so picks never carry over; the assistant pointer
    // belongs to that window and is valid only until cleanup resets the fixture.
    void init()
    {
        f = std::make_unique<MainWindowFixture>();
        f->open();
        a = &f->window->assistantDialog();
        // Shown before every test, because appending hides the dialog and later tests show it
        // again.
        a->show();
    }
    void cleanup() { f.reset(); }

    // Defaults: five pages, the element list starting at a, the dot prefix for names, the
    // selector-list mode, and the pseudo-class list enabled because a is the chosen element.
    void startState()
    {
        QCOMPARE(a->windowTitle(), QStringLiteral("Individualformate"));
        QCOMPARE(a->findChild<QTabWidget *>(QStringLiteral("assistantPages"))->count(), 5);
        QCOMPARE(a->findChild<QListWidget *>(QStringLiteral("advancedElementList"))->item(0)->text(),
                 QStringLiteral("a"));
        QCOMPARE(a->findChild<QLabel *>(QStringLiteral("namePrefixLabel"))->text(), QStringLiteral("."));
        QVERIFY(a->findChild<QRadioButton *>(QStringLiteral("asSelectorListRadio"))->isChecked());
        QVERIFY(a->findChild<QListWidget *>(QStringLiteral("pseudoClassList"))->isEnabled());
    }

    void takeOverAppendsOneRulePerSelector()
    {
        f->editor()->setLines({"a {}"});
        // Picking only the first side leaves the edit empty; with both sides, div then p, it reads
        // div p, joined by one space.
        choose(a->findChild<QListWidget *>(QStringLiteral("contextFirstList")), QStringLiteral("div"));
        QCOMPARE(a->findChild<QLineEdit *>(QStringLiteral("contextEdit"))->text(),
                 QString()); // one side only: unchanged
        choose(a->findChild<QListWidget *>(QStringLiteral("contextSecondList")), QStringLiteral("p"));
        QCOMPARE(a->findChild<QLineEdit *>(QStringLiteral("contextEdit"))->text(), QStringLiteral("div p"));
        a->findChild<QPushButton *>(QStringLiteral("useContextButton"))->click();
        // The second click with the same selector adds nothing: the count of two below is one
        // context rule plus one child rule.
        a->findChild<QPushButton *>(QStringLiteral("useContextButton"))->click(); // once only
        choose(a->findChild<QListWidget *>(QStringLiteral("childFirstList")), QStringLiteral("ul"));
        choose(a->findChild<QListWidget *>(QStringLiteral("childSecondList")), QStringLiteral("li"));
        a->findChild<QPushButton *>(QStringLiteral("useChildButton"))->click();
        QCOMPARE(a->findChild<QListWidget *>(QStringLiteral("collectedList"))->count(), 2);
        a->findChild<QPushButton *>(QStringLiteral("appendButton"))->click();
        // Each collected selector becomes its own four-line rule after the existing text: selector
        // and opening brace, an empty line, a space and closing brace, an empty line.
        QCOMPARE(f->editor()->allLines(), (QStringList{"a {}", "div p {", "", " }", "", "ul>li {", "", " }", ""}));
        // Appending hides the dialog and reruns the analysis, whose status label then shows its
        // no-errors text.
        QVERIFY(!a->isVisible());
        QCOMPARE(f->find<QLabel>("parserStatusText")->text(), QStringLiteral("Keine Fehler gefunden!"));
        // The rules are an edit of the document: it asks before they are lost, and
        // one undo takes all of them back.
        QVERIFY(f->editor()->isDocumentModified());
        QCOMPARE(f->field(1), QString::fromUtf8("geändert"));
        QVERIFY(f->enabled("saveButton"));
        QVERIFY(f->enabled("undoButton"));
        // A single Undo removes both rules and returns the document to unmodified.
        f->action("actionUndo")->trigger();
        QCOMPARE(f->editor()->allLines(), QStringList{"a {}"});
        QVERIFY(!f->editor()->isDocumentModified());
    }

    // With asSeparateRulesRadio checked, the collected selectors are joined by commas before one
    // brace; the descendant pair is written with an asterisk between ul and li.
    void takeOverAsOneGroupedRule()
    {
        a->findChild<QRadioButton *>(QStringLiteral("asSeparateRulesRadio"))->setChecked(true);
        choose(a->findChild<QListWidget *>(QStringLiteral("descendantFirstList")), QStringLiteral("ul"));
        choose(a->findChild<QListWidget *>(QStringLiteral("descendantSecondList")), QStringLiteral("li"));
        a->findChild<QPushButton *>(QStringLiteral("useDescendantButton"))->click();
        choose(a->findChild<QListWidget *>(QStringLiteral("contextFirstList")), QStringLiteral("div"));
        choose(a->findChild<QListWidget *>(QStringLiteral("contextSecondList")), QStringLiteral("p"));
        a->findChild<QPushButton *>(QStringLiteral("useContextButton"))->click();
        a->findChild<QPushButton *>(QStringLiteral("appendButton"))->click();
        QCOMPARE(f->editor()->allLines(), (QStringList{"ul*li,div p {", "", " }", ""}));
    }

    void emptyListAppendsNothingButAnalyses()
    {
        // Both modes are tried, and the dialog is shown again each pass because appending hides
        // it; an empty collection writes no line.
        for (bool grouped : {false, true}) {
            a->show();
            a->findChild<QRadioButton *>(QStringLiteral("asSeparateRulesRadio"))->setChecked(grouped);
            a->findChild<QPushButton *>(QStringLiteral("appendButton"))->click();
            QCOMPARE(f->editor()->lineCount(), 0);
        }
        QCOMPARE(f->find<QLabel>("parserStatusText")->text(), QStringLiteral("Keine Fehler gefunden!"));
    }

    // Pseudo-classes apply only while a is chosen: switching to p drops :hover from the edit and
    // pseudoSuffix and disables the list, while a pseudo-element follows whichever element is
    // chosen next.
    void pseudoClassesForAnchorsOnly()
    {
        choose(a->findChild<QListWidget *>(QStringLiteral("advancedElementList")), QStringLiteral("a"));
        choose(a->findChild<QListWidget *>(QStringLiteral("pseudoClassList")), QStringLiteral(":hover"));
        QCOMPARE(a->findChild<QLineEdit *>(QStringLiteral("advancedEdit"))->text(), QStringLiteral("a:hover"));
        choose(a->findChild<QListWidget *>(QStringLiteral("advancedElementList")), QStringLiteral("p"));
        QCOMPARE(a->findChild<QLineEdit *>(QStringLiteral("advancedEdit"))->text(), QStringLiteral("p"));
        QVERIFY(a->pseudoSuffix().isEmpty());
        QVERIFY(!a->findChild<QListWidget *>(QStringLiteral("pseudoClassList"))->isEnabled());
        choose(a->findChild<QListWidget *>(QStringLiteral("pseudoElementList")), QStringLiteral(":after"));
        choose(a->findChild<QListWidget *>(QStringLiteral("advancedElementList")), QStringLiteral("div"));
        QCOMPARE(a->findChild<QLineEdit *>(QStringLiteral("advancedEdit"))->text(), QStringLiteral("div:after"));
    }

    // The name follows the element with # for ids or . for classes, switching as the radio
    // changes; an empty name adds no prefix.
    void classOrIdName()
    {
        choose(a->findChild<QListWidget *>(QStringLiteral("advancedElementList")), QStringLiteral("p"));
        a->findChild<QRadioButton *>(QStringLiteral("idsRadio"))->click();
        QCOMPARE(a->findChild<QLineEdit *>(QStringLiteral("advancedEdit"))->text(),
                 QStringLiteral("p")); // an empty name adds no "#"
        a->findChild<QLineEdit *>(QStringLiteral("nameEdit"))->setText(QStringLiteral("intro"));
        QCOMPARE(a->findChild<QLineEdit *>(QStringLiteral("advancedEdit"))->text(), QStringLiteral("p#intro"));
        a->findChild<QRadioButton *>(QStringLiteral("classesRadio"))->click();
        QCOMPARE(a->findChild<QLineEdit *>(QStringLiteral("advancedEdit"))->text(), QStringLiteral("p.intro"));
        a->findChild<QPushButton *>(QStringLiteral("useAdvancedButton"))->click();
        QCOMPARE(a->findChild<QListWidget *>(QStringLiteral("collectedList"))->item(0)->text(),
                 QStringLiteral("p.intro"));
    }

    // Discard writes nothing; shown again, the collected list is empty while the pickers and the
    // built edit text are kept.
    void reopenedAfterCancelKeepsTheChoices()
    {
        choose(a->findChild<QListWidget *>(QStringLiteral("contextFirstList")), QStringLiteral("div"));
        choose(a->findChild<QListWidget *>(QStringLiteral("contextSecondList")), QStringLiteral("p"));
        a->findChild<QPushButton *>(QStringLiteral("useContextButton"))->click();
        a->findChild<QPushButton *>(QStringLiteral("discardButton"))->click();
        QCOMPARE(f->editor()->lineCount(), 0);
        a->show();
        QCOMPARE(a->findChild<QListWidget *>(QStringLiteral("collectedList"))->count(), 0);
        QCOMPARE(a->findChild<QLineEdit *>(QStringLiteral("contextEdit"))->text(), QStringLiteral("div p"));
        QCOMPARE(a->findChild<QListWidget *>(QStringLiteral("contextFirstList"))->currentItem()->text(),
                 QStringLiteral("div"));
    }

private:
    // Owns the main window for one test.
    std::unique_ptr<MainWindowFixture> f;
    SelectorAssistant *a = nullptr;
};

QTEST_MAIN(TestAssistant)
#include "tst_assistant.moc"
