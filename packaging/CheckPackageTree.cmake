# Run by cpack on the staged tree before it makes the package: a package without the
# program, the importer its manual page describes or the food database the program cannot
# start without is refused.
foreach(file IN LISTS CPACK_NUTRIDEX_REQUIRED_FILES)
    if(NOT EXISTS "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${file}")
        list(APPEND missing ${file})
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "The package would lack ${missing}. Configure with "
                        "-DNUTRIDEX_PACKAGE_DATABASE=ON and build everything before cpack.")
endif()
