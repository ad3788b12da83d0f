/*
 * Gives command-line tests a temporary home, sample data and a way to run the program and collect
 * its result. The constructor points the child's environment into that home, dataFolder() writes
 * projects there, and run() starts the program with that environment. Runs within one test share
 * the home, so a second run meets the files the first one left.
 */
#pragma once

#include "models/Project.h"
#include "models/ProjectJson.h"
#include "support/TestFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

// Runs of the built vellumo-cli (VELLUMO_CLI), each test in a fresh home
// folder.

namespace vellumo::test {

struct CliRun {
    // Stays -1, with both texts empty, when the program fails to start, crashes or runs past two
    // minutes.
    int exitCode = -1;
    QString out;
    QString err;
};

class CliTest : public ::testing::Test {
protected:
    CliTest()
    {
        m_environment.insert(QStringLiteral("HOME"), m_home.path());
        // Under the XDG rules an inherited value would take precedence over HOME and lead outside
        // the temporary home.
        m_environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        const QString runtime = m_home.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    }

    // `inChild` runs in the child before the program starts.
    CliRun run(const QStringList &arguments, const std::function<void()> &inChild = {})
    {
        QProcess cli;
        cli.setProcessEnvironment(m_environment);
        if (inChild)
            cli.setChildProcessModifier(inChild);
        cli.start(QStringLiteral(VELLUMO_CLI), arguments);
        CliRun result;
        if (!cli.waitForFinished(120000) || cli.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = cli.exitCode();
        result.out = QString::fromUtf8(cli.readAllStandardOutput());
        result.err = QString::fromUtf8(cli.readAllStandardError());
        return result;
    }

    QString path(const QString &name) const { return m_home.filePath(name); }

    // A data folder holding `projects` and, for the first page of the first
    // project, the "finance-dark" fixture as its screenshot.
    QString dataFolder(QList<Project> &projects)
    {
        const QString data = path(QStringLiteral("data"));
        const QString shot = QUuid::createUuid().toString(QUuid::WithoutBraces);
        writeAll(data + QStringLiteral("/shots/") + shot + QStringLiteral(".png"),
                 readAll(fixturePath(QStringLiteral("finance-dark.png"))));
        // Changes the caller's list, so a test that edits and encodes it again keeps the link to
        // the image. The first project must exist and have a page.
        projects[0].scenes[0].shotId = shot;
        writeAll(data + QStringLiteral("/projects.json"), ProjectJson::encodeProjects(projects));
        return data;
    }

    QTemporaryDir m_home;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

} // namespace vellumo::test
