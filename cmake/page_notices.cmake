# Run at build time (cmake -P): the notices that travel with a built page.
# The MIT licence asks that its notice go with every copy, and a page's
# files are copied on by anyone who saves them, so the notices are in the
# page itself: licenses.txt, linked from the page, lists the page's own
# licence and that of everything bundled in it, and the bundled xterm.js
# script starts with its own.
#   cmake -DPROJECT_LICENSE=<LICENSE> -DXTERM=<folder of @xterm/xterm>
#         -DFONT_COPYRIGHT=<fonts-dejavu-core's copyright>
#         -DNOTICES=<licenses.txt> -DSCRIPT=<xterm.mjs> -P page_notices.cmake
foreach(variable PROJECT_LICENSE XTERM FONT_COPYRIGHT NOTICES SCRIPT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "page_notices.cmake: ${variable} is not set")
    endif()
endforeach()

file(READ ${PROJECT_LICENSE} own_licence)
file(READ ${XTERM}/LICENSE xterm_licence)
file(READ ${XTERM}/package.json xterm_package)
string(JSON xterm_version GET "${xterm_package}" version)
string(JSON xterm_spdx GET "${xterm_package}" license)
string(STRIP "${xterm_licence}" xterm_licence)
file(READ ${FONT_COPYRIGHT} font_copyright)
string(STRIP "${font_copyright}" font_copyright)

set(rule "----------------------------------------------------------------------")
file(WRITE ${NOTICES}.new "Kvizomat: licences of this page and of what it bundles
Kvizomat: licencie tejto stránky a všetkého, čo obsahuje

${rule}
Kvizomat (index.html, kvizomat.js, kvizomat.css and the programs behind them)
SPDX-License-Identifier: MIT

${own_licence}
${rule}
xterm.js ${xterm_version} (xterm.mjs, xterm.css), https://github.com/xtermjs/xterm.js
SPDX-License-Identifier: ${xterm_spdx}

${xterm_licence}

The script xterm.mjs includes code of Visual Studio Code (its folder src/vs),
Copyright (c) Microsoft Corporation, under the same MIT licence.

${rule}
DejaVu Sans Mono (kvizomat-mono.ttf), the font of Debian's package
fonts-dejavu-core cut down to the characters the page shows, under the
Bitstream Vera and Arev fonts licences, DejaVu's changes in the public domain.
Its copyright and licences, as that package gives them:

${font_copyright}
")
file(READ ${XTERM}/lib/xterm.mjs script)
# /*! is the comment that minifiers keep.
file(WRITE ${SCRIPT}.new "/*! xterm.js ${xterm_version} | SPDX-License-Identifier: ${xterm_spdx} | see licenses.txt
${xterm_licence}
*/
${script}")
# Replaced only when changed, so that what depends on them is not rebuilt.
foreach(output ${NOTICES} ${SCRIPT})
    file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
    file(REMOVE ${output}.new)
endforeach()
