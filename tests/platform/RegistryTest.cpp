/*
 * Checks how a registry value is read as text, first from an in-memory registry filled by hand,
 * then from the desktop one, which answers from programs found on PATH. Both go through the same
 * GetKeyValue call, whose text argument is input as well as output. The desktop half replaces PATH
 * for the whole process while its ScopedPath lives and puts small scripts into a folder of its
 * own, so programs installed on the machine do not change the answer.
 */
#include "platform/DesktopRegistry.h"
#include "platform/MemoryRegistry.h"
#include "support/TestDatabase.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using platform::GetKeyValue;
using platform::RootKey;

const std::string ToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string FolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

TEST(GetKeyValue, ReadsValuesAsTextAndAlwaysClosesTheKey) {
    platform::MemoryRegistry registry;
    registry.setText(RootKey::LocalMachine, ToolKey, "PATH", "C:\\Program Files\\Tools\\MSINFO32.EXE");
    // The length is given because a string built from the bare literal would end at the first NUL;
    // 13 counts both words and both NULs.
    registry.setValue(RootKey::LocalMachine, ToolKey, "CutAtNul", platform::StringValue,
                      std::string("first\0second\0", 13));
    registry.setValue(RootKey::LocalMachine, ToolKey, "Full", platform::StringValue, std::string(1024, 'x'));
    // One byte more than the longest value that is read: 1024 bytes succeed, 1025 fail and leave
    // the text empty.
    registry.setValue(RootKey::LocalMachine, ToolKey, "TooLong", platform::StringValue,
                      std::string(1024, 'x') + '\0');
    registry.setValue(RootKey::LocalMachine, ToolKey, "Number", platform::NumberValue,
                      std::string("\x05\xAB\x00\x00", 4));
    registry.setValue(RootKey::LocalMachine, ToolKey, "Binary", 3, "\x01\x02");

    struct Case {
        std::string key, value;
        bool read;
        std::string text; // KeyVal afterwards; it held "before" when the call started
    };
    const Case cases[] = {
        {ToolKey, "PATH", true, "C:\\Program Files\\Tools\\MSINFO32.EXE"},
        {"software\\microsoft\\shared tools\\msinfo", "path", true, "C:\\Program Files\\Tools\\MSINFO32.EXE"},
        {ToolKey, "CutAtNul", true, "first"},
        {ToolKey, "Full", true, std::string(1024, 'x')},
        {ToolKey, "TooLong", false, ""},
        {ToolKey, "Missing", false, ""},
        {FolderKey, "MSINFO", false, ""},
        // Bytes 05 AB read from the last as "AB" then "5": &hAB5.
        {ToolKey, "Number", true, "&hbeforeAB5"},
        {ToolKey, "Binary", true, "before"},
    };
    for (const Case& c : cases) {
        // A text that is not empty tells the outcomes apart: a failed read clears it, a binary
        // value leaves it, and a number puts its digits behind it.
        std::string text = "before";
        EXPECT_EQ(GetKeyValue(registry, RootKey::LocalMachine, c.key, c.value, text), c.read) << c.value;
        EXPECT_EQ(text, c.text) << c.value;
        EXPECT_EQ(registry.openKeys(), 0) << c.value;
    }
    // From an empty text the same bytes give &hAB5, which becomes decimal: 10 * 256 + 11 * 16 + 5
    // = 2741.
    std::string number;
    EXPECT_TRUE(GetKeyValue(registry, RootKey::LocalMachine, ToolKey, "Number", number));
    EXPECT_EQ(number, "2741");
}

// PATH holds only a folder of the test's own, for the life of the object.
class ScopedPath final {
public:
    explicit ScopedPath(const QString& folder)
        : m_saved(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(folder));
    }
    ~ScopedPath() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

// A failed ASSERT_TRUE returns from this function only; the calling test goes on.
void makeProgram(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(DesktopRegistry, AnswersTheToolPathWithTheFirstSystemInformationProgramOnPath) {
    testing_support::ScopedWorkDir dir;
    const QString bin = QDir::current().absoluteFilePath(QStringLiteral("bin"));
    QDir().mkdir(bin);
    ScopedPath path(bin);
    platform::DesktopRegistry registry;
    std::string text;

    EXPECT_FALSE(GetKeyValue(registry, RootKey::LocalMachine, ToolKey, "PATH", text));
    EXPECT_EQ(text, "");

    // The registry object already exists and has answered once, so programs must be looked up at
    // each read. With both present the answer is the one created last and later in the alphabet,
    // so neither of those orders decides.
    makeProgram(bin + QStringLiteral("/hardinfo"));
    makeProgram(bin + QStringLiteral("/xfce4-taskmanager"));
    EXPECT_TRUE(GetKeyValue(registry, RootKey::LocalMachine, ToolKey, "PATH", text));
    EXPECT_EQ(text, (bin + QStringLiteral("/xfce4-taskmanager")).toStdString());

    EXPECT_FALSE(GetKeyValue(registry, RootKey::LocalMachine, FolderKey, "MSINFO", text));
    EXPECT_EQ(text, "");
}

} // namespace
