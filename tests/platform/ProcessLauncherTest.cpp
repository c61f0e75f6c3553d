#include "platform/ProcessLauncher.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(ProcessLauncher, StartsAProgramByItsWholePathAndReportsAFileThatCannotStart) {
    testing_support::ScopedWorkDir dir;
    // A path with a space: split at it, it would name a file that does not exist.
    QDir().mkdir(QStringLiteral("System Tools"));
    const QString program = QDir::current().absoluteFilePath(QStringLiteral("System Tools/info tool"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    platform::ProcessLauncher launcher;
    EXPECT_TRUE(launcher.start(program));
    EXPECT_FALSE(launcher.start(QDir::current().absoluteFilePath(QStringLiteral("System Tools/missing"))));
    EXPECT_FALSE(launcher.start(QString()));
}

} // namespace
