/*
 * Keeps the values in one map, by root and lower-case path, and the open handles in another, from
 * handle to path. openKey adds a handle, queryValue goes from handle to path to value, and
 * closeKey drops the handle again.
 */
#include "MemoryRegistry.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace platform {

namespace {

// Registry names ignore letter case.
std::string folded(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

} // namespace

void MemoryRegistry::setValue(RootKey root, const std::string& key, const std::string& valueName,
                              std::uint32_t type, std::string data) {
    // Creates the key when it is new; a value set twice keeps the later data.
    m_keys[{root, folded(key)}][folded(valueName)] = {type, std::move(data)};
}

void MemoryRegistry::setText(RootKey root, const std::string& key, const std::string& valueName,
                             const std::string& text) {
    setValue(root, key, valueName, StringValue, text + '\0');
}

bool MemoryRegistry::openKey(RootKey root, const std::string& name, std::uint32_t, Key& key) {
    const KeyPath path{root, folded(name)};
    if (!m_keys.contains(path))
        return false;
    // Each open takes a fresh handle: opening one key twice gives 1 and 2, and both need closing.
    key = m_nextKey++;
    m_open[key] = path;
    return true;
}

bool MemoryRegistry::queryValue(Key key, const std::string& valueName, std::uint32_t& type, char* data,
                                std::uint32_t& size) {
    const auto open = m_open.find(key);
    if (open == m_open.end())
        return false;
    // The lookup cannot miss: openKey stores only paths found in m_keys, and no method removes
    // one.
    const auto& values = m_keys.at(open->second);
    const auto value = values.find(folded(valueName));
    if (value == values.end() || value->second.data.size() > size)
        return false;
    std::memcpy(data, value->second.data.data(), value->second.data.size());
    type = value->second.type;
    size = static_cast<std::uint32_t>(value->second.data.size());
    return true;
}

void MemoryRegistry::closeKey(Key key) {
    m_open.erase(key);
}

} // namespace platform
