/*
 * Builds the fixed-size About dialog by hand: a picture strip, the version, a credit line, two
 * hover links and a close button, all at absolute positions on a white background. The links open
 * their addresses through Dialogs, which the lambdas hold by reference, so that object must
 * outlive the dialog.
 */
#include "ui/help_about/AboutDialog.h"
#include "ui/help_about/HoverLink.h"

#include "core/app/Dialogs.h"
#include "core/base/AppError.h"
#include "core/base/ProductInfo.h"
#include "core/base/Version.h"
#include "core/i18n/UiTexts.h"
#include "ui/pictures/Pictures.h"
#include "ui/widgets/ScreenRoutines.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Sizes are in pixels, not points, to match the layout placed in pixels.
QFont pixelFont(int pixels, bool bold = false, const QString &family = QStringLiteral("MS Sans Serif"))
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

AboutDialog::AboutDialog(Dialogs &dialogs, const UiTexts &texts, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(346, 269);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFont(pixelFont(11));

    auto *picture = new QLabel(this);
    picture->setPixmap(Pictures::splash());
    picture->setGeometry(0, 0, 345, 90);

    QString version;
    // If versionString throws AppError, a fixed text takes its place so the dialog still opens.
    try {
        version = QStringLiteral("Version ") + versionString();
    } catch (const AppError &) {
        version = QStringLiteral("Version 1.0.0"); // the splash window's design text
    }
    m_versionLabel = new QLabel(version, this);
    m_versionLabel->setObjectName(QStringLiteral("versionLabel"));
    m_versionLabel->setFont(pixelFont(16, true, QStringLiteral("Verdana")));
    m_versionLabel->adjustSize();
    // Labels wider than 128 pixels are right-aligned at x 344; narrower ones start at 216. For
    // example, a 150-pixel label moves to 194.
    m_versionLabel->move(qMin(216, 344 - m_versionLabel->width()), 64);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(0, 194, 346, 5);

    m_creditLabel = new QLabel(texts.text(UiText::AboutCredit), this);
    m_creditLabel->setObjectName(QStringLiteral("creditLabel"));
    setUiTextId(m_creditLabel, UiText::AboutCredit);
    m_creditLabel->setFont(pixelFont(12));
    m_creditLabel->move(8, 204);
    m_contactLink = new HoverLink(texts.text(UiText::AboutWriteToUs), this);
    m_contactLink->setObjectName(QStringLiteral("contactLink"));
    setUiTextId(m_contactLink, UiText::AboutWriteToUs);
    m_contactLink->setFont(pixelFont(12));
    m_contactLink->move(8, 224);
    m_homePageLink = new HoverLink(QString::fromLatin1(kHomePageAddress), this);
    m_homePageLink->setObjectName(QStringLiteral("homePageLink"));
    m_homePageLink->setFont(pixelFont(12));
    m_homePageLink->move(8, 244);
    // Sizes are taken after the fonts are set, so each label fits its text.
    for (QLabel *l : {m_creditLabel, static_cast<QLabel *>(m_contactLink), static_cast<QLabel *>(m_homePageLink)})
        l->adjustSize();

    auto *close = new QPushButton(QStringLiteral("Schliessen"), this);
    close->setObjectName(QStringLiteral("aboutCloseButton"));
    close->adjustSize();
    close->move(264, 236);
    connect(close, &QPushButton::clicked, this, &QDialog::reject); // Esc closes too

    connect(m_contactLink, &HoverLink::clicked, this,
            [&dialogs] { dialogs.openWithDesktop(QUrl(QString::fromLatin1(kContactMail))); });
    connect(m_homePageLink, &HoverLink::clicked, this,
            [&dialogs] { dialogs.openWithDesktop(QUrl(QString::fromLatin1(kHomePageAddress))); });
    centreOnScreen(*this);
}
