# cmake -DLRELEASE=... -DCATALOGUE=nutridex_<language>.ts -DOUTPUT=....qm -P Compile.cmake
#
# lrelease leaves a message that is unfinished or has no translation out of the .qm and only
# says so; such a catalogue is refused here instead, and the .qm is not made.
# lrelease makes no folders; a build of the translations alone must have its own.
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${LRELEASE} ${CATALOGUE} -qm ${OUTPUT}.part
                OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE status)
set(refused "")
if(NOT status EQUAL 0)
    set(refused "lrelease failed (${status})")
elseif(said MATCHES "([1-9][0-9]*) unfinished")
    set(refused "${CMAKE_MATCH_1} message(s) are marked unfinished")
elseif(said MATCHES "Ignored ([1-9][0-9]*) untranslated")
    set(refused "${CMAKE_MATCH_1} message(s) have no translation")
elseif(said MATCHES "[Ww]arning|[Ee]rror")
    set(refused "lrelease warned")
endif()
if(refused)
    file(REMOVE ${OUTPUT}.part)
    message(FATAL_ERROR "${CATALOGUE}: ${refused}; finish it in Qt Linguist or drop the message "
                        "(scripts/update-translations lists it):\n${said}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
