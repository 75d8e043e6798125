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
