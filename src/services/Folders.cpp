/*
 * Builds the data folder from whatever documents() the concrete class returns, and takes the
 * standard folders from the platform on each call, so a changed setting is picked up.
 */
#include "services/Folders.h"

#include <QStandardPaths>

#include <utility>

namespace vellumo {

QString Folders::data() const
{
    return documents() + QStringLiteral("/vellumo");
}

QString StandardFolders::documents() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString StandardFolders::downloads() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

FixedFolders::FixedFolders(QString documents, QString downloads)
    : m_documents(std::move(documents)), m_downloads(std::move(downloads))
{}

} // namespace vellumo
