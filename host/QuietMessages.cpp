/*
 * Drops one Qt notice from the message stream by placing a handler in front of the installed one.
 */
#include "QuietMessages.h"

#include <QString>
#include <QtGlobal>

namespace vellumo {

namespace {

QtMessageHandler g_previousHandler = nullptr;

void filterMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    g_previousHandler(type, context, message);
}

} // namespace

void quietRuntimeFolderNotice()
{
    // A second call would store filterMessage as its own predecessor, and passing a message on
    // would recurse without end.
    if (g_previousHandler)
        return;
    g_previousHandler = qInstallMessageHandler(filterMessage);
}

} // namespace vellumo
