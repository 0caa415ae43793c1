#!/usr/bin/env python3
"""The translations of the C library's error texts for the page.

The page's C library (Emscripten's musl) has its error texts in English
only, worded its own way. The machine's GNU C library has them translated:
each of musl's texts gets the translation of the GNU library's text for the
same error name, taken from the system's catalogue, as a .po file for
msgfmt. An error without a translation there is left out, so it stays
English.

Usage: system_errors.py MUSL_STRERROR_H LIBC_MO OUTPUT_PO
"""
import errno
import gettext
import os
import re
import sys


def main(header, catalogue, output):
    with open(header, encoding='utf-8') as source:
        entries = re.findall(r'^E\((\w+),\s*"((?:[^"\\]|\\.)*)"\)', source.read(), re.MULTILINE)
    if not entries:
        sys.exit(f'{header}: no error texts')
    with open(catalogue, 'rb') as compiled:
        translations = gettext.GNUTranslations(compiled)
    lines = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', '']
    for name, english in entries:
        number = getattr(errno, name, None)
        if number is None:
            continue
        # The GNU library's own English for it, as its C locale says it.
        translated = translations.gettext(os.strerror(number))
        if translated == os.strerror(number):
            continue
        quoted = translated.replace('\\', '\\\\').replace('"', '\\"')
        lines += [f'msgid "{english}"', f'msgstr "{quoted}"', '']
    with open(output, 'w', encoding='utf-8') as po:
        po.write('\n'.join(lines))


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
