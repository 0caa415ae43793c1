# Every manual page printed as man -t prints it, then read back as text:
# each Slovak letter of the page's text comes out as often as it stands in
# the source, so that none is dropped for want of a glyph, and groff says
# nothing about a character it cannot find.
#   cmake -DMAN=... -DPS2PDF=... -DPDFTOTEXT=... -DWORK=<scratch folder>
#         "-DPAGES=<page>;..." -P print_letters.cmake
set(letters á ä č ď é í ĺ ľ ň ó ô ŕ š ť ú ý ž Á Ä Č Ď É Í Ĺ Ľ Ň Ó Ô Ŕ Š Ť Ú Ý Ž)
file(MAKE_DIRECTORY ${WORK})
set(faults "")
foreach(page IN LISTS PAGES)
    get_filename_component(folder ${page} DIRECTORY)
    get_filename_component(language ${folder} NAME)
    get_filename_component(name ${page} NAME)
    set(printed ${WORK}/${language}-${name})
    # In a locale every machine has, so that man has nothing to say of it.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${MAN} -t -l ${page} OUTPUT_FILE ${printed}.ps
                    ERROR_VARIABLE complaints COMMAND_ERROR_IS_FATAL ANY)
    if(NOT complaints STREQUAL "")
        string(APPEND faults "\n${page}: man -t says:\n${complaints}")
    endif()
    execute_process(COMMAND ${PS2PDF} ${printed}.ps ${printed}.pdf COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${PDFTOTEXT} -enc UTF-8 ${printed}.pdf ${printed}.txt COMMAND_ERROR_IS_FATAL ANY)
    file(READ ${printed}.txt text)
    # The page's own words only: its comments are never printed.
    file(READ ${page} source)
    string(REGEX REPLACE "(^|\n)[.'][ \t]*\\\\\"[^\n]*" "\\1" source "${source}")
    foreach(letter IN LISTS letters)
        string(REGEX MATCHALL "${letter}" in_source "${source}")
        string(REGEX MATCHALL "${letter}" in_print "${text}")
        list(LENGTH in_source wanted)
        list(LENGTH in_print got)
        if(NOT wanted EQUAL got)
            string(APPEND faults "\n${page}: ${letter} ${wanted} times in the page, ${got} in its print")
        endif()
    endforeach()
endforeach()
if(NOT faults STREQUAL "")
    message(FATAL_ERROR "Printed manual pages lose letters:${faults}")
endif()
