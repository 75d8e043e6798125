// The Help menu and the about box on the real main window.

#include "MainWindowFixture.h"
#include "core/base/ProductInfo.h"
#include "core/base/Version.h"
#include "ui/help_about/AboutDialog.h"
#include "ui/help_about/HoverLink.h"

#include <QEnterEvent>

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        f = std::make_unique<MainWindowFixture>();
        f->open();
    }
    void cleanup() { f.reset(); }

    // Without Hilfe.html in the fixture's folder, the action shows one information box and opens
    // nothing. Once the file exists, the action opens it as a local file URL, and the count of
    // asked boxes stays at one.
    void helpFileOpensOrIsMissing()
    {
        f->action("actionHelp")->trigger();
        QCOMPARE(f->dialogs.askedTexts(), QStringList{UiTexts::stored(UiText::HelpMissing)});
        QCOMPARE(f->dialogs.asked[0].kind, BoxKind::Information);
        QVERIFY(f->dialogs.opened.isEmpty());
        f->put(QStringLiteral("Hilfe.html"), "<html></html>");
        f->action("actionHelp")->trigger();
        QCOMPARE(f->dialogs.opened, QList<QUrl>{QUrl::fromLocalFile(f->path(QStringLiteral("Hilfe.html")))});
        QCOMPARE(f->dialogs.asked.size(), 1);
    }

    // Each row gives whether the fake dialogs report a connection, the answer queued for a
    // question, and whether the link is expected to open.
    void webLinks_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("opened");
        // When online, no question is asked, so the queued No is never read.
        QTest::newRow("online") << true << Answer::No << true;
        QTest::newRow("offline, Yes") << false << Answer::Yes << true;
        QTest::newRow("offline, No") << false << Answer::No << false;
        QTest::newRow("offline, Cancel") << false << Answer::Cancel << false;
    }
    void webLinks()
    {
        QFETCH(bool, online);
        QFETCH(Answer, answer);
        QFETCH(bool, opened);
        f->dialogs.online = online;
        f->dialogs.answers << answer;
        // The eighth link action is expected to open entry 7 of kWebLinks.
        f->action("actionLink8")->trigger();
        QCOMPARE(f->dialogs.opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(f->dialogs.opened[0], QUrl(QString::fromLatin1(kWebLinks[7])));
        // When offline, one error box with Yes, No and Cancel asks the stored offline question,
        // and only Yes leads to the link being opened.
        QCOMPARE(f->dialogs.asked.size(), online ? 0 : 1);
        if (!online) {
            QCOMPARE(f->dialogs.asked[0].kind, BoxKind::Error);
            QCOMPARE(f->dialogs.asked[0].buttons, Buttons::YesNoCancel);
            QCOMPARE(f->dialogs.asked[0].text, UiTexts::stored(UiText::OfflineQuestion));
        }
    }

    void aboutBox()
    {
        AboutDialog &box = f->window->aboutBox();
        QCOMPARE(box.windowTitle(), QStringLiteral("Info"));
        // The box's size is compared exactly, in pixels.
        QCOMPARE(box.size(), QSize(346, 269));
        QCOMPARE(box.findChild<QLabel *>(QStringLiteral("versionLabel"))->text(),
                 QStringLiteral("Version ") + versionString());
        QCOMPARE(box.findChild<QLabel *>(QStringLiteral("creditLabel"))->text(), UiTexts::stored(UiText::AboutCredit));
        box.show();
        // The same enter event, at a point inside the link, is reused for both links. Entering
        // makes a link hovered and underlined, and leaving clears the hover state.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(box.findChild<HoverLink *>(QStringLiteral("contactLink")), &enter);
        QVERIFY(box.findChild<HoverLink *>(QStringLiteral("contactLink"))->hovered());
        QVERIFY(box.findChild<HoverLink *>(QStringLiteral("contactLink"))->font().underline());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(box.findChild<HoverLink *>(QStringLiteral("contactLink")), &leave);
        QCoreApplication::sendEvent(box.findChild<HoverLink *>(QStringLiteral("homePageLink")), &enter);
        QVERIFY(!box.findChild<HoverLink *>(QStringLiteral("contactLink"))->hovered());
        QVERIFY(box.findChild<HoverLink *>(QStringLiteral("homePageLink"))->hovered());
        // The two clicks open a mailto URL and then kHomePageAddress, in click order.
        QTest::mouseClick(box.findChild<HoverLink *>(QStringLiteral("contactLink")), Qt::LeftButton);
        QTest::mouseClick(box.findChild<HoverLink *>(QStringLiteral("homePageLink")), Qt::LeftButton);
        QCOMPARE(f->dialogs.opened.size(), 2);
        QCOMPARE(f->dialogs.opened[0].scheme(), QStringLiteral("mailto"));
        QCOMPARE(f->dialogs.opened[1], QUrl(QString::fromLatin1(kHomePageAddress)));
        QVERIFY(f->dialogs.asked.isEmpty()); // no connection question for the box's own links
    }

private:
    std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
