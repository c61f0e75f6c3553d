/*
 * Opens a zip archive read-only through libzip and returns single entries as strings. The handle
 * is opened in the constructor, used by each lookup and read, and released in the destructor.
 * Failures to open or read become an ImportError that names the archive, and the entry where there
 * is one.
 */
#include "ZipArchive.h"

#include "ImportError.h"

#include <zip.h>

#include <memory>

namespace importer {

ZipArchive::ZipArchive(const std::filesystem::path& path)
    : m_name(path.string()) {
    int code = 0;
    m_archive = zip_open(m_name.c_str(), ZIP_RDONLY, &code);
    if (!m_archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // The message is copied because its memory belongs to the error object, which is released
        // next.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ImportError("cannot open " + m_name + " as a zip archive: " + reason);
    }
}

ZipArchive::~ZipArchive() {
    // Closes the archive without writing anything back. A constructor that threw does not get
    // here, so the handle is not null.
    zip_discard(m_archive);
}

bool ZipArchive::contains(std::string_view entry) const {
    return zip_name_locate(m_archive, std::string(entry).c_str(), 0) >= 0;
}

std::string ZipArchive::read(std::string_view entry) const {
    const std::string name(entry);
    const auto fail = [&](const std::string& reason) -> ImportError {
        return ImportError(m_name + ": " + name + ": " + reason);
    };
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(m_archive, name.c_str(), 0, &stat) != 0)
        throw fail("no such entry in the archive");
    // The limit and both length checks below rest on this size, so it must be known.
    if (!(stat.valid & ZIP_STAT_SIZE))
        throw fail("the archive does not give the entry's size");
    if (stat.size > MaxEntryBytes)
        throw fail("the entry says it holds " + std::to_string(stat.size) + " bytes, more than the " +
                   std::to_string(MaxEntryBytes) + " any entry of the food data may take");
    // The deleter closes the entry on each way out, the throws below included.
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(m_archive, stat.index, 0),
                                                            &zip_fclose);
    if (!file)
        throw fail(zip_strerror(m_archive));
    // The size the entry states is only a claim: the bytes are read as they come, up to the
    // limit, so a false size or a bomb cannot make the memory taken any larger.
    std::string bytes;
    char chunk[64 * 1024];
    while (true) {
        const zip_int64_t got = zip_fread(file.get(), chunk, sizeof chunk);
        if (got < 0)
            throw fail(zip_file_strerror(file.get()));
        if (got == 0)
            break;
        // Checked before appending, so the string does not outgrow the stated size: at 70000
        // stated, chunks of 65536 and 4465 bytes fail on the second.
        if (bytes.size() + static_cast<std::size_t>(got) > stat.size)
            throw fail("the entry holds more than the " + std::to_string(stat.size) + " bytes it states");
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    if (bytes.size() != stat.size)
        throw fail("the entry ends before its stated size");
    return bytes;
}

} // namespace importer
