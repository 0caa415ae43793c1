# Every text the sources mark for translation has a translation in every
# language of po/, and every catalogue passes msgfmt's checks. The texts
# without one are listed, so that a failure says which to translate.
#   cmake -DMSGFMT=... -DMSGMERGE=... -DMSGATTRIB=... -DTEMPLATE=<the pot
#         extracted from the sources> -DPO_FOLDER=... -DLANGUAGES=sk -P untranslated.cmake
foreach(language IN LISTS LANGUAGES)
    set(catalogue ${PO_FOLDER}/${language}.po)
    execute_process(COMMAND ${MSGFMT} --check --output-file=/dev/null ${catalogue}
                    RESULT_VARIABLE checked ERROR_VARIABLE complaints)
    if(NOT checked EQUAL 0)
        message(FATAL_ERROR "${catalogue} fails msgfmt --check:\n${complaints}")
    endif()
    # Against the texts of the sources as they are, not the committed
    # template, so that a text marked without its translation fails here.
    execute_process(COMMAND ${MSGMERGE} --quiet --no-fuzzy-matching --output-file=- ${catalogue} ${TEMPLATE}
                    COMMAND ${MSGATTRIB} --untranslated --no-obsolete --no-wrap --no-location -
                    OUTPUT_VARIABLE untranslated RESULT_VARIABLE merged COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "\nmsgid \"[^\n]*(\nmsgid_plural \"[^\n]*)?" entries "\n${untranslated}")
    list(FILTER entries EXCLUDE REGEX "^\nmsgid \"\"$")
    if(entries)
        string(REPLACE ";" "" listed "${entries}")
        message(FATAL_ERROR "Texts without a ${language} translation in ${catalogue}:${listed}")
    endif()
    # Fuzzy ones are not used by msgfmt either.
    execute_process(COMMAND ${MSGATTRIB} --only-fuzzy --no-obsolete --no-wrap --no-location ${catalogue}
                    OUTPUT_VARIABLE fuzzy COMMAND_ERROR_IS_FATAL ANY)
    if(NOT fuzzy STREQUAL "")
        message(FATAL_ERROR "Fuzzy translations in ${catalogue}:\n${fuzzy}")
    endif()
endforeach()
