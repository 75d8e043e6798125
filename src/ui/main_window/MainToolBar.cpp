/*
 * Builds the main tool bar from a table of six buttons, each placed at a fixed position and given
 * a caption, a picture and a hint. runOnClick ties five of the buttons to the matching menu
 * actions. The assistant button is left unconnected here, because the window connects it itself.
 * The save and close buttons start disabled.
 */
#include "ui/main_window/MainToolBar.h"

#include "ui/main_window/MainActions.h"

#include "core/i18n/UiTexts.h"
#include "ui/pictures/Pictures.h"

#include <QAction>
#include <QToolButton>

#include <optional>

MainToolBar::MainToolBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mainToolBar"));
    setFixedHeight(43);
    struct Button
    {
        // A reference to the member pointer, so the loop below can set each member from its table
        // row.
        QToolButton *&button;
        const char *name;
        int left, width;
        const char *caption;
        std::optional<UiText> textId; // none: the caption stays in every language
        const char *picture;
        const char *hint;
    };
    // Positions are in pixels. Neighbours overlap by one pixel (0 + 57 = 57 > 56), so their frames
    // share an edge. Print ends at 224 + 57 = 281, which leaves a 15-pixel gap before the
    // assistant at 296.
    const Button buttons[] = {
        {m_newButton, "newButton", 0, 57, "Neu", UiText::New, "new", "Erzeugt ein neues StyleSheet-Dokument"},
        {m_openButton, "openButton", 56, 57, "Öffnen", UiText::Open, "open",
         "Öffnet ein vorhandenes StyleSheet-Dokument"},
        {m_saveButton, "saveButton", 112, 57, "Speichern", UiText::Save, "save",
         "Speichert Ihre Angaben in ein StyleSheet-Dokument"},
        {m_closeButton, "closeButton", 168, 57, "Schließen", UiText::Close, "close",
         "Schliesst ein erstelltes StyleSheet-Dokument"},
        {m_printButton, "printButton", 224, 57, "Drucken", UiText::Print, "print",
         "Druckt ein vorhandenes StyleSheet-Dokument"},
        {m_assistantButton, "assistantButton", 296, 78, "Style-Assistent", std::nullopt, "assistant",
         "Öffnet den StyleSheet-Assistenten"},
    };
    for (const Button &b : buttons) {
        b.button = new QToolButton(this);
        b.button->setObjectName(QLatin1String(b.name));
        // Every button is 41 high inside the 43-high bar.
        b.button->setGeometry(b.left, 0, b.width, 41);
        b.button->setText(QString::fromUtf8(b.caption));
        b.button->setIcon(Pictures::icon(QLatin1String(b.picture)));
        b.button->setIconSize(QSize(20, 20));
        b.button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b.button->setToolTip(QString::fromUtf8(b.hint));
        b.button->setAutoRaise(true);
        b.button->setFocusPolicy(Qt::NoFocus);
        // Only the assistant has no id, so "Style-Assistent" is the same in every language.
        if (b.textId)
            setUiTextId(b.button, *b.textId);
    }
    // Both start disabled.
    m_saveButton->setEnabled(false);
    m_closeButton->setEnabled(false);
}

// The assistant button is not connected here; MainWindow opens its dialog.
void MainToolBar::runOnClick(const MainActions &a)
{
    connect(m_newButton, &QToolButton::clicked, a.newDocument, &QAction::trigger);
    connect(m_openButton, &QToolButton::clicked, a.open, &QAction::trigger);
    connect(m_saveButton, &QToolButton::clicked, a.save, &QAction::trigger);
    connect(m_closeButton, &QToolButton::clicked, a.close, &QAction::trigger);
    connect(m_printButton, &QToolButton::clicked, a.print, &QAction::trigger);
}
