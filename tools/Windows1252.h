#pragma once

#include <string>
#include <string_view>

namespace importer {

// The UTF-8 text of Windows-1252 bytes. The five bytes that code page leaves undefined
// become the C1 control characters of the same value, as Windows itself decodes them.
std::string windows1252ToUtf8(std::string_view bytes);

} // namespace importer
