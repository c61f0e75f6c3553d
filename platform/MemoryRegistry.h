#pragma once

#include "Registry.h"

#include <map>
#include <tuple>

namespace platform {

// A registry held in memory, for tests: values are set by the program that uses it, and
// every key opened and not yet closed is counted.
class MemoryRegistry final : public Registry {
public:
    // The data as the registry stores it (a text value with its final NUL).
    void setValue(RootKey root, const std::string& key, const std::string& valueName, std::uint32_t type,
                  std::string data);
    void setText(RootKey root, const std::string& key, const std::string& valueName, const std::string& text);

    int openKeys() const { return static_cast<int>(m_open.size()); }

    bool openKey(RootKey root, const std::string& name, std::uint32_t access, Key& key) override;
    bool queryValue(Key key, const std::string& valueName, std::uint32_t& type, char* data,
                    std::uint32_t& size) override;
    void closeKey(Key key) override;

private:
    struct Stored {
        std::uint32_t type = 0;
        std::string data;
    };
    using KeyPath = std::tuple<RootKey, std::string>; // the path in lower case

    std::map<KeyPath, std::map<std::string, Stored>> m_keys;
    std::map<Key, KeyPath> m_open;
    Key m_nextKey = 1;
};

} // namespace platform
