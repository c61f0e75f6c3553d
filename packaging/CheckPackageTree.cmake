# Run by cpack on the staged tree before it makes the package: the program cannot start
# without the food database, so a package lacking it is refused.
set(staged "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_NUTRIDEX_DATABASE}")
if(NOT EXISTS "${staged}")
    message(FATAL_ERROR "The package would have no food database (${CPACK_NUTRIDEX_DATABASE}): "
                        "configure with -DNUTRIDEX_PACKAGE_DATABASE=ON and build before cpack.")
endif()
