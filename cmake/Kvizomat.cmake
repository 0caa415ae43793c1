# The project's own CMake functions: a program, and the check that keeps the
# hand-written source lists whole.

# Sources are listed by hand, so that each CMakeLists.txt says what it
# builds; a file that a list forgets would then go unbuilt without a word
# (a test that never runs). Call this last in a CMakeLists.txt: every .cpp
# file in the named folders (this one by default) must be a source of a
# target defined here.
function(kvizomat_check_sources_listed)
    set(folders ${ARGN})
    if(NOT folders)
        set(folders .)
    endif()
    set(listed)
    get_directory_property(targets BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(sources ${target} SOURCES)
        if(NOT sources)
            continue()
        endif()
        get_target_property(target_folder ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${target_folder} NORMALIZE)
            list(APPEND listed ${source})
        endforeach()
    endforeach()
    foreach(folder IN LISTS folders)
        file(GLOB present ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
        foreach(file IN LISTS present)
            cmake_path(NORMAL_PATH file)
            if(NOT file IN_LIST listed)
                message(FATAL_ERROR "${file} is in no source list: add it to ${CMAKE_CURRENT_LIST_FILE}")
            endif()
        endforeach()
    endforeach()
endfunction()

# A program of the game: its code as a static library named after its
# folder (kvizomat_game for game/), which the tests run on the test double,
# and the program itself, whose main.cpp alone binds that code to the real
# terminal (ProgramMain, common/console/terminal/program_main.h). That
# binding is also an object library, <program>_main, from which the
# command a player types (launcher/) is built: the command is the program
# with the game folder entered first. The program alone is installed in
# libexec, for a start in the current folder.
#   kvizomat_program(<program> SOURCES <the library's sources>...)
function(kvizomat_program program)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES")
    if(NOT arg_SOURCES)
        message(FATAL_ERROR "kvizomat_program(${program}) lists no SOURCES")
    endif()
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
    set(library kvizomat_${folder})
    add_library(${library} STATIC ${arg_SOURCES})
    target_link_libraries(${library} PUBLIC kvizomat_console kvizomat_data)

    # In the browser the page binds the three programs' code (browser/);
    # main.cpp, which binds the terminal, stays listed but is not built.
    if(EMSCRIPTEN)
        target_sources(${library} PRIVATE main.cpp)
        set_source_files_properties(main.cpp PROPERTIES HEADER_FILE_ONLY ON)
        return()
    endif()
    add_library(${program}_main OBJECT main.cpp)
    target_link_libraries(${program}_main PUBLIC ${library} kvizomat_terminal)
    add_executable(${program})
    target_link_libraries(${program} PRIVATE ${program}_main kvizomat_program_entry)
    # The entry, built once for the three programs, finds the catalogues
    # from the build folder of game/; every program is built beside it.
    file(RELATIVE_PATH from_here ${CMAKE_CURRENT_BINARY_DIR} ${PROJECT_BINARY_DIR}/locale)
    file(RELATIVE_PATH from_game ${PROJECT_BINARY_DIR}/game ${PROJECT_BINARY_DIR}/locale)
    if(NOT from_here STREQUAL from_game)
        message(FATAL_ERROR "${program} is built where its entry would not find the message catalogues")
    endif()
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kvizomat)
endfunction()

# Where an executable finds the message catalogues (po/), relative to its
# own folder and fixed at build time: installed in share/locale when the
# executable is installed in install_dir, and otherwise the build tree's
# (built in the current binary folder, or BUILT_IN).
#   kvizomat_message_folders(<target> <install_dir> [BUILT_IN <folder>])
function(kvizomat_message_folders target install_dir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "BUILT_IN" "")
    if(NOT arg_BUILT_IN)
        set(arg_BUILT_IN ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    file(RELATIVE_PATH built ${arg_BUILT_IN} ${PROJECT_BINARY_DIR}/locale)
    file(RELATIVE_PATH installed /prefix/${install_dir} /prefix/${CMAKE_INSTALL_LOCALEDIR})
    target_compile_definitions(${target} PRIVATE KVIZOMAT_LOCALE_BUILT="${built}"
                               KVIZOMAT_LOCALE_INSTALLED="${installed}")
endfunction()
