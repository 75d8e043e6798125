#pragma once

#include "core/editor/ValueCheck.h"
#include "ui/editor/InViewIndicator.h"

#include <QList>
#include <QPair>

// A wavy underline of its own colour under values that their property's grammar
// rejects ("display: flexx"), for the lines in view.
class InvalidValues : public InViewIndicator
{
    Q_OBJECT

public:
    explicit InvalidValues(SheetEditor &editor);

    void setCheck(ValueCheck check);
    // Every invalid value of a text that starts at a place between items, inside `blocks`.
    QList<ValueCheck::Finding> invalidIn(QByteArrayView text, const Css::Blocks &blocks = {}) const;

protected:
    QList<Mark> marks(QByteArrayView block, qsizetype from, qsizetype to, const Css::Blocks &blocks) const override;

private:
    ValueCheck m_check;
    mutable ValueCheck::Memo m_memo; // the verdicts of the lines painted lately
};
