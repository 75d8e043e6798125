/*
 * Nested batches count their depth on the editor, and only the outermost destructor reports. It
 * clears each pending flag before emitting its signal, and textReplaced is emitted before changed.
 */
#include "ui/editor/ChangeBatch.h"

#include "ui/editor/SheetEditor.h"

ChangeBatch::ChangeBatch(SheetEditor &editor) : m_editor(editor)
{
    ++m_editor.m_batchDepth;
}

ChangeBatch::~ChangeBatch()
{
    if (--m_editor.m_batchDepth != 0)
        return;
    if (m_editor.m_replacePending) {
        m_editor.m_replacePending = false;
        emit m_editor.textReplaced();
    }
    if (m_editor.m_changePending) {
        m_editor.m_changePending = false;
        emit m_editor.changed();
    }
}
