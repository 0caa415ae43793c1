# The notices of the browser build's page, which bundles, besides the game,
# Emscripten's runtime, the C and C++ libraries it compiles in, libcsv
# (from Debian's source package, KVIZOMAT_LIBCSV_SOURCE), the GNU C
# library's translations of the system's error texts and the glyphs of
# Debian's VGA console fonts. The MIT licence and its kin ask for
# their notices in every copy, and the page is one file that anyone may save
# and pass on, so they are inside it (a comment at its head) and, for the
# page as static files, in licenses.txt beside it.
#   kvizomat_browser_notices(<shell.html> <generated shell> <licenses.txt>)
function(kvizomat_browser_notices shell output notices)
    set(musl_copyright ${EMSCRIPTEN_ROOT_PATH}/system/lib/libc/musl/COPYRIGHT)
    if(NOT EMSCRIPTEN_ROOT_PATH OR NOT EXISTS ${musl_copyright})
        set(musl_copyright /usr/share/emscripten/system/lib/libc/musl/COPYRIGHT)
    endif()
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE own_licence)
    # The LGPL asks for its whole text beside the work that uses the library.
    set(lgpl ${KVIZOMAT_LIBCSV_SOURCE}/COPYING.LESSER)
    file(READ ${lgpl} lgpl_text)
    string(STRIP "${lgpl_text}" lgpl_text)
    # musl's own words up to the end of its licence's text.
    file(READ ${musl_copyright} musl)
    string(FIND "${musl}" "Authors/contributors include:" end)
    string(SUBSTRING "${musl}" 0 ${end} musl)
    string(STRIP "${musl}" musl)
    set(rule "======================================================================")
    set(text "Kvizomat: licences of this page and of what it bundles
Kvizomat: licencie tejto stránky a všetkého, čo obsahuje

${rule}
Kvizomat (the page, its script and the three programs inside it)
SPDX-License-Identifier: MIT

${own_licence}
${rule}
Emscripten (the page's runtime: its JavaScript and the system libraries it
compiles in), Copyright 2010-2022 The Emscripten Authors
SPDX-License-Identifier: MIT OR NCSA
Under the MIT licence as above, with \"The Emscripten Authors\" as the
holders, or the University of Illinois/NCSA Open Source License.

${rule}
musl, the C library inside the programs
SPDX-License-Identifier: MIT

${musl}

${rule}
libc++ and libc++abi (LLVM), the C++ library inside the programs
SPDX-License-Identifier: Apache-2.0 WITH LLVM-exception
Under the Apache License 2.0 with LLVM Exceptions, which asks for no
notice in compiled code.

${rule}
libcsv 3.0.3 (Debian's libcsv 3.0.3+dfsg-6), which reads and writes the
question sets' CSV, Copyright (C) 2008 Robert Gamble
SPDX-License-Identifier: LGPL-2.1-or-later

This library is free software; you can redistribute it and/or
modify it under the terms of the GNU Lesser General Public
License as published by the Free Software Foundation; either
version 2.1 of the License, or (at your option) any later version.

This library is distributed in the hope that it will be useful,
but WITHOUT ANY WARRANTY; without even the implied warranty of
MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the GNU
Lesser General Public License for more details.

Its source is Debian's source package libcsv (apt-get source libcsv);
the page is built from Kvizomat's source with it (README: In the
browser), so that it can be built again with a changed libcsv. The
licence's text:

${lgpl_text}

${rule}
The Slovak texts of the system's errors in the programs' lines come from
the translations of the GNU C Library (Debian's libc-l10n),
Copyright (C) 1991-2015 Free Software Foundation, Inc.
SPDX-License-Identifier: LGPL-2.1-or-later
Under the GNU Lesser General Public License 2.1 or later, whose text is
above (with libcsv).

${rule}
The 8x16 glyphs of the screen come from Debian's VGA console fonts
(console-setup-linux: Lat2-VGA16, Uni2-VGA16, FullGreek-VGA16). Debian
says that all console fonts are public domain by nature; it gives the
terms of their sources, among them the VGA font u_vga16.bdf:

Copyright (c) 2000, 2001 by Dmitry Bolkhovityanov. All Rights Reserved.

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the \"Software\"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in
all copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
XFREE86 PROJECT BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER
IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN
CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.

Except as contained in this notice, the name of Dmitry Bolkhovityanov
shall not be used in advertising or otherwise to promote the sale, use
or other dealings in this Software without prior written authorization
from the Dmitry Bolkhovityanov.
")
    # Written only when changed, so that the pages are not linked again.
    file(WRITE ${notices}.new "${text}")
    file(COPY_FILE ${notices}.new ${notices} ONLY_IF_DIFFERENT)
    file(REMOVE ${notices}.new)
    # Inside an HTML comment nothing may close it early.
    string(REPLACE "--" "- -" comment "${text}")
    file(READ ${shell} page)
    string(REGEX REPLACE "^(<!doctype html>\n)" "\\1<!--\n${comment}-->\n" page "${page}")
    file(WRITE ${output}.new "${page}")
    file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
    file(REMOVE ${output}.new)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${shell} ${PROJECT_SOURCE_DIR}/LICENSE
                 ${musl_copyright} ${lgpl} ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
endfunction()
