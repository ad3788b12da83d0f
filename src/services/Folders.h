#pragma once

#include <QString>

#include <utility>

namespace vellumo {

// Where the user's files live. The store, the shot bank and the export
// service ask for their folders on every call, so tests and the command line
// hand in fixed folders and the application hands in the platform's.
class Folders {
public:
    virtual ~Folders() = default;

    // The user's documents folder; it need not exist yet.
    virtual QString documents() const = 0;
    // The user's downloads folder, or an empty string when there is none.
    virtual QString downloads() const = 0;

    // The application's own folder inside the documents folder; the command
    // line may point it elsewhere.
    virtual QString data() const;
};

// The folders the platform reports for the current user.
class StandardFolders final : public Folders {
public:
    QString documents() const override;
    QString downloads() const override;
};

// The platform's documents and downloads folders, with the data folder
// where the command line (or a test) puts it.
class DataFolders final : public Folders {
public:
    explicit DataFolders(QString dataFolder) : m_data(std::move(dataFolder)) {}

    QString documents() const override { return m_standard.documents(); }
    QString downloads() const override { return m_standard.downloads(); }
    QString data() const override { return m_data; }

private:
    StandardFolders m_standard;
    QString m_data;
};

// Folders given once, for tests and the command line.
class FixedFolders final : public Folders {
public:
    explicit FixedFolders(QString documents, QString downloads = {});

    QString documents() const override { return m_documents; }
    QString downloads() const override { return m_downloads; }

private:
    QString m_documents;
    QString m_downloads;
};

} // namespace vellumo
