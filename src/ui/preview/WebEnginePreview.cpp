#include "ui/preview/WebEnginePreview.h"

#include "core/base/WholeFile.h"
#include "core/i18n/UiTexts.h"
#include "core/preview/OwnPage.h"
#include "core/preview/PreviewPage.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

const QByteArray kScheme = QByteArray(PreviewPage::kPreviewScheme);

// A frame at 60 Hz; an update that costs more makes typing wait for a pause.
constexpr qint64 kFrameMs = 16;
// The pause: longer than the gap between two keys of a brisk typist (150 ms), short
// enough to feel like the page following the text.
constexpr int kTypingPauseMs = 400;

// Registered before the application object exists, as the engine requires.
const bool kSchemeRegistered = [] {
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
    return true;
}();

// The selectors (a list) that the element at a point of the page matches, or where it
// matches none its nearest ancestor that does (a heading inside a styled card gives the
// card's); pseudo-elements count as their element, and what the engine cannot read
// matches nothing.
const QString kMatchClicked = QStringLiteral(
    "(function (selectors, x, y) {"
    " for (var e = document.elementFromPoint(x, y); e; e = e.parentElement) {"
    "  var matched = selectors.filter(function (s) { try {"
    "   return e.matches(s.replace(/::?(before|after|first-line|first-letter|marker|placeholder|selection|backdrop"
    "|file-selector-button)\\b/gi, '') || '*'); } catch (x) { return false; } });"
    "  if (matched.length) return matched; }"
    " return []; })");

// Lets nothing leave the machine, nor reach the machine's files other than through the
// preview's own scheme: that, inline data and the empty page only.
class LocalOnly : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme == QLatin1String(kScheme) || scheme == QLatin1String("data") || scheme == QLatin1String("about"))
            return;
        info.block(true);
    }
};

// A path of our scheme as the file system spells it: its bytes, percent-encoded.
QString pathOf(const QUrl &url)
{
    return fileNameFromLocal(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

// The path with links and ".." resolved, from the file system's own bytes (Qt's file
// classes know names in UTF-8 only); empty when there is no such file or folder.
QString canonicalLocal(const QString &path)
{
    char *real = ::realpath(localFileName(path).constData(), nullptr);
    if (!real)
        return {};
    const QString resolved = fileNameFromLocal(QByteArray(real));
    ::free(real);
    return resolved;
}

// What a style sheet loads: pictures, fonts and other style sheets.
bool isSheetResource(const QMimeType &type)
{
    const QString name = type.name();
    if (name.startsWith(QLatin1String("image/")) || name.startsWith(QLatin1String("font/"))
        || name == QLatin1String("text/css"))
        return true;
    for (const char *font : {"application/vnd.ms-fontobject", "application/vnd.ms-opentype", "application/x-font-ttf",
                             "application/x-font-otf", "application/font-woff"}) {
        if (type.inherits(QLatin1String(font)))
            return true;
    }
    return false;
}

// The page goes nowhere but where the preview sends it: links, forms, refreshes and
// frames of the sheet's samples are refused, so the preview always shows the sheet.
class PreviewWebPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

    // The next page the preview loads itself: accepted once.
    QUrl expected;
    // Told of every other address the page asked to go to.
    std::function<void(const QUrl &)> refused;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame || url != expected) {
            if (refused)
                refused(url);
            return false;
        }
        expected.clear();
        return true;
    }

    // The engine reports every request the page's policy refused (a sheet's remote
    // pictures and fonts, say) as a console message; they are not the user's concern.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override { }
};

// Run in the application's world, whose variables the page cannot see: the animations
// paused are remembered, so that those the sheet itself paused stay paused, and one
// whose sample has gone is not started again. A progress bar without a value moves by
// the engine's own animation, which no script can pause: it is given a value meanwhile.
const QString kPauseAnimations
    = QStringLiteral("window.stylografPaused = (window.stylografPaused || []).filter(function (a) {"
                     " return a.effect && a.effect.target && a.effect.target.isConnected; })"
                     ".concat(document.getAnimations().filter(function (a) { return a.playState === 'running'; })"
                     ".map(function (a) { a.pause(); return a; }));"
                     "window.stylografStill = (window.stylografStill || []).concat("
                     "Array.prototype.map.call(document.querySelectorAll('progress:indeterminate'),"
                     " function (p) { p.value = 0; return p; }));");
const QString kPlayAnimations = QStringLiteral(
    "(window.stylografPaused || []).forEach(function (a) {"
    " if (a.playState === 'paused' && a.effect && a.effect.target && a.effect.target.isConnected) a.play(); });"
    "window.stylografPaused = [];"
    "(window.stylografStill || []).forEach(function (p) { p.removeAttribute('value'); });"
    "window.stylografStill = [];");

// Puts the own page's sheet in place of its link (the first, the others go) or at the
// end of its head, in style elements of our own, and replaces the text of those that
// changed; run in the application's world, with the pieces and the sheet's address.
const QString kPlaceOwnStyle = QStringLiteral(
    "(function (parts, sheet) { var mark = 'data-stylograf-sheet',"
    " ours = Array.prototype.slice.call(document.querySelectorAll('style[' + mark + ']'));"
    " function made() { var s = document.createElement('style'); s.setAttribute(mark, ''); return s; }"
    " if (!ours.length) { ours = [made()];"
    "  var links = Array.prototype.filter.call(document.querySelectorAll('link[rel~=\"stylesheet\" i]'),"
    "   function (l) { return l.href.split(/[?#]/)[0] === sheet; });"
    "  if (links.length) { links[0].replaceWith(ours[0]); links.slice(1).forEach(function (l) { l.remove(); }); }"
    "  else (document.head || document.documentElement).appendChild(ours[0]); }"
    " parts.forEach(function (text, i) {"
    "  if (i >= ours.length) { ours[ours.length - 1].after(made()); ours.push(ours[ours.length - 1].nextSibling); }"
    "  if (text !== null) ours[i].textContent = text; });"
    " while (ours.length > Math.max(parts.length, 1)) ours.pop().remove();"
    " if (!parts.length) ours[0].textContent = '';"
    " document.documentElement.offsetHeight; })");

} // namespace

// Serves the newest page, and the files its relative addresses name in the sheet's
// folder: only there (after resolving ".." and links) and only what a sheet loads.
class PreviewSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QUrl url = job->requestUrl();
        if (QUrlQuery(url).hasQueryItem(QStringLiteral("page"))) {
            auto *buffer = new QBuffer(job);
            buffer->setData(page.toUtf8());
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
            // Qt 6.4 of Debian 12 has no response headers: there the page's <meta> says it.
            job->setAdditionalResponseHeaders(
                {{QByteArrayLiteral("Content-Security-Policy"), PreviewPage::securityPolicy().toUtf8()}});
#endif
            job->reply("text/html;charset=utf-8", buffer);
            return;
        }
        // An untitled sheet has no folder to look in. The path is the file system's
        // bytes, so names that are not UTF-8 are found too.
        const QString path = canonicalLocal(pathOf(url));
        struct stat status;
        if (folder.isEmpty() || path.isEmpty() || ::stat(localFileName(path).constData(), &status) != 0
            || !S_ISREG(status.st_mode)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto *file = new QFile(job);
        const int descriptor = ::open(localFileName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0 || !file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            if (descriptor >= 0)
                ::close(descriptor);
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(path, file);
        if (!path.startsWith(folder) || !isSheetResource(type) || !file->seek(0)) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        served << path;
        job->reply(type.name().toLatin1(), file);
    }

    QString page;
    QString folder; // the sheet's folder, resolved and ending in "/"; empty when untitled
    QStringList served;
};

WebEnginePreview::WebEnginePreview(QWidget *parent) : PreviewDisplay(parent)
{
    Q_UNUSED(kSchemeRegistered);
    // One profile for the program: off the record, so nothing is stored on disk.
    static QWebEngineProfile *profile = [] {
        auto *p = new QWebEngineProfile(qApp);
        p->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        p->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        p->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        p->setUrlRequestInterceptor(new LocalOnly(p));
        return p;
    }();
    m_handler = new PreviewSchemeHandler(this);
    profile->installUrlSchemeHandler(kScheme, m_handler);

    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("previewView"));
    auto *page = new PreviewWebPage(profile, m_view);
    page->refused = [this](const QUrl &url) { emit navigationRefused(url); };
    m_page = page;
    m_view->setPage(m_page);
    // The context menu holds our switch alone: the engine's own would offer to reload,
    // inspect or save the page.
    m_playAnimations = new QAction(QStringLiteral("Animationen abspielen"), this);
    m_playAnimations->setObjectName(QStringLiteral("actionPlayAnimations"));
    setUiTextId(m_playAnimations, UiText::PlayAnimations);
    m_playAnimations->setCheckable(true);
    m_playAnimations->setChecked(true);
    connect(m_playAnimations, &QAction::triggered, this, [this](bool on) {
        setAnimationsPlaying(on);
        emit animationsPlayingChosen(on);
    });
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        auto *menu = new QMenu(m_view);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(m_playAnimations);
        menu->popup(m_view->mapToGlobal(pos));
    });
    // Files dropped onto the preview go to the window, which opens them.
    m_view->setAcceptDrops(false);
    load(QUrl(QStringLiteral("about:blank")));
    m_typingPause = new QTimer(this);
    m_typingPause->setSingleShot(true);
    m_typingPause->setInterval(kTypingPauseMs);
    connect(m_typingPause, &QTimer::timeout, this, [this] {
        if (!m_updating && m_waitingUpdate)
            sendUpdate();
    });
    // While the page rests, a picture of it stands in its place.
    m_snapshot = new QLabel(this);
    m_snapshot->setObjectName(QStringLiteral("previewSnapshot"));
    m_snapshot->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The width above the page, so that @media rules can be tried.
    auto *widthRow = new QHBoxLayout;
    widthRow->setContentsMargins(4, 2, 4, 2);
    auto *widthLabel = new QLabel(QStringLiteral("Breite:"), this);
    widthLabel->setObjectName(QStringLiteral("previewWidthLabel"));
    setUiTextId(widthLabel, UiText::PageWidth);
    m_widths = new QComboBox(this);
    m_widths->setObjectName(QStringLiteral("previewWidth"));
    for (const int width : kPageWidths)
        m_widths->addItem(width == 0 ? QStringLiteral("100 %") : QStringLiteral("%1 px").arg(width), width);
    widthLabel->setBuddy(m_widths);
    widthRow->addWidget(widthLabel);
    widthRow->addWidget(m_widths);
    widthRow->addStretch();
    connect(m_widths, &QComboBox::activated, this, [this](int index) {
        setPageWidth(m_widths->itemData(index).toInt());
        emit pageWidthChosen(m_pageWidth);
    });
    m_frame = new QWidget(this);
    auto *frameLayout = new QHBoxLayout(m_frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(m_view, 1);
    frameLayout->addStretch(0); // beside a view narrower than the display
    m_stack = new QStackedLayout;
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_frame);
    m_stack->addWidget(m_snapshot);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(widthRow);
    column->addLayout(m_stack);

    // Only the newest page counts: one that a newer page replaced was abandoned.
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (m_loading == 0 || info.status() == QWebEngineLoadingInfo::LoadStartedStatus || info.url() != m_latestUrl)
            return;
        m_loading = 0;
        const bool loaded = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
        // The engine draws into a widget of its own, made with the first page.
        if (QWidget *surface = m_view->focusProxy())
            surface->installEventFilter(this);
        m_sheetShown = m_latestKind != Kind::Page && loaded;
        if (m_latestKind == Kind::OwnPage && loaded) {
            sendOwnStyle(m_ownStyle); // shown once the sheet is in the page
            return;
        }
        if (animationsPaused())
            applyAnimations();
        emit pageShown();
    });
    connect(m_page, &QWebEnginePage::visibleChanged, this, &WebEnginePreview::followVisibility);
}

WebEnginePreview::~WebEnginePreview()
{
    if (QWebEngineProfile *profile = m_view->page()->profile())
        profile->removeUrlSchemeHandler(m_handler);
}

void WebEnginePreview::showPage(const QString &html, const QString &folder)
{
    loadPage(html, folder, Kind::Page);
}

void WebEnginePreview::showOwnPage(const QString &pageFile, const QString &html, const QString &sheetFile,
                                   const QString &style)
{
    if (m_resting) {
        m_held = [this, pageFile, html, sheetFile, style] { showOwnPage(pageFile, html, sheetFile, style); };
        return;
    }
    const QFileInfo page(pageFile);
    const QString address
        = OwnPage::schemeAddress(canonicalLocal(sheetFile).isEmpty() ? sheetFile : canonicalLocal(sheetFile));
    const QString withPolicy = OwnPage::withPolicy(html);
    m_ownStyle = style;
    const bool samePage = m_latestKind == Kind::OwnPage && m_handler->page == withPolicy && m_folder == page.path()
        && m_fileName == page.fileName() && m_ownSheet == address;
    if (!samePage) {
        m_ownSheet = address;
        loadPage(withPolicy, page.path(), Kind::OwnPage, page.fileName());
        return;
    }
    // While the page loads, its sheet goes in when it has; an update waits for the one
    // with the engine.
    if (m_sheetShown && m_loading == 0 && !m_updating)
        sendOwnStyle(style);
}

void WebEnginePreview::sendOwnStyle(const QString &style)
{
    const QList<QStringView> pieces = PreviewPage::stylePieces(style);
    QJsonArray styles;
    bool changed = false;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const bool same = i < m_styleSent.size() && pieces[i] == m_styleSent[i];
        changed = changed || !same;
        styles.append(same ? QJsonValue() : QJsonValue(pieces[i].toString()));
    }
    if (m_ownPlaced && !changed && pieces.size() == m_styleSent.size())
        return;
    m_styleSentText = style;
    m_styleSent = pieces;
    m_updating = true;
    ++m_written;
    const quint64 update = m_written;
    const quint64 generation = ++m_updateGeneration;
    // The sheet goes in as data, the text of our own style elements.
    const QString data
        = QString::fromUtf8(QJsonDocument(QJsonArray{styles, m_ownSheet}).toJson(QJsonDocument::Compact));
    m_page->runJavaScript(
        kPlaceOwnStyle
            + QStringLiteral(".apply(null, %1);%2").arg(data, animationsPaused() ? kPauseAnimations : QString()),
        QWebEngineScript::ApplicationWorld,
        [self = QPointer<WebEnginePreview>(this), update, generation](const QVariant &) {
            if (!self || generation != self->m_updateGeneration)
                return;
            self->m_updating = false;
            self->m_ownPlaced = true;
            if (self->m_ownStyle != self->m_styleSentText)
                self->sendOwnStyle(self->m_ownStyle);
            else if (update == self->m_written)
                emit self->pageShown();
        });
}

void WebEnginePreview::showSheet(const PreviewPage::Parts &parts, const QString &folder)
{
    if (m_resting) {
        m_held = [this, parts, folder] { showSheet(parts, folder); };
        return;
    }
    const QString html = PreviewPage::pageOf(parts);
    if (!m_sheetShown || m_loading != 0 || folder != m_folder || m_latestKind != Kind::Sheet) {
        loadPage(html, folder, Kind::Sheet);
        m_samplesSent = parts.body;
        m_styleSentText = parts.style;
        m_styleSent = {m_styleSentText};
        return;
    }
    if (html == m_handler->page)
        return;
    m_handler->page = html; // what a reload of the page would show
    ++m_written;
    // One update at a time: keys faster than the engine replace the waiting one, so
    // that the engine never works through updates a newer one has replaced.
    m_waitingUpdate = parts;
    // An update that costs more than a frame would keep the engine busy for as long as
    // the user types: after the first key of a run, the newest waits for a pause.
    const bool typing = m_typingPause->isActive();
    if (m_updateCost > kFrameMs)
        m_typingPause->start();
    if (!m_updating && !typing)
        sendUpdate();
}

void WebEnginePreview::sendUpdate()
{
    const PreviewPage::Parts parts = std::move(*m_waitingUpdate);
    m_waitingUpdate.reset();
    m_updating = true;
    QElapsedTimer cost;
    cost.start();
    const quint64 update = m_written;
    const quint64 generation = ++m_updateGeneration;
    // Most keys change declarations only: the samples stay, and the engine restyles
    // them instead of building thousands of elements anew.
    const bool newSamples = parts.body != m_samplesSent;
    if (newSamples)
        m_samplesSent = parts.body;
    // The sheet goes in pieces, a style element each, and only the pieces that changed
    // are sent: the engine reads again and applies only those, where a whole long sheet
    // cost it most of a second per key.
    const QList<QStringView> pieces = PreviewPage::stylePieces(parts.style);
    QJsonArray styles;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        styles.append(i < m_styleSent.size() && pieces[i] == m_styleSent[i] ? QJsonValue()
                                                                            : QJsonValue(pieces[i].toString()));
    m_styleSentText = parts.style; // the views point into its buffer
    m_styleSent = pieces;
    // In the application's world, which the page's own scripts (none run) cannot reach.
    // The text goes in as data: the sheet stays the style elements' text, and the
    // samples' markup is the page's own, its selectors already escaped.
    const QString data
        = QString::fromUtf8(QJsonDocument(QJsonArray{styles, newSamples ? QJsonValue(parts.body) : QJsonValue()})
                                .toJson(QJsonDocument::Compact));
    // New samples and new rules start their animations anew: paused ones are paused again.
    // The page is laid out before the answer, so that the answer's time is the update's
    // cost; the engine would lay it out for the next frame anyway.
    m_page->runJavaScript(QStringLiteral("(function (parts) { var head = document.head,"
                                         " styles = head.getElementsByTagName('style');"
                                         " parts[0].forEach(function (text, i) {"
                                         " if (i >= styles.length) head.appendChild(document.createElement('style'));"
                                         " if (text !== null) styles[i].textContent = text; });"
                                         " while (styles.length > parts[0].length) styles[styles.length - 1].remove();"
                                         " if (parts[1] !== null) document.body.innerHTML = parts[1];"
                                         " document.body.offsetHeight; })(%1);%2")
                              .arg(data, animationsPaused() ? kPauseAnimations : QString()),
                          QWebEngineScript::ApplicationWorld,
                          [self = QPointer<WebEnginePreview>(this), update, generation, cost](const QVariant &) {
                              // A page loaded since has replaced the update.
                              if (!self || generation != self->m_updateGeneration)
                                  return;
                              self->m_updating = false;
                              self->m_updateCost = cost.elapsed();
                              if (self->m_waitingUpdate && !self->m_typingPause->isActive())
                                  self->sendUpdate();
                              else if (update == self->m_written)
                                  emit self->pageShown();
                          });
}

void WebEnginePreview::loadPage(const QString &html, const QString &folder, Kind kind, const QString &fileName)
{
    if (m_resting) {
        m_held = [this, html, folder, kind, fileName] { loadPage(html, folder, kind, fileName); };
        return;
    }
    // The page shown (or on its way) once more, as after a key in a comment: loading it
    // again would only draw the same pixels, at the cost of a whole page.
    if (m_written > 0 && html == m_handler->page && folder == m_folder && kind == m_latestKind
        && fileName == m_fileName)
        return;
    m_latestKind = kind;
    m_fileName = fileName;
    m_ownPlaced = false;
    m_sheetShown = false;
    m_samplesSent.clear();
    m_styleSent.clear();
    m_styleSentText.clear();
    m_typingPause->stop();
    m_waitingUpdate.reset();
    m_updating = false;
    ++m_updateGeneration;
    m_handler->page = html;
    m_handler->folder.clear();
    if (!folder.isEmpty()) {
        const QString resolved = canonicalLocal(folder);
        if (!resolved.isEmpty())
            m_handler->folder = resolved.endsWith(QLatin1Char('/')) ? resolved : resolved + QLatin1Char('/');
    }
    m_folder = folder;
    ++m_written;
    // A page still loading is left for the newer one, which stops it: rendering a large
    // page to the end only to replace it would pile up work behind the keys.
    loadLatest();
}

void WebEnginePreview::loadLatest()
{
    m_loading = m_written;
    // The page lives at the sheet's folder, so that url(images/x.png) resolves there.
    QString folder = m_folder.isEmpty() ? QStringLiteral("/") : m_folder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    folder += m_fileName; // the own page at its own address, so that its links resolve as written
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setPath(QString::fromLatin1(localFileName(folder).toPercentEncoding("/")), QUrl::TolerantMode);
    url.setQuery(QStringLiteral("page=%1").arg(m_loading));
    load(url);
}

void WebEnginePreview::load(const QUrl &url)
{
    static_cast<PreviewWebPage *>(m_page)->expected = url;
    m_latestUrl = url;
    m_view->setUrl(url);
}

bool WebEnginePreview::event(QEvent *e)
{
    // The window passes its activation on to its visible children; a preview shown
    // later asks its window.
    switch (e->type()) {
    case QEvent::WindowActivate:
        setResting(false);
        break;
    case QEvent::WindowDeactivate:
        setResting(true);
        break;
    case QEvent::Show:
        if (m_resting && window()->isActiveWindow())
            setResting(false);
        break;
    default:
        break;
    }
    return PreviewDisplay::event(e);
}

void WebEnginePreview::setResting(bool resting)
{
    if (resting == m_resting)
        return;
    m_resting = resting;
    // A page that can be seen cannot be frozen: while it rests its picture is seen
    // instead, and the page, hidden, costs nothing.
    if (resting && m_view->isVisible()) {
        m_snapshot->setPixmap(m_view->grab());
        m_stack->setCurrentWidget(m_snapshot);
    } else if (!resting && m_stack->currentWidget() == m_snapshot) {
        m_stack->setCurrentWidget(m_frame);
        m_snapshot->clear();
    }
    followVisibility();
    applyAnimations();
    if (!resting && m_held)
        std::exchange(m_held, nullptr)();
}

void WebEnginePreview::followVisibility()
{
    using State = QWebEnginePage::LifecycleState;
    // The engine freezes only a page that is not visible.
    const State wanted = m_resting && !m_page->isVisible() ? State::Frozen : State::Active;
    if (m_page->lifecycleState() != wanted)
        m_page->setLifecycleState(wanted);
}

void WebEnginePreview::matchClickedElement(const QStringList &selectors,
                                           std::function<void(const QStringList &)> matched)
{
    const QString data
        = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(selectors)).toJson(QJsonDocument::Compact));
    m_page->runJavaScript(kMatchClicked
                              + QStringLiteral("(%1, %2, %3)").arg(data).arg(m_clickPoint.x()).arg(m_clickPoint.y()),
                          QWebEngineScript::ApplicationWorld,
                          [self = QPointer<WebEnginePreview>(this), matched = std::move(matched)](const QVariant &v) {
                              if (self)
                                  matched(v.toStringList());
                          });
}

void WebEnginePreview::setPageWidth(int width)
{
    m_pageWidth = std::max(width, 0);
    const int index = m_widths->findData(m_pageWidth);
    if (index >= 0)
        m_widths->setCurrentIndex(index);
    applyPageWidth();
}

bool WebEnginePreview::eventFilter(QObject *watched, QEvent *e)
{
    // A click (not the end of a drag) on the page: the point in the page's own pixels.
    if (watched == m_view->focusProxy()) {
        auto *mouse = static_cast<QMouseEvent *>(e);
        if (e->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            m_pressPoint = mouse->position();
        } else if (e->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton
                   && (mouse->position() - m_pressPoint).manhattanLength() < QApplication::startDragDistance()) {
            m_clickPoint = mouse->position() / m_view->zoomFactor();
            emit elementClicked();
        }
    }
    return PreviewDisplay::eventFilter(watched, e);
}

void WebEnginePreview::resizeEvent(QResizeEvent *e)
{
    PreviewDisplay::resizeEvent(e);
    applyPageWidth();
}

void WebEnginePreview::applyPageWidth()
{
    // The engine scales by no less than a quarter.
    constexpr qreal kLeastZoom = 0.25;
    const int available = std::max(width(), 1);
    if (m_pageWidth == 0 || m_pageWidth >= available) {
        m_view->setMinimumWidth(0);
        m_view->setMaximumWidth(QWIDGETSIZE_MAX);
        m_view->setZoomFactor(m_pageWidth == 0 ? 1.0 : std::max(kLeastZoom, qreal(available) / m_pageWidth));
    } else {
        m_view->setFixedWidth(m_pageWidth);
        m_view->setZoomFactor(1.0);
    }
}

void WebEnginePreview::setAnimationsPlaying(bool playing)
{
    m_playAnimations->setChecked(playing);
    if (playing == m_animationsPlaying)
        return;
    m_animationsPlaying = playing;
    applyAnimations();
}

void WebEnginePreview::applyAnimations()
{
    if (m_page->lifecycleState() != QWebEnginePage::LifecycleState::Active)
        return; // a frozen page runs nothing; it is set right when it wakes
    m_page->runJavaScript(animationsPaused() ? kPauseAnimations : kPlayAnimations, QWebEngineScript::ApplicationWorld);
}

QString WebEnginePreview::latestPage() const
{
    return m_handler->page;
}

QStringList WebEnginePreview::servedFiles() const
{
    return m_handler->served;
}
