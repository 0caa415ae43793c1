# Run at build time (cmake -P): writes the source's time in seconds to
# OUTPUT, rewriting it only when it changed. SOURCE_DATE_EPOCH when set;
# else the last commit's; else, outside a git checkout, CMakeLists.txt's.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
    execute_process(COMMAND git -C ${SOURCE} log -1 --format=%ct OUTPUT_VARIABLE epoch
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR epoch STREQUAL "")
        file(TIMESTAMP ${SOURCE}/CMakeLists.txt epoch "%s" UTC)
    endif()
endif()
file(WRITE ${OUTPUT}.new "${epoch}\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
