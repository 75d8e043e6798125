// The settings dialog of the real main window, on a program folder of its own.

#include "MainWindowFixture.h"
#include "ui/analysis/AnalysisController.h"
#include "ui/editor/highlighter/CssLexer.h"
#include "ui/settings/SettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// findText gives -1 for a missing name and setCurrentIndex(-1) clears the box instead of failing,
// so a misspelt colour shows up only in the later checks.
void pick(QComboBox *picker, const char *name)
{
    picker->setCurrentIndex(picker->findText(QLatin1String(name)));
}

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    // The dialog reference belongs to the window opened here; tests that call open() again fetch
    // settingsDialog() anew rather than using this pointer.
    void init()
    {
        f = std::make_unique<MainWindowFixture>();
        f->open();
        dialog = &f->window->settingsDialog();
    }
    void cleanup() { f.reset(); }

    // With no settings file in the program folder, every switch and display option is on, syntax
    // analysis is Classic, and the font is Courier New at 10 with bold keys, identifiers and
    // numbers.
    void withoutAFileEverythingIsOn()
    {
        QVERIFY(qobject_cast<CssLexer *>(f->editor()->lexer()));
        QVERIFY(f->editor()->marginWidth(0) > 0);
        QVERIFY(f->editor()->showSpecialChars());
        QVERIFY(f->editor()->colourSwatchesVisible());
        QVERIFY(f->editor()->completionEnabled());
        QVERIFY(f->editor()->propertyTipsEnabled());
        QVERIFY(f->editor()->unknownNamesMarked());
        QCOMPARE(f->window->analysis().syntax(), AnalysisSyntax::Classic); // the Part's reading by default
        QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("fontFamilyBox"))->currentText(),
                 QStringLiteral("Courier New"));
        QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("fontSizeBox"))->currentText(), QStringLiteral("10"));
        QVERIFY(dialog->findChild<QCheckBox *>(QStringLiteral("keyBoldSwitch"))->isChecked()
                && dialog->findChild<QCheckBox *>(QStringLiteral("identifierBoldSwitch"))->isChecked()
                && dialog->findChild<QCheckBox *>(QStringLiteral("numberBoldSwitch"))->isChecked());
        // The default key colour is pure blue, read back from the editor's lexer attribute.
        QCOMPARE(f->editor()->lexer()->color(int(HighlighterAttributes::Attribute::Key)), QColor(0, 0, 255));
        QVERIFY(f->editor()->lexer()->font(int(HighlighterAttributes::Attribute::Number)).bold());
    }

    // Apply writes every section to einstellungen.ini with CRLF line ends, the text offset
    // included, and changes the running editor at once.
    void takeOverWritesEverythingAndTheLanguage()
    {
        f->window->texts().setOffset(1000);
        dialog->findChild<QCheckBox *>(QStringLiteral("lineNumbersSwitch"))->setChecked(false);
        dialog->findChild<QCheckBox *>(QStringLiteral("colourSwatchesSwitch"))->setChecked(false);
        dialog->findChild<QCheckBox *>(QStringLiteral("completionSwitch"))->setChecked(false);
        dialog->findChild<QCheckBox *>(QStringLiteral("propertyTipsSwitch"))->setChecked(false);
        dialog->findChild<QCheckBox *>(QStringLiteral("unknownNamesSwitch"))->setChecked(false);
        dialog->findChild<QCheckBox *>(QStringLiteral("cssSyntaxSwitch"))->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("applyButton"))->click();
        QCOMPARE(f->window->analysis().syntax(), AnalysisSyntax::Css);
        QVERIFY(f->action("actionAnalyseByCssSyntax")->isChecked());
        const QByteArray ini = f->contents(QStringLiteral("einstellungen.ini"));
        QVERIFY(ini.contains("[Liniennummern]\r\nStatus=0\r\n"));
        QVERIFY(ini.contains("[Farbmuster]\r\nStatus=0\r\n"));
        QVERIFY(ini.contains("[Vervollstaendigung]\r\nStatus=0\r\n"));
        QVERIFY(ini.contains("[Syntaxhinweise]\r\nStatus=0\r\n"));
        QVERIFY(!f->editor()->propertyTipsEnabled());
        QVERIFY(ini.contains("[Unbekannte Eigenschaften]\r\nStatus=0\r\n"));
        QVERIFY(ini.contains("[CSS-Syntax]\r\nStatus=1\r\n"));
        QVERIFY(!f->editor()->unknownNamesMarked());
        QVERIFY(!f->editor()->colourSwatchesVisible());
        QVERIFY(!f->editor()->completionEnabled());
        QVERIFY(ini.contains("lingual=1000\r\n"));
        // The unchanged key colour is written too, under its name clBlue, so Apply saves all
        // settings and not just the changed ones.
        QVERIFY(ini.contains("Key_fg=clBlue\r\n"));
        QCOMPARE(f->editor()->marginWidth(0), 0);
        // The reopened window starts with offset 0 although lingual=1000 was saved, yet it reads
        // back each switch and the CSS syntax choice.
        f->open(); // a restart starts in German and reads the switch back
        QCOMPARE(f->window->texts().offset(), 0);
        QVERIFY(!f->window->settingsDialog().findChild<QCheckBox *>(QStringLiteral("lineNumbersSwitch"))->isChecked());
        QCOMPARE(f->editor()->marginWidth(0), 0);
        QVERIFY(!f->editor()->colourSwatchesVisible());
        QVERIFY(!f->editor()->completionEnabled());
        QCOMPARE(f->window->analysis().syntax(), AnalysisSyntax::Css);
        // The View menu's choice reaches the dialog's switch.
        f->action("actionAnalyseByCssSyntax")->trigger();
        QVERIFY(!f->window->settingsDialog().findChild<QCheckBox *>(QStringLiteral("cssSyntaxSwitch"))->isChecked());
    }

    // Every opening starts on the first page, the options.
    void opensOnItsFirstPage()
    {
        auto *pages = dialog->findChild<QTabWidget *>(QStringLiteral("settingsPages"));
        // exec() blocks in its own event loop, so the checks run from a zero-delay timer inside
        // that loop; the first opening moves to page 2 before rejecting.
        QTimer::singleShot(0, dialog, [&] {
            QCOMPARE(pages->currentIndex(), 0);
            pages->setCurrentIndex(2);
            dialog->reject();
        });
        dialog->exec();
        // Starts at -1 so that a timer that never fired fails the comparison instead of passing.
        int shown = -1;
        QTimer::singleShot(0, dialog, [&] {
            shown = pages->currentIndex();
            dialog->reject();
        });
        dialog->exec();
        QCOMPARE(shown, 0);
    }

    void unwritableFileAppliesNothing()
    {
        // A folder named like the settings file makes the write fail.
        QDir(f->path(QString())).mkpath(QStringLiteral("einstellungen.ini")); // a folder in its place
        dialog->findChild<QCheckBox *>(QStringLiteral("lineNumbersSwitch"))->setChecked(false);
        dialog->findChild<QPushButton *>(QStringLiteral("applyButton"))->click();
        QCOMPARE(f->dialogs.askedTexts(),
                 QStringList{QStringLiteral("In %1 kann nicht geschrieben werden.").arg(f->paths.settingsFile())});
        QVERIFY(f->editor()->marginWidth(0) > 0);
        // 0 is QDialog::Rejected, so the failed Apply did not accept and close the dialog; the
        // line-number margin is also unchanged.
        QCOMPARE(dialog->result(), 0); // not accepted: the dialog stays
    }

    // A colour choice shows at once in the editor and in the sample; Cancel keeps it in the
    // running editor but writes no file, so the next open() is back to blue.
    void cancelKeepsAChangedColourUntilTheRestart()
    {
        pick(dialog->findChild<QComboBox *>(QStringLiteral("keyColourBox")), "clRed");
        QCOMPARE(f->editor()->lexer()->color(int(HighlighterAttributes::Attribute::Key)), QColor(255, 0, 0));
        QCOMPARE(dialog->findChild<SheetEditor *>(QStringLiteral("keySample"))
                     ->lexer()
                     ->color(int(HighlighterAttributes::Attribute::Key)),
                 QColor(255, 0, 0));
        dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
        QCOMPARE(f->editor()->lexer()->color(int(HighlighterAttributes::Attribute::Key)), QColor(255, 0, 0));
        // The expected "<missing>" marks that no settings file was written.
        QCOMPARE(f->contents(QStringLiteral("einstellungen.ini")), QByteArray("<missing>"));
        f->open();
        QCOMPARE(f->editor()->lexer()->color(int(HighlighterAttributes::Attribute::Key)), QColor(0, 0, 255));
    }

    // With highlighting off, the editor loses its lexer while the dialog's samples keep theirs.
    void highlightingOffLeavesTheSamplesColoured()
    {
        dialog->findChild<QCheckBox *>(QStringLiteral("highlightingSwitch"))->setChecked(false);
        dialog->findChild<QPushButton *>(QStringLiteral("applyButton"))->click();
        QVERIFY(!f->editor()->lexer());
        QVERIFY(dialog->findChild<SheetEditor *>(QStringLiteral("keySample"))->lexer());
        QVERIFY(dialog->findChild<SheetEditor *>(QStringLiteral("identifierSample"))->lexer());
    }

    // Toggling a bold switch changes the editor and its sample without Apply.
    void boldBoxesApplyAtOnce()
    {
        dialog->findChild<QCheckBox *>(QStringLiteral("numberBoldSwitch"))->click();
        QVERIFY(!f->editor()->lexer()->font(int(HighlighterAttributes::Attribute::Number)).bold());
        QVERIFY(!dialog->findChild<SheetEditor *>(QStringLiteral("numberSample"))
                     ->lexer()
                     ->font(int(HighlighterAttributes::Attribute::Number))
                     .bold());
    }

    // The report comes as soon as the text is set, before any Apply.
    void sizeThatIsNoNumberIsReported()
    {
        dialog->findChild<QComboBox *>(QStringLiteral("fontSizeBox"))->setEditText(QStringLiteral("1x"));
        QCOMPARE(f->dialogs.askedTexts(), QStringList{QString::fromUtf8("'1x' ist kein gültiger Integerwert.")});
    }

    // "Übernehmen" after a size that is none keeps the last size that was one, in the
    // editor and in the file, as the next start reads it.
    void aSizeThatIsNoneKeepsTheLastSize()
    {
        // "14" is valid and becomes the last good size; the later "1x" is reported but does not
        // replace it, on screen or in the file.
        auto *size = dialog->findChild<QComboBox *>(QStringLiteral("fontSizeBox"));
        size->setEditText(QStringLiteral("14"));
        size->setEditText(QStringLiteral("1x"));
        dialog->findChild<QPushButton *>(QStringLiteral("applyButton"))->click();
        QCOMPARE(f->dialogs.askedTexts(), QStringList{QString::fromUtf8("'1x' ist kein gültiger Integerwert.")});
        QVERIFY(f->contents(QStringLiteral("einstellungen.ini")).contains("[Font]\r\nFont=Courier New\r\nSize=14\r\n"));
        QCOMPARE(f->editor()->lexer()->font(int(HighlighterAttributes::Attribute::Identifier)).pointSize(), 14);
        f->open();
        QCOMPARE(f->editor()->lexer()->font(int(HighlighterAttributes::Attribute::Identifier)).pointSize(), 14);
    }

    // An empty name adds nothing; the same name added twice gives two list entries and two lines
    // in selektoren.inf, and the name field is cleared after each add.
    void addingTwiceGivesTwoEntries()
    {
        const int before = dialog->findChild<QListWidget *>(QStringLiteral("elementList"))->count();
        const qsizetype ps = dialog->findChild<QListWidget *>(QStringLiteral("elementList"))
                                 ->findItems(QStringLiteral("p"), Qt::MatchExactly)
                                 .size();
        // The name field is still empty at this point, so the list count must stay the same.
        dialog->findChild<QPushButton *>(QStringLiteral("addElementButton"))->click(); // an empty field adds nothing
        QCOMPARE(dialog->findChild<QListWidget *>(QStringLiteral("elementList"))->count(), before);
        for (int i = 0; i < 2; ++i) {
            dialog->findChild<QLineEdit *>(QStringLiteral("elementNameEdit"))->setText(QStringLiteral("p"));
            dialog->findChild<QPushButton *>(QStringLiteral("addElementButton"))->click();
        }
        QCOMPARE(dialog->findChild<QListWidget *>(QStringLiteral("elementList"))->count(), before + 2);
        QVERIFY(dialog->findChild<QLineEdit *>(QStringLiteral("elementNameEdit"))->text().isEmpty());
        QCOMPARE(dialog->findChild<QListWidget *>(QStringLiteral("elementList"))
                     ->findItems(QStringLiteral("p"), Qt::MatchExactly)
                     .size(),
                 ps + 2);
        QCOMPARE(f->contents(QStringLiteral("inf/selektoren.inf")).count("\r\np\r\n"), ps + 2);
    }

    // The file is overwritten with a single zzz line first; the deletion, confirmed with the
    // queued Yes, writes back the dialog's own list, giving the old size again and dropping zzz
    // from the element panel.
    void deleteWithNothingSelectedRewritesAndReloads()
    {
        const QByteArray before = f->contents(QStringLiteral("inf/selektoren.inf"));
        f->put(QStringLiteral("inf/selektoren.inf"), "zzz\r\n");
        f->dialogs.answers << Answer::Yes;
        dialog->findChild<QListWidget *>(QStringLiteral("elementList"))->clearSelection();
        dialog->findChild<QPushButton *>(QStringLiteral("deleteElementButton"))->click();
        QCOMPARE(f->dialogs.asked[0].text, QString::fromUtf8("Wollen Sie diesen Selektor wirklich löschen?"));
        QCOMPARE(f->dialogs.asked[0].kind, BoxKind::Confirmation);
        // The list as the dialog had it, sorted; the element panel reloaded from it.
        QCOMPARE(f->contents(QStringLiteral("inf/selektoren.inf")).size(), before.size());
        // After the reload the element panel starts with "a" again, as in the list the dialog had.
        QCOMPARE(f->find<QTreeWidget>("elementTree")->topLevelItem(0)->text(0), QStringLiteral("a"));
        QVERIFY(f->find<QTreeWidget>("elementTree")->findItems(QStringLiteral("zzz"), Qt::MatchExactly).isEmpty());
    }

private:
    std::unique_ptr<MainWindowFixture> f;
    SettingsDialog *dialog = nullptr;
};

QTEST_MAIN(TestSettingsDialog)
#include "tst_settings_dialog.moc"
