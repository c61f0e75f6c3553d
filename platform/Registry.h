#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The predefined root keys the program reads under.
enum class RootKey : std::uint32_t { LocalMachine = 0x80000002 };

// Types of registry values.
inline constexpr std::uint32_t StringValue = 1; // text ending in a NUL
inline constexpr std::uint32_t NumberValue = 4; // a 32-bit number, low byte first

// Read access to the system's registry: open a key, read one of its values with its type,
// close the key. Nothing is ever written.
class Registry {
public:
    using Key = std::uintptr_t; // the handle of an open key; 0 for none

    virtual ~Registry() = default;

    // Opens the key at path name (parts separated by '\') under root; on success key
    // receives its handle.
    virtual bool openKey(RootKey root, const std::string& name, std::uint32_t access, Key& key) = 0;
    // Copies the data of the key's value named valueName into data, which holds size bytes,
    // and gives its type and length in size. Fails when there is no such value or its data
    // is longer than size.
    virtual bool queryValue(Key key, const std::string& valueName, std::uint32_t& type, char* data,
                            std::uint32_t& size) = 0;
    // Closes an open key; 0 is allowed and does nothing.
    virtual void closeKey(Key key) = 0;
};

// The registry in use: the system's unless a test installed another.
Registry& registry();
void setRegistry(Registry* replacement); // nullptr restores the system's

// Reads one value of a key as text into KeyVal and returns whether it was read; on failure
// KeyVal becomes the empty text. A text value is taken up to its first NUL; a number value
// becomes its decimal digits, read the way the program always has (see the .cpp).
bool GetKeyValue(Registry& registry, RootKey KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal);

} // namespace platform
