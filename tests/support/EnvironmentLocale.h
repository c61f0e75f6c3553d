#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace testing_support {

// Takes the locale from the environment, as the program does at start. A run that asks
// for a locale on purpose (NUTRIDEX_REQUIRE_LOCALE set) fails when the system lacks it,
// rather than passing in the C locale unnoticed.
inline bool useEnvironmentLocale() {
    if (std::setlocale(LC_ALL, "") || !std::getenv("NUTRIDEX_REQUIRE_LOCALE"))
        return true;
    const char* wanted = std::getenv("LC_ALL");
    std::fprintf(stderr, "The locale %s is not available on this system (see locale -a).\n",
                 wanted ? wanted : "of the environment");
    return false;
}

} // namespace testing_support
