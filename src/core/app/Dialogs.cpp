/*
 * Shows a failed command's error box, and, on request, only once per distinct error text for this
 * object's lifetime.
 */
#include "core/app/Dialogs.h"

#include "core/base/AppError.h"

void Dialogs::showFailure(const AppError &error)
{
    message(BoxKind::Failure, errorBoxText(error.text()), Buttons::Ok);
}

void Dialogs::showFailureOnce(const AppError &error)
{
    if (m_shownOnce.contains(error.text()))
        return;
    m_shownOnce.insert(error.text());
    showFailure(error);
}
