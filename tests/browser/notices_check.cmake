# The notices in the one-file page (a comment at its head) and beside the
# page's static files (licenses.txt, linked nowhere else): the game's own
# licence and those of what the page bundles.
#   cmake -DPAGE=<kvizomat.html> -DFOLDER=<offline folder> -P notices_check.cmake
set(notices
    "Copyright (c) 2026-2027 The Kvizomat developers"
    "The Emscripten Authors"
    "Rich Felker"
    "LLVM-exception"
    "Dmitry Bolkhovityanov"
    "Robert Gamble"
    "GNU LESSER GENERAL PUBLIC LICENSE"
    "translations of the GNU C Library"
    "Permission is hereby granted")
file(READ ${PAGE} page LIMIT 60000)
if(NOT page MATCHES "^<!doctype html>\n<!--\nKvizomat: licences of this page")
    message(FATAL_ERROR "${PAGE} does not start with its notices")
endif()
string(FIND "${page}" "-->" comment_end)
string(SUBSTRING "${page}" 0 ${comment_end} comment)
file(READ ${FOLDER}/licenses.txt listed)
foreach(notice IN LISTS notices)
    string(FIND "${comment}" "${notice}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the notices at the head of ${PAGE} lack \"${notice}\"")
    endif()
    string(FIND "${listed}" "${notice}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${FOLDER}/licenses.txt lacks \"${notice}\"")
    endif()
endforeach()
file(READ ${FOLDER}/index.html offline LIMIT 200)
if(NOT offline MATCHES "^<!doctype html>\n<!--\nKvizomat: licences")
    message(FATAL_ERROR "${FOLDER}/index.html does not start with its notices")
endif()
