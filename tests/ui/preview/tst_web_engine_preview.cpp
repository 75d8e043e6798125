// The preview in the real browser engine.

#include "PageScript.h"
#include "TestFiles.h"
#include "core/analysis/StyleSheetParser.h"
#include "core/base/WholeFile.h"
#include "core/preview/PreviewPage.h"
#include "ui/app/Startup.h"
#include "ui/preview/WebEnginePreview.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString pageFor(const QString &sheet)
{
    return PreviewPage::buildPage(joinAndStripComments(sheet.split(QLatin1Char('\n'))).text);
}

bool show(WebEnginePreview &preview, const QString &html, const QString &folder = {})
{
    QSignalSpy shown(&preview, &WebEnginePreview::pageShown);
    preview.showPage(html, folder);
    return shown.wait(120000);
}

// The page of a sheet, loaded or updated where it is shown.
bool showSheet(WebEnginePreview &preview, const QString &flatText, const QString &folder = {})
{
    QSignalSpy shown(&preview, &WebEnginePreview::pageShown);
    preview.showSheet(PreviewPage::buildParts(flatText), folder);
    return shown.wait(120000);
}

// The user's page with a sheet, until it is shown with the sheet in it.
bool showOwn(WebEnginePreview &preview, const QString &pageFile, const QString &sheetFile, const QString &style)
{
    QFile file(pageFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QSignalSpy shown(&preview, &WebEnginePreview::pageShown);
    preview.showOwnPage(pageFile, QString::fromUtf8(file.readAll()), sheetFile, style);
    return shown.wait(120000);
}

// A site of its own: a page linking the sheet under edit and another sheet, with a
// picture in a sub-folder, a script, a remote picture, a picture outside the site and
// a link to another page.
struct Site
{
    QTemporaryDir dir;
    QString page, sheet;
    QTcpServer remote;

    Site()
    {
        QDir root(dir.path());
        root.mkpath(QStringLiteral("site/css"));
        root.mkpath(QStringLiteral("site/img"));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(root.filePath(QStringLiteral("site/img/a.png")));
        picture.save(root.filePath(QStringLiteral("outside.png")));
        remote.listen(QHostAddress::LocalHost);
        page = root.filePath(QStringLiteral("site/index.html"));
        sheet = root.filePath(QStringLiteral("site/css/style.css"));
        writeFile(sheet, "p { color: rgb(9, 9, 9) }");
        writeFile(root.filePath(QStringLiteral("site/other.css")), "p { background-color: rgb(0, 0, 200) }");
        writeFile(page,
                  QStringLiteral("<!DOCTYPE html><html><head><title>Mine</title>"
                                 "<link rel=\"stylesheet\" href=\"css/style.css?v=3\">"
                                 "<link rel=\"stylesheet\" href=\"other.css\"></head>"
                                 "<body style=\"height: 5000px\"><p id=\"t\">before</p>"
                                 "<script>document.getElementById('t').textContent = 'after'</script>"
                                 "<img src=\"img/a.png\"><img src=\"../outside.png\">"
                                 "<img src=\"http://127.0.0.1:%1/x.png\"><a id=\"l\" href=\"more.html\">more</a>"
                                 "</body></html>")
                      .arg(remote.serverPort())
                      .toUtf8());
    }
};

} // namespace

class TestWebEnginePreview : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        preview = std::make_unique<WebEnginePreview>();
        preview->resize(600, 300);
        preview->show();
    }
    void cleanup() { preview.reset(); }

    void sampleFollowsTheSheet()
    {
        QVERIFY(show(*preview, pageFor(QStringLiteral("p { color: rgb(1, 2, 3) }\n.x { font-weight: bold }"))));
        QCOMPARE(evaluate(*preview, QStringLiteral("getComputedStyle(document.querySelector('p')).color")).toString(),
                 QStringLiteral("rgb(1, 2, 3)"));
        QCOMPARE(evaluate(*preview, QStringLiteral("document.querySelector('span.x').textContent")).toString(),
                 QStringLiteral("Klasse: .x"));
    }

    // Drawn through the graphics path the program chooses (Qt Quick's software
    // renderer): the page's colours reach the widget's pixels.
    void pageReachesTheScreen()
    {
        QVERIFY(show(*preview, pageFor(QStringLiteral("body { background: rgb(200, 0, 100) }"))));
        const bool drawn = QTest::qWaitFor(
            [&] {
                const QImage image = preview->view()->grab().toImage();
                return !image.isNull()
                    && image.pixelColor(image.width() / 2, image.height() - 5) == QColor(200, 0, 100);
            },
            20000);
        QVERIFY(drawn);
    }

    void pageScriptsDoNotRun()
    {
        QVERIFY(show(*preview,
                     QStringLiteral("<html><body><p id=\"t\">before</p>"
                                    "<script>document.getElementById('t').textContent='after'</script>"
                                    "</body></html>")));
        QCOMPARE(evaluate(*preview, QStringLiteral("document.getElementById('t').textContent")).toString(),
                 QStringLiteral("before"));
    }

    void remoteAddressesAreNeverAsked()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString remote = QStringLiteral("http://127.0.0.1:%1/x.png").arg(server.serverPort());
        QVERIFY(show(*preview,
                     pageFor(QStringLiteral("@import url(http://127.0.0.1:%1/a.css);\n"
                                            "p { background-image: url(%2) }")
                                 .arg(server.serverPort())
                                 .arg(remote))));
        QTest::qWait(300);
        QVERIFY(!server.hasPendingConnections());
        QVERIFY(!server.waitForNewConnection(200));
    }

    void relativePicturesComeFromTheSheetsFolder()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("images"));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString file = dir.filePath(QStringLiteral("images/bg.png"));
        QVERIFY(picture.save(file));
        QString html = pageFor(QStringLiteral("p { background-image: url(images/bg.png) }"));
        QVERIFY(show(*preview, html, dir.path()));
        QTRY_VERIFY_WITH_TIMEOUT(preview->servedFiles().contains(file), 10000);

        // An untitled sheet has no folder: nothing is looked up.
        QVERIFY(show(*preview, html.replace(QLatin1String("p {"), QLatin1String("div {"))));
        QTest::qWait(300);
        QCOMPARE(preview->servedFiles().count(file), 1);
    }

    // A folder whose name is not UTF-8 (the file system's bytes) shows the page and
    // serves the pictures beside the sheet all the same.
    void aFolderNamedInAnotherEncoding()
    {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path())
            + "/Gr\xf6\xdf"
              "e";
        const QByteArray file = folder + "/bg.png";
        // QTemporaryDir cannot remove names that are not UTF-8: their bytes go here.
        const auto removeThem = qScopeGuard([&] {
            ::unlink(file.constData());
            ::rmdir(folder.constData());
        });
        QVERIFY(::mkdir(folder.constData(), 0700) == 0);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(&buffer, "PNG"));
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        QVERIFY(::write(fd, png.constData(), size_t(png.size())) == png.size());
        ::close(fd);
        QVERIFY(show(*preview, pageFor(QStringLiteral("p { color: rgb(1, 2, 3); background-image: url(bg.png) }")),
                     fileNameFromLocal(folder)));
        QCOMPARE(evaluate(*preview, QStringLiteral("getComputedStyle(document.querySelector('p')).color")).toString(),
                 QStringLiteral("rgb(1, 2, 3)"));
        QTRY_VERIFY_WITH_TIMEOUT(preview->servedFiles().contains(fileNameFromLocal(file)), 10000);
    }

    // Hostile sheets: nothing runs, the page stays ours, later rules still apply, and
    // nothing is fetched from the network or from outside the sheet's folder.
    void hostileSheetsStayInThePreview_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("inPlace"); // loaded, or written into a sheet's page already shown
        const std::pair<const char *, const char *> rows[] = {
            {"style element closed early", "h1 </style><script>document.title='ran'</script><img src=\"pic.png\"> {}"},
            {"meta refresh in an ID", "#y<meta http-equiv=\"refresh\" content=\"0;url=pic.png\"> {}"},
            {"meta refresh as an element", "meta http-equiv=refresh content=0;url=pic.png {}"},
            {"frame of a file outside the folder", "iframe src=../secret.png {}"},
            {"frame of a system file", "iframe src=/etc/hostname {}"},
            {"frame of the network", "iframe src=http://127.0.0.1:%PORT%/frame {}"},
            {"object", "object data=../secret.png type=image/png {}"},
            {"javascript addresses",
             "p { background-image: url(javascript:document.title='ran') } embed src=javascript:document.title='ran' "
             "{}"},
            {"data frame", "iframe src=data:text/html,<b>framed</b> {}"},
            {"remote import and picture",
             "@import url(http://127.0.0.1:%PORT%/a.css); p { background: url(http://127.0.0.1:%PORT%/x.png) }"},
            {"pictures outside the folder",
             "p { background: url(../secret.png) } h1 { background: url(/etc/hostname) } h2 { background: "
             "url(file:///etc/hostname) } h3 { background: url(link.png) } h4 { background: url(t.txt) }"},
            {"base address and form", "base href=http://127.0.0.1:%PORT%/ {} form action=http://127.0.0.1:%PORT%/f {}"},
        };
        for (const auto &[name, sheet] : rows) {
            QTest::newRow(name) << QString::fromUtf8(sheet) << false;
            QTest::newRow((QByteArray(name) + ", in place").constData()) << QString::fromUtf8(sheet) << true;
        }
    }
    void hostileSheetsStayInThePreview()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, inPlace);
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        sheet.replace(QLatin1String("%PORT%"), QString::number(listener.serverPort()));
        QTemporaryDir dir;
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(dir.filePath(QStringLiteral("secret.png"))));
        QDir(dir.path()).mkpath(QStringLiteral("sheet"));
        const QString folder = dir.filePath(QStringLiteral("sheet"));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("secret.png")), folder + QStringLiteral("/link.png")));
        writeFile(folder + QStringLiteral("/t.txt"), "text beside the sheet");

        const QString last = QStringLiteral("p.after { color: rgb(1, 2, 3) }");
        const QString flat = joinAndStripComments({sheet, last}).text;
        const int rules = PreviewPage::buildSamples(flat).count(QLatin1String("\r\n"));
        if (inPlace) {
            QVERIFY(showSheet(*preview, QStringLiteral(" p { color: red }"), folder));
            QSignalSpy started(preview->view()->page(), &QWebEnginePage::loadStarted);
            QVERIFY(showSheet(*preview, flat, folder));
            QCOMPARE(started.count(), 0);
        } else {
            QVERIFY(show(*preview, PreviewPage::buildPage(flat), folder));
        }
        const QUrl shown = preview->view()->url();
        QTest::qWait(500); // time for a refresh, a frame or a request to go out

        QCOMPARE(preview->view()->url(), shown);
        QCOMPARE(evaluate(*preview, QStringLiteral("document.title")).toString(), QStringLiteral("Original"));
        QCOMPARE(evaluate(*preview, QStringLiteral("document.querySelectorAll('script').length")).toInt(), 0);
        QCOMPARE(evaluate(*preview, QStringLiteral("document.querySelectorAll('style').length")).toInt(), 1);
        QCOMPARE(evaluate(*preview, QStringLiteral("document.querySelectorAll('br').length")).toInt(), rules);
        QCOMPARE(
            evaluate(*preview, QStringLiteral("getComputedStyle(document.querySelector('p.after')).color")).toString(),
            QStringLiteral("rgb(1, 2, 3)"));
        QVERIFY(!listener.hasPendingConnections());
        QVERIFY(!listener.waitForNewConnection(100));
        QCOMPARE(preview->servedFiles(), QStringList());
    }

    // A click on a link sample is refused: the preview keeps showing the sheet.
    void linksDoNotLeaveThePage()
    {
        QVERIFY(show(*preview, pageFor(QStringLiteral("a { color: rgb(1, 2, 3) } a.x {} #n:hover {}"))));
        const QUrl shown = preview->view()->url();
        for (const QString &selector : {QStringLiteral("a"), QStringLiteral("a.x"), QStringLiteral("a[id]")}) {
            evaluate(*preview, QStringLiteral("document.querySelector('%1').click(), 1").arg(selector));
            QTest::qWait(300);
            QCOMPARE(preview->view()->url(), shown);
            QCOMPARE(
                evaluate(*preview, QStringLiteral("getComputedStyle(document.querySelector('a')).color")).toString(),
                QStringLiteral("rgb(1, 2, 3)"));
        }
    }

    // The user's own page shows with the sheet under edit in place of its link (its
    // order among the page's sheets kept), from its own folder and those below it only,
    // without its scripts, remote files or a way off the page.
    void ownPageWithItsLinkedSheet()
    {
        Site site;
        QSignalSpy refused(preview.get(), &WebEnginePreview::navigationRefused);
        QVERIFY(showOwn(*preview, site.page, site.sheet, QStringLiteral("p { color: rgb(1, 2, 3) }")));
        const auto style = [&](const char *property) {
            return evaluate(
                       *preview,
                       QStringLiteral("getComputedStyle(document.getElementById('t')).%1").arg(QLatin1String(property)))
                .toString();
        };
        QCOMPARE(style("color"), QStringLiteral("rgb(1, 2, 3)"));
        QTRY_COMPARE_WITH_TIMEOUT(style("backgroundColor"), QStringLiteral("rgb(0, 0, 200)"), 10000);
        QCOMPARE(evaluate(*preview,
                          QStringLiteral("[].map.call(document.head.children, function (e) {"
                                         " return e.tagName + (e.hasAttribute('data-stylograf-sheet') ? '*' : '');"
                                         " }).join(' ')"))
                     .toString(),
                 QStringLiteral("META TITLE STYLE* LINK"));
        QCOMPARE(evaluate(*preview, QStringLiteral("document.getElementById('t').textContent")).toString(),
                 QStringLiteral("before"));
        QCOMPARE(evaluate(*preview, QStringLiteral("document.title")).toString(), QStringLiteral("Mine"));
        const QString picture = QDir(site.dir.path()).filePath(QStringLiteral("site/img/a.png"));
        QTRY_VERIFY_WITH_TIMEOUT(preview->servedFiles().contains(picture), 10000);
        QVERIFY(!preview->servedFiles().contains(QDir(site.dir.path()).filePath(QStringLiteral("outside.png"))));
        QVERIFY(!site.remote.waitForNewConnection(300));

        const QUrl shown = preview->view()->url();
        evaluate(*preview, QStringLiteral("document.getElementById('l').click(), 1"));
        QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 1, 5000);
        QCOMPARE(refused.first().first().toUrl().fileName(), QStringLiteral("more.html"));
        QTest::qWait(200);
        QCOMPARE(preview->view()->url(), shown);
    }

    // A page that does not link the sheet gets it at the end of its head, after its
    // own sheets, which it then overrides.
    void ownPageWithoutTheLink()
    {
        Site site;
        const QString elsewhere = QDir(site.dir.path()).filePath(QStringLiteral("elsewhere.css"));
        QVERIFY(showOwn(*preview, site.page, elsewhere, QStringLiteral("p { background-color: rgb(5, 5, 5) }")));
        QCOMPARE(
            evaluate(*preview, QStringLiteral("document.head.lastElementChild.hasAttribute('data-stylograf-sheet')"))
                .toBool(),
            true);
        QTRY_COMPARE_WITH_TIMEOUT(
            evaluate(*preview, QStringLiteral("getComputedStyle(document.getElementById('t')).backgroundColor"))
                .toString(),
            QStringLiteral("rgb(5, 5, 5)"), 10000);
        QCOMPARE(evaluate(*preview, QStringLiteral("document.querySelectorAll('link').length")).toInt(), 2);
    }

    // A key changes the sheet in the page where it stands: no load, and the page keeps
    // its scroll position; another page loads anew.
    void ownPageUpdatesInPlace()
    {
        Site site;
        QVERIFY(showOwn(*preview, site.page, site.sheet, QStringLiteral("p { color: rgb(1, 0, 0) }")));
        evaluate(*preview, QStringLiteral("window.scrollTo(0, 1200), 1"));
        QSignalSpy started(preview->view()->page(), &QWebEnginePage::loadStarted);
        for (int i = 2; i <= 4; ++i)
            QVERIFY(showOwn(*preview, site.page, site.sheet, QStringLiteral("p { color: rgb(%1, 0, 0) }").arg(i)));
        QCOMPARE(started.count(), 0);
        QCOMPARE(evaluate(*preview, QStringLiteral("getComputedStyle(document.getElementById('t')).color")).toString(),
                 QStringLiteral("rgb(4, 0, 0)"));
        QCOMPARE(evaluate(*preview, QStringLiteral("window.scrollY")).toInt(), 1200);
        QCOMPARE(evaluate(*preview, QStringLiteral("document.querySelectorAll('style[data-stylograf-sheet]').length"))
                     .toInt(),
                 1);

        // The samples again, then the page again: each loads.
        QVERIFY(showSheet(*preview, QStringLiteral(" p { color: rgb(7, 0, 0) }"), site.dir.path()));
        QVERIFY(showOwn(*preview, site.page, site.sheet, QStringLiteral("p { color: rgb(8, 0, 0) }")));
        QCOMPARE(started.count(), 2);
        QCOMPARE(evaluate(*preview, QStringLiteral("getComputedStyle(document.getElementById('t')).color")).toString(),
                 QStringLiteral("rgb(8, 0, 0)"));
    }

    // The width chooser lays the page out at a phone's, a tablet's or a desktop's width,
    // scaled to fit where the display is narrower, so that @media rules can be tried.
    void pageWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("innerWidth"); // 0: the view's own
        QTest::addColumn<QString>("colour");
        QTest::newRow("the display's own, 600 px") << 0 << 0 << "rgb(0, 0, 2)";
        QTest::newRow("phone") << 375 << 375 << "rgb(0, 0, 1)";
        QTest::newRow("tablet, wider than the display") << 768 << 768 << "rgb(0, 0, 2)";
        QTest::newRow("desktop") << 1280 << 1280 << "rgb(0, 0, 3)";
    }
    void pageWidths()
    {
        QFETCH(int, width);
        QFETCH(int, innerWidth);
        QFETCH(QString, colour);
        QVERIFY(show(*preview,
                     pageFor(QStringLiteral("p { color: rgb(0, 0, 3) }\n"
                                            "@media (max-width: 800px) { p { color: rgb(0, 0, 2) } }\n"
                                            "@media (max-width: 400px) { p { color: rgb(0, 0, 1) } }"))));
        auto *chooser = preview->findChild<QComboBox *>(QStringLiteral("previewWidth"));
        QSignalSpy chosen(preview.get(), &PreviewDisplay::pageWidthChosen);
        chooser->setCurrentIndex(chooser->findData(width));
        emit chooser->activated(chooser->currentIndex());
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toInt(), width);
        const int expected = innerWidth ? innerWidth : preview->view()->width();
        QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(evaluate(*preview, QStringLiteral("window.innerWidth")).toInt() - expected) <= 2, 10000);
        QCOMPARE(evaluate(*preview, QStringLiteral("getComputedStyle(document.querySelector('p')).color")).toString(),
                 colour);
        // The page stays at its width when the display is resized.
        preview->resize(500, 300);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(evaluate(*preview, QStringLiteral("window.innerWidth")).toInt()
                                          - (innerWidth ? innerWidth : preview->view()->width()))
                                     <= 2,
                                 10000);
    }

    // A click on an element tells which of the sheet's selectors match it, the inner
    // of two nested elements as well as the outer, or those of the nearest ancestor
    // that has some; the page's own scripts still do not run.
    void clickedElementsMatchSelectors()
    {
        Site site;
        writeFile(site.page,
                  "<html><body><div class=\"card\" style=\"padding: 10px\" onclick=\"document.title='x'\">"
                  "<p class=\"x\">text <em>more</em></p></div><div style=\"height: 40px\"></div></body></html>");
        QVERIFY(showOwn(*preview, site.page, site.sheet, QStringLiteral("p { color: red }")));
        const QStringList selectors{"div", ".card", ".card p", "p.x", ".x::before", "a:hover", "[broken", "#n"};
        // Clicked with the mouse where the element shows, at the page's scale too.
        const auto clickAndMatch = [&](const QString &element) {
            QSignalSpy clicked(preview.get(), &PreviewDisplay::elementClicked);
            if (!clickElement(*preview, element) || clicked.isEmpty())
                return QStringList{"no click"};
            QStringList matched{"no answer"};
            preview->matchClickedElement(selectors, [&](const QStringList &m) { matched = m; });
            if (!QTest::qWaitFor([&] { return matched != QStringList{"no answer"}; }, 5000))
                qWarning("no answer");
            return matched;
        };
        QCOMPARE(clickAndMatch(QStringLiteral("p")), QStringList({".card p", "p.x", ".x::before"}));
        QCOMPARE(clickAndMatch(QStringLiteral("div")), QStringList({"div", ".card"}));
        // An element no selector names gives its nearest styled ancestor's.
        QCOMPARE(clickAndMatch(QStringLiteral("em")), QStringList({".card p", "p.x", ".x::before"}));
        preview->setPageWidth(1280); // scaled down to a third or so
        QCOMPARE(clickAndMatch(QStringLiteral("p")), QStringList({".card p", "p.x", ".x::before"}));
        QCOMPARE(evaluate(*preview, QStringLiteral("document.title")).toString(), QString());
    }

    void theNewestPageWins()
    {
        QSignalSpy shown(preview.get(), &WebEnginePreview::pageShown);
        for (int i = 1; i <= 5; ++i)
            preview->showPage(pageFor(QStringLiteral("p { color: rgb(%1, 0, 0) }").arg(i)), {});
        QVERIFY(shown.wait(20000));
        QCOMPARE(evaluate(*preview, QStringLiteral("getComputedStyle(document.querySelector('p')).color")).toString(),
                 QStringLiteral("rgb(5, 0, 0)"));
        QTest::qWait(300);
        QCOMPARE(shown.size(), 1); // the replaced pages are never reported as shown
    }

    // A sheet's page is updated where it is shown, without a new load, while its folder
    // stays; another folder loads the page anew, so that its addresses resolve there.
    void aSheetIsUpdatedWhereItIsShown()
    {
        QTemporaryDir dir;
        QVERIFY(showSheet(*preview, QStringLiteral(" p { color: rgb(1, 0, 0) }"), dir.path()));
        QSignalSpy started(preview->view()->page(), &QWebEnginePage::loadStarted);
        QSignalSpy shown(preview.get(), &WebEnginePreview::pageShown);
        for (int i = 2; i <= 4; ++i)
            preview->showSheet(PreviewPage::buildParts(QStringLiteral(" p { color: rgb(%1, 0, 0) } .k%1 {}").arg(i)),
                               dir.path());
        QVERIFY(shown.wait(20000));
        QTest::qWait(300);
        QCOMPARE(shown.count(), 1); // the replaced updates are never reported as shown
        QCOMPARE(started.count(), 0);
        QCOMPARE(evaluate(*preview, QStringLiteral("getComputedStyle(document.querySelector('p')).color")).toString(),
                 QStringLiteral("rgb(4, 0, 0)"));
        QCOMPARE(evaluate(*preview, QStringLiteral("document.body.innerText.trim().replace(/\\s+/g, ' ')")).toString(),
                 QStringLiteral("Element: p Klasse: .k4"));
        QCOMPARE(evaluate(*preview, QStringLiteral("document.title")).toString(), QStringLiteral("Original"));

        // An update still with the engine when a load replaces it is never reported.
        preview->showSheet(PreviewPage::buildParts(QStringLiteral(" p { color: rgb(9, 0, 0) }")), dir.path());
        QVERIFY(showSheet(*preview, QStringLiteral(" p { color: rgb(5, 0, 0) }")));
        QCOMPARE(started.count(), 1);
        QCOMPARE(evaluate(*preview, QStringLiteral("getComputedStyle(document.querySelector('p')).color")).toString(),
                 QStringLiteral("rgb(5, 0, 0)"));
    }

    // A key in a declaration restyles the samples the page has; a new selector brings
    // new samples, also after the first update and after a load.
    void declarationsKeepTheSamples()
    {
        const auto sheet = [](const QString &rules) { return PreviewPage::buildParts(rules); };
        QVERIFY(showSheet(*preview, QStringLiteral(" p { color: rgb(1, 0, 0) }")));
        const QString mark = QStringLiteral("document.querySelector('p').marked = true");
        const QString marked = QStringLiteral("document.querySelector('p').marked === true");
        const QString colour = QStringLiteral("getComputedStyle(document.querySelector('p')).color");
        const QString text = QStringLiteral("document.body.innerText.trim().replace(/\\s+/g, ' ')");
        evaluate(*preview, mark);
        for (int i = 2; i <= 3; ++i) {
            QSignalSpy shown(preview.get(), &WebEnginePreview::pageShown);
            preview->showSheet(sheet(QStringLiteral(" p { color: rgb(%1, 0, 0) }").arg(i)), {});
            QVERIFY(shown.wait(20000));
            QCOMPARE(evaluate(*preview, colour).toString(), QStringLiteral("rgb(%1, 0, 0)").arg(i));
            QVERIFY(evaluate(*preview, marked).toBool());
        }
        QVERIFY(showSheet(*preview, QStringLiteral(" p { color: rgb(4, 0, 0) } .k {}")));
        QCOMPARE(evaluate(*preview, text).toString(), QStringLiteral("Element: p Klasse: .k"));
        QVERIFY(!evaluate(*preview, marked).toBool());
        // Back to the samples of before: they come again, though the engine had them last
        // but one.
        QVERIFY(showSheet(*preview, QStringLiteral(" p { color: rgb(5, 0, 0) }")));
        QCOMPARE(evaluate(*preview, text).toString(), QStringLiteral("Element: p"));
        QCOMPARE(evaluate(*preview, colour).toString(), QStringLiteral("rgb(5, 0, 0)"));
        // A new load has its own samples.
        QTemporaryDir dir;
        QVERIFY(showSheet(*preview, QStringLiteral(" p { color: rgb(6, 0, 0) } .n {}"), dir.path()));
        QVERIFY(showSheet(*preview, QStringLiteral(" p { color: rgb(7, 0, 0) } .n {}"), dir.path()));
        QCOMPARE(evaluate(*preview, text).toString(), QStringLiteral("Element: p Klasse: .n"));
        QCOMPARE(evaluate(*preview, colour).toString(), QStringLiteral("rgb(7, 0, 0)"));
    }

    // A long sheet goes in pieces: a key sends its own piece only, the others stay as
    // they were, and the page reads as the whole sheet in every step.
    void aKeyChangesItsPieceOfTheSheetOnly()
    {
        QString rules;
        for (int i = 0; i < 6000; ++i)
            rules += QStringLiteral(" .c%1 { margin: 1px }").arg(i);
        const auto sheet = [&](int red) {
            return QStringLiteral(" p { color: rgb(%1, 0, 0) }").arg(red) + rules
                + QStringLiteral(" q { color: blue }");
        };
        QVERIFY(showSheet(*preview, sheet(1)));
        QVERIFY(showSheet(*preview, sheet(2)));
        const QString pieces = QStringLiteral("document.head.getElementsByTagName('style').length");
        const int count = evaluate(*preview, pieces).toInt();
        QVERIFY(count > 2);
        evaluate(*preview,
                 QStringLiteral("Array.prototype.forEach.call(document.head.getElementsByTagName('style'),"
                                " function (s) { s.marked = s.textContent; })"));
        QVERIFY(showSheet(*preview, sheet(3)));
        QCOMPARE(evaluate(*preview,
                          QStringLiteral("Array.prototype.filter.call(document.head.getElementsByTagName("
                                         "'style'), function (s) { return s.marked === s.textContent; })"
                                         ".length"))
                     .toInt(),
                 count - 1);
        const QString colour = QStringLiteral("getComputedStyle(document.querySelector('%1')).color");
        QCOMPARE(evaluate(*preview, colour.arg(QLatin1String("p"))).toString(), QStringLiteral("rgb(3, 0, 0)"));
        QCOMPARE(evaluate(*preview, colour.arg(QLatin1String("q"))).toString(), QStringLiteral("rgb(0, 0, 255)"));
        // A shorter sheet needs fewer pieces; the ones left over go.
        QVERIFY(showSheet(*preview, QStringLiteral(" q { color: rgb(9, 0, 0) }")));
        QCOMPARE(evaluate(*preview, pieces).toInt(), 1);
        QCOMPARE(evaluate(*preview, colour.arg(QLatin1String("q"))).toString(), QStringLiteral("rgb(9, 0, 0)"));
    }

    // On a page whose update costs the engine more than a frame, two seconds of brisk
    // typing update it twice: at the first key and when typing pauses, with the last.
    void costlyUpdatesWaitForAPauseInTyping()
    {
        QString rules;
        for (int i = 0; i < 20000; ++i)
            rules += QStringLiteral(" .c%1 { margin: %2px }").arg(i).arg(i % 7);
        // Every key renames a rule: 20 001 samples anew each time.
        const auto sheet = [&](int key) { return rules + QStringLiteral(" .k%1 { color: rgb(%1, 0, 0) }").arg(key); };
        QVERIFY(showSheet(*preview, sheet(0)));
        QVERIFY(showSheet(*preview, sheet(1))); // an update: its cost is learnt
        evaluate(*preview,
                 QStringLiteral("window.updates = 0; new MutationObserver(() => ++window.updates)"
                                ".observe(document.body, {childList: true})"));
        QSignalSpy shown(preview.get(), &WebEnginePreview::pageShown);
        for (int key = 2; key <= 41; ++key) {
            preview->showSheet(PreviewPage::buildParts(sheet(key)), {});
            QTest::qWait(50);
        }
        QVERIFY(shown.wait(20000));
        QCOMPARE(evaluate(*preview, QStringLiteral("window.updates")).toInt(), 2);
        QCOMPARE(
            evaluate(*preview, QStringLiteral("getComputedStyle(document.querySelector('.k41')).color")).toString(),
            QStringLiteral("rgb(41, 0, 0)"));
        QTest::qWait(500);
        QCOMPARE(shown.count(), 1);
    }

    // A key that leaves the page as it was (in a comment, say) costs the engine nothing.
    void theSamePageIsNotLoadedAgain()
    {
        const QString page = pageFor(QStringLiteral("p { color: red }"));
        QVERIFY(show(*preview, page));
        QSignalSpy started(preview->view()->page(), &QWebEnginePage::loadStarted);
        preview->showPage(page, {});
        QTest::qWait(500);
        QCOMPARE(started.count(), 0);
        // Another folder is another page: its relative addresses resolve elsewhere.
        QTemporaryDir dir;
        QVERIFY(show(*preview, page, dir.path()));
        QVERIFY(show(*preview, pageFor(QStringLiteral("p { color: blue }")), dir.path()));
    }

    // The context menu's switch pauses every animation of the page, also those of samples
    // an update brings; played again, an animation the sheet pauses itself stays paused.
    void animationsPauseAndPlay()
    {
        const QString sheet = QStringLiteral(" @keyframes turn { to { margin-left: 9px } }"
                                             " p { animation: turn 1s infinite }"
                                             " .x { animation: turn 1s infinite paused } progress {}");
        const QString movingBars = QStringLiteral("document.querySelectorAll('progress:indeterminate').length");
        QVERIFY(showSheet(*preview, sheet));
        QCOMPARE(playStates(), QStringLiteral("running paused"));
        QCOMPARE(evaluate(*preview, movingBars).toInt(), 1);
        QSignalSpy chosen(preview.get(), &PreviewDisplay::animationsPlayingChosen);
        preview->playAnimationsAction()->trigger();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toBool(), false);
        QCOMPARE(playStates(), QStringLiteral("paused paused"));
        QCOMPARE(evaluate(*preview, movingBars).toInt(), 0); // the engine's own animation stands too

        QVERIFY(showSheet(*preview, sheet + QStringLiteral(" div { animation: turn 2s infinite }")));
        QCOMPARE(playStates(), QStringLiteral("paused paused paused"));
        QCOMPARE(evaluate(*preview, movingBars).toInt(), 0);

        preview->playAnimationsAction()->trigger();
        QCOMPARE(playStates(), QStringLiteral("running paused running"));
        QCOMPARE(evaluate(*preview, movingBars).toInt(), 1);
    }

    // While its window is not active the page rests: a picture of it is shown, the page
    // is frozen and a new sheet waits. Active again, it shows the newest sheet.
    void aRestingPageWaitsAndWakes()
    {
        const QString sheet
            = QStringLiteral(" @keyframes turn { to { margin-left: 9px } } p { animation: turn 1s infinite;"
                             " color: rgb(%1, 0, 0) }");
        QVERIFY(showSheet(*preview, sheet.arg(1)));
        QWebEnginePage *page = preview->view()->page();
        auto *snapshot = preview->findChild<QLabel *>(QStringLiteral("previewSnapshot"));
        QVERIFY(!snapshot->isVisible());
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(preview.get(), &deactivate);
        QVERIFY(preview->isResting());
        QTRY_COMPARE(page->lifecycleState(), QWebEnginePage::LifecycleState::Frozen);
        QVERIFY(snapshot->isVisible());
        QCOMPARE(snapshot->pixmap().size(), preview->view()->size());

        QSignalSpy shown(preview.get(), &WebEnginePreview::pageShown);
        for (int i = 2; i <= 3; ++i)
            preview->showSheet(PreviewPage::buildParts(sheet.arg(i)), {});
        QTest::qWait(300);
        QCOMPARE(shown.size(), 0);

        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(preview.get(), &activate);
        QCOMPARE(page->lifecycleState(), QWebEnginePage::LifecycleState::Active);
        QVERIFY(!snapshot->isVisible());
        QVERIFY(preview->view()->isVisible());
        QVERIFY(shown.wait(20000));
        QCOMPARE(colourOfP(), QStringLiteral("rgb(3, 0, 0)"));
        QCOMPARE(playStates(), QStringLiteral("running"));

        // A preview nobody sees is frozen too, and woken when it is seen again.
        QCoreApplication::sendEvent(preview.get(), &deactivate);
        preview->hide();
        QTRY_COMPARE(page->lifecycleState(), QWebEnginePage::LifecycleState::Frozen);
        QCoreApplication::sendEvent(preview.get(), &activate);
        QCOMPARE(page->lifecycleState(), QWebEnginePage::LifecycleState::Active);
    }

    void pagesOverTwoMegabytesShow()
    {
        QString sheet;
        for (int i = 0; sheet.size() < 3'000'000; ++i)
            sheet += QStringLiteral(".k%1 { color: rgb(0, 0, 9) }\n").arg(i);
        QVERIFY(show(*preview, pageFor(sheet)));
        QVERIFY(evaluate(*preview, QStringLiteral("document.querySelectorAll('span').length")).toInt() > 50000);
        QCOMPARE(
            evaluate(*preview, QStringLiteral("getComputedStyle(document.querySelector('span.k7')).color")).toString(),
            QStringLiteral("rgb(0, 0, 9)"));
    }

private:
    // The play state of each animation of the page, in the samples' order.
    QString playStates()
    {
        return evaluate(*preview,
                        QStringLiteral("document.getAnimations().map(function (a) { return a.playState; })"
                                       ".join(' ')"))
            .toString();
    }
    QString colourOfP()
    {
        return evaluate(*preview, QStringLiteral("getComputedStyle(document.querySelector('p')).color")).toString();
    }

    std::unique_ptr<WebEnginePreview> preview;
};

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    Startup::chooseGraphics();
    QApplication app(argc, argv);
    TestWebEnginePreview test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_web_engine_preview.moc"
