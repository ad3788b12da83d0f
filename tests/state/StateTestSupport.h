#pragma once

#include "models/Project.h"
#include "services/Folders.h"
#include "state/AppState.h"
#include "state/FilePicker.h"
#include "support/Futures.h"

#include <QFuture>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vellumo {

class ShotBank;

namespace test {

constexpr int kWaitMs = 20000;

// Hands out the files it is given; an empty list stands for cancelling.
class FakePicker final : public FilePicker {
public:
    QList<PickedFile> files;
    bool fails = false;
    QStringList titles;

    // What the file dialogs for other files answer.
    QStringList paths;
    QString savePath;
    QString folder;

    QFuture<QList<PickedFile>> pickImages(const QString &title) override;
    QFuture<QStringList> pickPaths(const QString &title, const QString &) override
    {
        titles.append(title);
        return QtFuture::makeReadyFuture(paths);
    }
    QFuture<QString> pickSavePath(const QString &title, const QString &, const QStringList &) override
    {
        titles.append(title);
        return QtFuture::makeReadyFuture(savePath);
    }
    QFuture<QString> pickFolder(const QString &title, const QString &) override
    {
        titles.append(title);
        return QtFuture::makeReadyFuture(folder);
    }
};

// One-field edits of a page, for `editScene`.
Scene withHeadline(const Scene &scene, const QString &headline);
Scene withTemplate(const Scene &scene, const QString &templateId);
Scene withShot(const Scene &scene, const std::optional<QString> &shotId);

// A picked file read from the fixtures in tests/fixtures, named `name`.
PickedFile fixtureFile(const QString &fixture, const QString &name = {});

// A real shot bank and project store in a temporary documents folder, and an
// application state built on them and loaded.
class StateTest : public ::testing::Test {
protected:
    StateTest();
    ~StateTest() override;

    // Replaces the state and the bank by new ones on the same folder, as a
    // restart does, and loads them.
    void restart();
    // Creates a project of `pages` pages (copies of the blank page with their
    // own ids) and opens it.
    Project openNewProject(int pages = 1, const QString &name = QStringLiteral("Project"));
    // Imports `fixtures` into the open project and waits for the count.
    int import(const QStringList &fixtures, bool replaceCurrent = true);
    // The projects file as a new store reads it.
    QList<Project> stored() const;
    QString shotsFolder() const;
    QString thumbsFolder() const;

    QTemporaryDir m_home;
    FixedFolders m_folders;
    FakePicker m_picker;
    std::unique_ptr<ShotBank> m_bank;
    std::unique_ptr<AppState> m_state;
    // Every notice of the state since the last restart, in order.
    QStringList m_notices;
};

} // namespace test
} // namespace vellumo
