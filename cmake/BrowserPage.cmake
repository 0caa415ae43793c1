# The browser build's page inside a native build, for the Debian package:
# KVIZOMAT_BROWSER_PAGE. The page is the same tree built again with
# Emscripten's toolchain, which one CMake tree cannot mix with the native
# compiler, and a workflow runs one configure only; so the native build runs
# that second build itself (ExternalProject, in browser/ of this build
# folder, installed into browser-stage/), and installs its kvizomat.html
# and offline/ under share/kvizomat as its own files, where the package
# and kvizomat-web find them. Off by default: only what installs the page
# needs it (the package preset turns it on), and a terminal build must not
# need Emscripten or Node. ON fails where Emscripten is missing.
option(KVIZOMAT_BROWSER_PAGE "Build the browser page (kvizomat.html, offline/) with Emscripten and install it" OFF)
if(NOT KVIZOMAT_BROWSER_PAGE)
    return()
endif()

find_file(KVIZOMAT_EMSCRIPTEN_TOOLCHAIN Emscripten.cmake PATHS /usr/share/emscripten/cmake/Modules/Platform
          NO_DEFAULT_PATH)
if(NOT KVIZOMAT_EMSCRIPTEN_TOOLCHAIN)
    message(FATAL_ERROR "KVIZOMAT_BROWSER_PAGE is ON, but Emscripten is missing: run scripts/install-browser-deps.sh "
                        "or configure with -DKVIZOMAT_BROWSER_PAGE=OFF")
endif()

include(ExternalProject)
set(stage ${PROJECT_BINARY_DIR}/browser-stage)
# The page's tests are the browser preset's; here it is only built. Built
# every time, as its sources are the whole tree, which the inner build's own
# dependencies track.
ExternalProject_Add(kvizomat_browser_page
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${PROJECT_BINARY_DIR}/browser
    INSTALL_DIR ${stage}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${KVIZOMAT_EMSCRIPTEN_TOOLCHAIN} -DCMAKE_BUILD_TYPE=Release
               -DKVIZOMAT_WARNINGS_AS_ERRORS=${KVIZOMAT_WARNINGS_AS_ERRORS} -DBUILD_TESTING=OFF
               -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
    BUILD_ALWAYS ON
    USES_TERMINAL_CONFIGURE ON
    USES_TERMINAL_BUILD ON)

install(FILES ${stage}/${CMAKE_INSTALL_DATADIR}/kvizomat/kvizomat.html DESTINATION ${CMAKE_INSTALL_DATADIR}/kvizomat)
install(DIRECTORY ${stage}/${CMAKE_INSTALL_DATADIR}/kvizomat/offline/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kvizomat/offline)
