#include "Registry.h"

#include "DesktopRegistry.h"

#include <charconv>

namespace platform {

namespace {

Registry* g_replacement = nullptr;

// Query value, set value, create sub-key, enumerate sub-keys, notify, create link, read
// control: the rights the program has always asked for.
constexpr std::uint32_t KeyAccess = 0x2003F;
constexpr std::uint32_t BufferSize = 1024;

// "&h" followed by hexadecimal digits, in the general number format: its decimal digits.
// Text that is no such number stays as it is.
std::string generalFormat(const std::string& text) {
    const char* digits = text.data() + 2;
    const char* end = text.data() + text.size();
    std::uint64_t number = 0;
    const auto [stop, error] = std::from_chars(digits, end, number, 16);
    if (digits == end || stop != end || error != std::errc())
        return text;
    return std::to_string(number);
}

} // namespace

Registry& registry() {
    static DesktopRegistry system;
    return g_replacement ? *g_replacement : system;
}

void setRegistry(Registry* replacement) {
    g_replacement = replacement;
}

bool GetKeyValue(Registry& registry, RootKey KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal) {
    Registry::Key key = 0;
    bool result = false;
    if (!registry.openKey(KeyRoot, KeyName, KeyAccess, key)) {
        KeyVal.clear();
    } else {
        std::string buffer(BufferSize, '\0');
        std::uint32_t size = BufferSize;
        std::uint32_t type = 0;
        if (!registry.queryValue(key, SubKeyRef, type, buffer.data(), size)) {
            KeyVal.clear();
        } else {
            // The length the read gives is not used: the text ends at its first NUL.
            buffer.resize(buffer.find('\0') == std::string::npos ? buffer.size() : buffer.find('\0'));
            if (type == StringValue) {
                KeyVal = buffer;
            } else if (type == NumberValue) {
                // Byte by byte from the last, each in hex without a leading zero, appended to
                // what KeyVal held: the program's long-standing reading, kept as it is; the
                // values it reads are paths, stored as text.
                static const char* const hex = "0123456789ABCDEF";
                for (auto byte = buffer.rbegin(); byte != buffer.rend(); ++byte) {
                    const auto code = static_cast<unsigned char>(*byte);
                    if (code >= 16)
                        KeyVal += hex[code >> 4];
                    KeyVal += hex[code & 15];
                }
                KeyVal = generalFormat("&h" + KeyVal);
            }
            result = true;
        }
    }
    registry.closeKey(key);
    return result;
}

} // namespace platform
