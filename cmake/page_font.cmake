# Run at build time (cmake -P): the page's font, DejaVu Sans Mono cut down
# to the characters the page can show, every glyph of code page 852 (the
# table the terminal backend renders with) and the few the page's own texts
# use besides. About 20 kB gzipped instead of 200 kB: on a slow link the
# font was most of the page's first load.
#   cmake -DSUBSET=<pyftsubset> -DFONT=<DejaVuSansMono.ttf> -DTABLE=<cp852.h>
#         -DOUTPUT=<font> -P page_font.cmake
foreach(variable SUBSET FONT TABLE OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "page_font.cmake: ${variable} is not set")
    endif()
endforeach()

file(READ ${TABLE} table)
string(REGEX MATCH "kCp852ToUnicode = {[^}]*}" table "${table}")
string(REGEX MATCHALL "0x[0-9A-F][0-9A-F][0-9A-F][0-9A-F]" codes "${table}")
list(LENGTH codes count)
if(NOT count EQUAL 256)
    message(FATAL_ERROR "page_font.cmake: ${TABLE} gave ${count} characters, not 256")
endif()
# The page's own: an ellipsis, dashes, Slovak quotation marks.
list(APPEND codes 0x2026 0x2013 0x2014 0x201E 0x201C)
list(REMOVE_DUPLICATES codes)
list(TRANSFORM codes REPLACE "^0x" "U+")
list(JOIN codes "," unicodes)
# The subsetter writes the same bytes for the same input: no time stamp.
execute_process(COMMAND ${SUBSET} ${FONT} --unicodes=${unicodes} --output-file=${OUTPUT}.new
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "page_font.cmake: ${SUBSET} failed: ${errors}")
endif()
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
