/*
 * Answers a registry read by searching the PATH for a program. openKey accepts one key, in any
 * letter case, and gives out a fixed handle; queryValue refuses every other handle, so a read
 * needs a successful openKey first. Nothing is remembered between the calls, so closing a key has
 * nothing to release.
 */
#include "DesktopRegistry.h"

#include <QStandardPaths>
#include <QString>

#include <cstring>

namespace platform {

namespace {

constexpr Registry::Key ToolKey = 1;

bool sameName(const std::string& a, const char* b) {
    return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

const QStringList& DesktopRegistry::programs() {
    static const QStringList list{
        QStringLiteral("gnome-system-monitor"),
        QStringLiteral("plasma-systemmonitor"),
        QStringLiteral("ksysguard"),
        QStringLiteral("mate-system-monitor"),
        QStringLiteral("xfce4-taskmanager"),
        QStringLiteral("lxtask"),
        QStringLiteral("qps"),
        QStringLiteral("hardinfo"),
    };
    return list;
}

bool DesktopRegistry::openKey(RootKey root, const std::string& name, std::uint32_t, Key& key) {
    // Key names ignore letter case, as the registry's do.
    if (root != RootKey::LocalMachine || !sameName(name, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"))
        return false;
    key = ToolKey;
    return true;
}

bool DesktopRegistry::queryValue(Key key, const std::string& valueName, std::uint32_t& type, char* data,
                                 std::uint32_t& size) {
    if (key != ToolKey || !sameName(valueName, "PATH"))
        return false;
    for (const QString& program : programs()) {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            continue;
        const QByteArray text = path.toLocal8Bit();
        const auto length = static_cast<std::uint32_t>(text.size()) + 1; // with its NUL
        // The length counts the NUL, so a path of 20 bytes needs a buffer of 21. A buffer that is
        // too small ends the search instead of moving on to a later program, with data, type and
        // size untouched.
        if (length > size)
            return false;
        std::memcpy(data, text.constData(), length);
        type = StringValue;
        size = length;
        return true;
    }
    return false;
}

} // namespace platform
