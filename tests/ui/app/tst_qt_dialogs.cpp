// The real dialogs, once each: their wording and buttons. A timer answers them.

#include "ui/app/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Calls `handle` with the modal dialog as soon as it is shown.
void whenModal(std::function<void(QWidget *)> handle)
{
    // The timer has no parent and deletes itself through deleteLater once a dialog is found. It
    // polls every 10 ms because the dialog only appears after whenModal has returned, once the
    // code under test has entered its modal loop.
    auto *timer = new QTimer;
    timer->setInterval(10);
    // The timer is also the connection's context object, so the connection goes away with it.
    // Stopping before calling handle means the handler runs once per whenModal call, even if a
    // click it makes leads to another modal dialog.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, handle] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            handle(modal);
        }
    });
    timer->start();
}

// The captions are sorted so that the comparison does not depend on the order in which the style
// lays out the buttons.
QStringList buttonTexts(QMessageBox *box)
{
    QStringList texts;
    for (QAbstractButton *b : box->buttons())
        texts << b->text();
    texts.sort();
    return texts;
}

} // namespace

class TestQtDialogs : public QObject
{
    Q_OBJECT

private slots:
    // The expected captions keep their mnemonic ampersands and must already be in sorted order,
    // because buttonTexts sorts them. '&' sorts before letters, so the order is "&Ja", "&Nein",
    // "Abbrechen". The icon is carried as an int.
    void messageBoxes_data()
    {
        QTest::addColumn<BoxKind>("kind");
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("buttonTexts");
        QTest::addColumn<QString>("click");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("plain question") << BoxKind::Plain << Buttons::YesNo << "Stylograf" << int(QMessageBox::NoIcon)
                                        << QStringList{"&Ja", "&Nein"} << "&Ja" << Answer::Yes;
        QTest::newRow("confirmation") << BoxKind::Confirmation << Buttons::YesNo << QString::fromUtf8("Bestätigung")
                                      << int(QMessageBox::Question) << QStringList{"&Ja", "&Nein"} << "&Nein"
                                      << Answer::No;
        QTest::newRow("error with three buttons")
            << BoxKind::Error << Buttons::YesNoCancel << "Fehler" << int(QMessageBox::Critical)
            << QStringList{"&Ja", "&Nein", "Abbrechen"} << "Abbrechen" << Answer::Cancel;
        QTest::newRow("information") << BoxKind::Information << Buttons::Ok << "Information"
                                     << int(QMessageBox::Information) << QStringList{"OK"} << "OK" << Answer::Ok;
        QTest::newRow("failure") << BoxKind::Failure << Buttons::Ok << "Stylograf" << int(QMessageBox::Critical)
                                 << QStringList{"OK"} << "OK" << Answer::Ok;
    }
    // The handler runs inside the modal loop that message starts. It can only record what the box
    // showed, so the comparisons happen after message returns.
    void messageBoxes()
    {
        QFETCH(BoxKind, kind);
        QFETCH(Buttons, buttons);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        QFETCH(QStringList, buttonTexts);
        QFETCH(QString, click);
        QFETCH(Answer, answer);
        QString seenCaption, seenText;
        // The -1 start value means a box that never appeared fails the icon comparison instead of
        // passing by chance.
        int seenIcon = -1;
        QStringList seenButtons;
        whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            // Any other modal is closed so that message returns instead of blocking the test run.
            // The recorded values then stay empty and the comparisons fail.
            if (!box) {
                modal->close();
                return;
            }
            seenCaption = box->windowTitle();
            seenText = box->text();
            seenIcon = box->icon();
            seenButtons = ::buttonTexts(box);
            // The match is by the exact text, ampersand included. The click ends the modal loop,
            // and message then returns the Answer for that button.
            for (QAbstractButton *b : box->buttons()) {
                if (b->text() == click)
                    b->click();
            }
        });
        QtDialogs dialogs;
        // message is called after whenModal, so the polling timer fires inside its modal loop.
        QCOMPARE(dialogs.message(kind, QStringLiteral("Frage?"), buttons), answer);
        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenText, QStringLiteral("Frage?"));
        QCOMPARE(seenIcon, icon);
        QCOMPARE(seenButtons, buttonTexts);
    }

    // A question whose Nein discards text: Ja and Nein shown; Escape and the box's
    // close button answer Cancel (where a plain Ja/Nein question answers Nein).
    void dismissingAQuestion_data()
    {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<bool>("closeButton"); // else Escape
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Escape") << Buttons::YesNoDismissable << false << Answer::Cancel;
        QTest::newRow("close button") << Buttons::YesNoDismissable << true << Answer::Cancel;
        // This row is the contrast case: Escape on a plain Yes/No box must give No, not Cancel.
        QTest::newRow("Escape on a plain question") << Buttons::YesNo << false << Answer::No;
    }
    void dismissingAQuestion()
    {
        QFETCH(Buttons, buttons);
        QFETCH(bool, closeButton);
        QFETCH(Answer, answer);
        QStringList shown;
        whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            // Only buttons visible within the box are collected, so a button the box holds but
            // hides does not count as shown.
            for (QAbstractButton *b : box->buttons()) {
                if (b->isVisibleTo(box))
                    shown << b->text();
            }
            if (closeButton)
                box->close();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        QtDialogs dialogs;
        QCOMPARE(dialogs.message(BoxKind::Plain, QStringLiteral("Speichern?"), buttons), answer);
        QCOMPARE(shown, (QStringList{"&Ja", "&Nein"}));
    }

    // Start-up hides the pointer; its error boxes still show one.
    void boxesShowThePointerWhileStartUpHidesIt()
    {
        // This reproduces the blank override cursor that start-up sets. The handler samples the
        // cursor while the box is up. Afterwards the blank cursor must be back, and a single
        // restore must empty the override stack, so message must undo exactly what it pushed.
        QApplication::setOverrideCursor(Qt::BlankCursor);
        Qt::CursorShape during = Qt::BlankCursor;
        whenModal([&](QWidget *modal) {
            during = QApplication::overrideCursor()->shape();
            modal->close();
        });
        QtDialogs dialogs;
        dialogs.message(BoxKind::Failure, QStringLiteral("kaputt"), Buttons::Ok);
        QCOMPARE(during, Qt::ArrowCursor);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BlankCursor);
        QApplication::restoreOverrideCursor();
        QVERIFY(!QApplication::overrideCursor());
    }

    // Typing "Color" over the history {"color", "font"} must replace the entry that differs only
    // in case and put the new text first, which gives {"Color", "font"}.
    void searchDialog()
    {
        QString caption;
        whenModal([&](QWidget *modal) {
            caption = modal->windowTitle();
            // The test finds the widgets by object name, so renaming "cbSearchText" in the dialog
            // changes what this test reaches.
            modal->findChild<QComboBox *>(QStringLiteral("cbSearchText"))->setEditText(QStringLiteral("Color"));
            modal->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        QtDialogs dialogs;
        FindReplace::SearchState state;
        state.searchHistory = {QStringLiteral("color"), QStringLiteral("font")};
        QVERIFY(dialogs.editSearch(state, false));
        QCOMPARE(caption, QStringLiteral("Search Text"));
        QCOMPARE(state.searchText, QStringLiteral("Color"));
        QCOMPARE(state.searchHistory, (QStringList{"Color", "font"}));
    }

    // The fields keep the text exactly as typed (no completion from the history in
    // another case or to a longer entry), and Enter runs the search.
    void searchFieldsKeepTheTypedText_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("remembered");
        // Ten entries, t0 to t9, fill the history to the size the "eleventh text" row expects to
        // be kept.
        QStringList ten;
        for (int i = 0; i < 10; ++i)
            ten << QStringLiteral("t%1").arg(i);
        QTest::newRow("another case of an entry")
            << false << QStringList{"color", "font"} << "Color" << QStringList{"Color", "font"};
        QTest::newRow("the start of an entry")
            << false << QStringList{"font-size"} << "font" << QStringList{"font", "font-size"};
        QTest::newRow("a new text goes on top") << false << QStringList{"a", "b"} << "c" << QStringList{"c", "a", "b"};
        // "new" goes on top and t9 is dropped, which leaves ten entries: new, then t0 to t8.
        QTest::newRow("an eleventh text drops the oldest")
            << false << ten << "new" << QStringList{"new"} + ten.mid(0, 9);
        QTest::newRow("replacement in another case") << true << QStringList{"color"} << "Color" << QStringList{"Color"};
        QTest::newRow("replacement, the start of an entry")
            << true << QStringList{"font-size"} << "font" << QStringList{"font", "font-size"};
    }
    void searchFieldsKeepTheTypedText()
    {
        QFETCH(bool, replace);
        QFETCH(QStringList, history);
        QFETCH(QString, typed);
        QFETCH(QStringList, remembered);
        // The field is cleared and then typed into key by key, so any completion the combo box
        // would offer gets its chance to alter the text. Return is expected to accept the dialog.
        whenModal([&](QWidget *modal) {
            auto *field = modal->findChild<QComboBox *>(replace ? QStringLiteral("cbReplaceText")
                                                                : QStringLiteral("cbSearchText"));
            field->lineEdit()->clear();
            QTest::keyClicks(field->lineEdit(), typed);
            QTest::keyClick(field->lineEdit(), Qt::Key_Return);
            // If Return left the dialog open, closing it ends the modal loop so the test does not
            // hang.
            if (modal->isVisible()) // Enter did not run the search
                modal->close();
        });
        QtDialogs dialogs;
        FindReplace::SearchState state;
        // "last" is set up front so the replace rows can check that editing the replacement leaves
        // the search text untouched.
        state.searchText = QStringLiteral("last");
        (replace ? state.replaceHistory : state.searchHistory) = history;
        QVERIFY(dialogs.editSearch(state, replace));
        QCOMPARE(replace ? state.replaceText : state.searchText, typed);
        QCOMPARE(replace ? state.replaceHistory : state.searchHistory, remembered);
        if (replace)
            QCOMPARE(state.searchText, QStringLiteral("last"));
    }

    void searchFieldsAreWideEnough()
    {
        // Starting at 0 makes a dialog that never appeared fail the check. QVERIFY2 then prints
        // the measured width.
        int width = 0;
        whenModal([&](QWidget *modal) {
            width = modal->findChild<QComboBox *>(QStringLiteral("cbSearchText"))->width();
            modal->close();
        });
        QtDialogs dialogs;
        FindReplace::SearchState state;
        // The dialog is opened in replace mode, but it is the search field whose width is
        // measured.
        dialogs.editSearch(state, true);
        QVERIFY2(width >= 250, qPrintable(QString::number(width)));
    }

    void confirmationDialog()
    {
        QString caption, question;
        QPoint placedAt;
        // Caption, label and position are captured before the click, because clicking "Yes to
        // &all" closes the dialog. That answer must come back as ReplaceRest.
        whenModal([&](QWidget *modal) {
            caption = modal->windowTitle();
            question = modal->findChild<QLabel *>(QStringLiteral("confirmationLabel"))->text();
            placedAt = modal->pos();
            for (QPushButton *b : modal->findChildren<QPushButton *>()) {
                if (b->text() == QLatin1String("Yes to &all"))
                    b->click();
            }
        });
        QtDialogs dialogs;
        const QRect area(100, 100, 600, 300);
        QCOMPARE(dialogs.confirmReplace(QStringLiteral("a"), area, 150, 120, 136),
                 FindReplace::ReplaceAnswer::ReplaceRest);
        QCOMPARE(caption, QStringLiteral("Confirm replace"));
        QCOMPARE(question, QStringLiteral("Replace this occurence of \"a\"?"));
        QCOMPARE(placedAt.y(), 140); // below the match line
    }

    void openDialogOffersTheFilters()
    {
        QStringList filters;
        QString suffix;
        // Closing the file dialog cancels it, so openStyleSheetFile must return an empty string.
        // The filters and default suffix are read before the close.
        whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (dialog) {
                filters = dialog->nameFilters();
                suffix = dialog->defaultSuffix();
            }
            modal->close();
        });
        QtDialogs dialogs;
        QCOMPARE(dialogs.openStyleSheetFile(), QString()); // cancelled
        QCOMPARE(filters, (QStringList{"CSS-Dateien (*.css)", "HTML-Dateien (*.htm *.html)", "Alle Dateien (*)"}));
        QCOMPARE(suffix, QStringLiteral("css"));
    }

    // The picture dialog shows each type's description once, and the chosen picture.
    void pictureDialogShowsThePicture()
    {
        // The test writes a 400 by 200 blue PNG into a temporary directory for the dialog to
        // preview.
        QTemporaryDir dir;
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString file = dir.filePath(QStringLiteral("bg.png"));
        QVERIFY(picture.save(file));
        QStringList captions;
        QSize shown;
        whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (dialog) {
                const auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
                // If no combo named "fileTypeCombo" is found, the loop adds nothing and the
                // captions comparison fails.
                for (int i = 0; types && i < types->count(); ++i)
                    captions << types->itemText(i);
                dialog->setDirectory(dir.path());
                dialog->selectFile(file);
                // The signal is emitted by hand so that whatever is connected to currentChanged,
                // here the preview, updates before its pixmap is read.
                emit dialog->currentChanged(file);
                if (auto *preview = dialog->findChild<QLabel *>(QStringLiteral("picturePreview")))
                    shown = preview->pixmap().size();
            }
            modal->close();
        });
        QtDialogs dialogs;
        QCOMPARE(dialogs.openPictureFile(), QString());
        QCOMPARE(
            captions,
            (QStringList{"Alle (*.gif;*.ani;*.pcx;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.png)",
                         "CompuServe GIF Image (*.gif)", "ANI Image (*.ani)", "PCX Image (*.pcx)",
                         "JPEG-Grafikdatei (*.jpg)", "JPEG-Grafikdatei (*.jpeg)", "Bitmaps (*.bmp)", "Symbole (*.ico)",
                         "Erweiterte Metadateien (*.emf)", "Metadateien (*.wmf)", "Portable Network Grafic (*.png)"}));
        // 400 by 200 shrinks by a factor of 0.4 to 160 by 80, so the 2:1 proportion is kept.
        QCOMPARE(shown, QSize(160, 80)); // scaled into the preview, proportions kept
    }
};

QTEST_MAIN(TestQtDialogs)
#include "tst_qt_dialogs.moc"
