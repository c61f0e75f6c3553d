#pragma once

#include "Registry.h"

#include <QStringList>

namespace platform {

// The registry where the system has none. It holds one value: the path of the system
// information tool, under "SOFTWARE\Microsoft\Shared Tools\MSINFO", value "PATH", which
// is the first of the desktops' system information programs (programs()) found on PATH.
// When none is installed, or for any other key or value, the read fails.
class DesktopRegistry final : public Registry {
public:
    // In the order they are looked for: GNOME, KDE Plasma (new and old), MATE, Xfce, LXDE and
    // LXQt, and a desktop-neutral hardware and system report.
    static const QStringList& programs();

    bool openKey(RootKey root, const std::string& name, std::uint32_t access, Key& key) override;
    bool queryValue(Key key, const std::string& valueName, std::uint32_t& type, char* data,
                    std::uint32_t& size) override;
    void closeKey(Key) override {}
};

} // namespace platform
