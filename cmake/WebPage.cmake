# Whether the web page (and kvizomat-web, which serves it) is built:
# KVIZOMAT_WITH_WEB, from KVIZOMAT_WEB. The page needs xterm.js in
# web/node_modules (npm ci in web/, pinned by its package-lock.json), its
# font with fonttools to cut it down, and the server libwebsockets. ON fails
# without them; AUTO installs the page's packages with npm where npm is on
# the search path, and otherwise leaves the web part out, saying in one line
# what is left out and how to get it.
set(KVIZOMAT_XTERM ${PROJECT_SOURCE_DIR}/web/node_modules/@xterm/xterm)
set(KVIZOMAT_WITH_WEB OFF)
if(KVIZOMAT_WEB STREQUAL OFF)
    return()
elseif(NOT KVIZOMAT_WEB STREQUAL ON AND NOT KVIZOMAT_WEB STREQUAL AUTO)
    message(FATAL_ERROR "KVIZOMAT_WEB is AUTO, ON or OFF, not ${KVIZOMAT_WEB}")
endif()

set(reason)
if(KVIZOMAT_WEB STREQUAL ON)
    pkg_check_modules(LIBWEBSOCKETS REQUIRED IMPORTED_TARGET libwebsockets)
else()
    pkg_check_modules(LIBWEBSOCKETS QUIET IMPORTED_TARGET libwebsockets)
    if(NOT LIBWEBSOCKETS_FOUND)
        set(reason "libwebsockets is not installed (Debian's libwebsockets-dev)")
    endif()
endif()
# The page's font is Debian's, cut down at build time by fonttools.
set(KVIZOMAT_DEJAVU_MONO /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
find_program(KVIZOMAT_PYFTSUBSET pyftsubset)
if(NOT reason AND (NOT KVIZOMAT_PYFTSUBSET OR NOT EXISTS ${KVIZOMAT_DEJAVU_MONO}))
    set(reason "the page's font or its tool is missing (Debian's fonts-dejavu-core and fonttools)")
endif()
if(NOT reason AND NOT EXISTS ${KVIZOMAT_XTERM}/lib/xterm.js)
    # The search path alone: a player without npm on it has none.
    find_program(KVIZOMAT_NPM_PROGRAM npm NO_CACHE NO_CMAKE_PATH NO_CMAKE_ENVIRONMENT_PATH NO_CMAKE_SYSTEM_PATH
                 NO_CMAKE_INSTALL_PREFIX)
    if(NOT KVIZOMAT_NPM_PROGRAM)
        set(reason "web/node_modules is missing and npm is not on the search path")
    else()
        # Only what the page needs; the tests' browser driver comes with
        # scripts/install-test-deps.sh.
        set(log ${PROJECT_BINARY_DIR}/npm-ci.log)
        message(STATUS "Installing the page's npm packages (npm ci --omit=dev in web/, its output in ${log})")
        execute_process(COMMAND ${KVIZOMAT_NPM_PROGRAM} ci --omit=dev --no-audit --no-fund
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/web RESULT_VARIABLE npm_result
                        OUTPUT_FILE ${log} ERROR_FILE ${log} TIMEOUT 600)
        if(NOT npm_result EQUAL 0 OR NOT EXISTS ${KVIZOMAT_XTERM}/lib/xterm.js)
            set(reason "npm could not install the page's packages (its output: ${log})")
        endif()
    endif()
endif()

if(NOT reason)
    set(KVIZOMAT_WITH_WEB ON)
elseif(KVIZOMAT_WEB STREQUAL ON)
    message(FATAL_ERROR "KVIZOMAT_WEB is ON, but ${reason}: run scripts/install-play-deps.sh --web")
else()
    message(NOTICE "Left out: the web page and kvizomat-web, as ${reason}; "
                   "to build them, run scripts/install-play-deps.sh --web and configure again")
endif()
