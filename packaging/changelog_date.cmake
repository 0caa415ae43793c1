# Run at build time (cmake -P): the Debian changelog from TEMPLATE, dated
# with the source's time (the seconds in EPOCH_FILE), into OUTPUT.
file(STRINGS ${EPOCH_FILE} epoch LIMIT_COUNT 1)
# string(TIMESTAMP) tells the time SOURCE_DATE_EPOCH names.
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
string(TIMESTAMP KVIZOMAT_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
