#pragma once

#include "ui/preview/WebEnginePreview.h"

#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

// Evaluates an expression in the preview's page, outside the page's own (disabled)
// scripts, and waits for its value.
inline QVariant evaluate(WebEnginePreview &preview, const QString &expression)
{
    QVariant result;
    bool done = false;
    preview.view()->page()->runJavaScript(expression, QWebEngineScript::ApplicationWorld, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        qWarning("no answer from the page");
    return result;
}

// Clicks with the mouse near the top left corner of the element the selector finds,
// at the page's scale; false when there is no such element.
inline bool clickElement(WebEnginePreview &preview, const QString &selector)
{
    const QVariantList corner = evaluate(preview,
                                         QStringLiteral("(function (e) { if (!e) return null;"
                                                        " var r = e.getBoundingClientRect();"
                                                        " return [r.left + 2, r.top + 2]; })"
                                                        "(document.querySelector('%1'))")
                                             .arg(selector))
                                    .toList();
    if (corner.size() != 2)
        return false;
    const qreal zoom = preview.view()->zoomFactor();
    QTest::mouseClick(preview.view()->focusProxy(), Qt::LeftButton, {},
                      QPoint(int(corner[0].toReal() * zoom), int(corner[1].toReal() * zoom)));
    return true;
}
