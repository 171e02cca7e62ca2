/*
 * Keeps the debug window's text: each trace adds its non-empty lines, each ended by CR LF, then a
 * ">" separator line.
 */
#include "support/debuglog.h"

namespace velmora {

void DebugLog::Debug_Trace(const QString &line1, const QString &line2, const QString &line3, const QString &line4)
{
    m_text += line1 + QStringLiteral("\r\n");
    for (const QString *line : {&line2, &line3, &line4}) {
        if (!line->isEmpty())
            m_text += *line + QStringLiteral("\r\n");
    }
    m_text += QStringLiteral(">\r\n");
    Q_EMIT textChanged();
    // Tracing also asks the window to show itself; Debug_Clear only updates the text.
    Q_EMIT showRequested();
}

void DebugLog::Debug_Clear()
{
    m_text.clear();
    Q_EMIT textChanged();
}

} // namespace velmora
