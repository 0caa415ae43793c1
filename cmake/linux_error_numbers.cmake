# Run at build time (cmake -P) for the browser build: the table from the
# browser C library's error numbers to Linux's, by name, from Linux's own
# headers on the build machine. Each entry names the error, so that the
# compiler gives it the browser's number, beside the number Linux gives it.
#   cmake -DHEADERS=<errno-base.h;errno.h> -DOUTPUT=<file> -P linux_error_numbers.cmake
foreach(variable HEADERS OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "linux_error_numbers.cmake: ${variable} is not set")
    endif()
endforeach()

set(table "// Made from Linux's errno headers at build time: {error, Linux's number}.\n")
foreach(header ${HEADERS})
    file(STRINGS ${header} lines REGEX "^#define[ \t]+E[A-Z0-9]+[ \t]+[0-9]+")
    foreach(line ${lines})
        string(REGEX REPLACE "^#define[ \t]+(E[A-Z0-9]+)[ \t]+([0-9]+).*" "\\1;\\2" entry "${line}")
        list(GET entry 0 name)
        list(GET entry 1 number)
        string(APPEND table "#ifdef ${name}\n{${name}, ${number}},\n#endif\n")
    endforeach()
endforeach()
file(WRITE ${OUTPUT}.new "${table}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
