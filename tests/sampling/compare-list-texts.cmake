# Compares the text of every list in a digest file (tests/sampling/data/list-digests.txt: lines
# "SEED COUNT DIGEST", the first hex digits of the SHA-256 of what the build machine's
# `Project1 --count COUNT --seed SEED` writes in the C locale) with this build's, and names each
# list that differs.
#   Through list_texts, which writes every list at once into WORK:
#     cmake -DDIGESTS=FILE -DLIST_TEXTS=PROGRAM [-DEMULATOR=A|B] -DWORK=FOLDER -P THIS
#   Through the command line, one run per list, the lists with index % SHARDS == SHARD:
#     cmake -DDIGESTS=FILE -DPROJECT1=COMMAND -DSHARD=I -DSHARDS=N -P THIS
# EMULATOR is the emulator's command with "|" between its words (qemu-aarch64|-L|/).
set(ENV{LC_ALL} C)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
file(STRINGS "${DIGESTS}" cases REGEX "^[0-9]")
list(LENGTH cases total)
if(total EQUAL 0)
    message(FATAL_ERROR "no list in ${DIGESTS}")
endif()

if(DEFINED LIST_TEXTS)
    string(REPLACE "|" ";" emulator "${EMULATOR}")
    file(REMOVE_RECURSE "${WORK}")
    file(MAKE_DIRECTORY "${WORK}")
    execute_process(COMMAND ${emulator} "${LIST_TEXTS}" "${DIGESTS}" "${WORK}"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "list_texts ended with ${status}")
    endif()
    set(SHARD 0)
    set(SHARDS 1)
endif()

set(index 0)
set(compared 0)
set(differences 0)
foreach(case IN LISTS cases)
    math(EXPR mine "${index} % ${SHARDS}")
    math(EXPR index "${index} + 1")
    if(NOT mine EQUAL SHARD)
        continue()
    endif()
    if(NOT case MATCHES "^([0-9]+) (-?[0-9]+) ([0-9a-f]+)$")
        message(FATAL_ERROR "cannot read \"${case}\" in ${DIGESTS}")
    endif()
    set(seed ${CMAKE_MATCH_1})
    set(count ${CMAKE_MATCH_2})
    set(expected ${CMAKE_MATCH_3})
    if(DEFINED LIST_TEXTS)
        file(SHA256 "${WORK}/${seed}-${count}.txt" digest)
    else()
        execute_process(COMMAND ${PROJECT1} --count ${count} --seed ${seed}
            OUTPUT_VARIABLE text ERROR_QUIET RESULT_VARIABLE status)
        if(NOT status MATCHES "^[01]$")
            message(SEND_ERROR "Project1 --count ${count} --seed ${seed} ended with ${status}")
        endif()
        string(SHA256 digest "${text}")
    endif()
    string(LENGTH "${expected}" length)
    string(SUBSTRING "${digest}" 0 ${length} digest)
    math(EXPR compared "${compared} + 1")
    if(NOT digest STREQUAL expected)
        math(EXPR differences "${differences} + 1")
        message(SEND_ERROR "seed ${seed}, ${count} values: the text differs from the build "
                           "machine's (digest ${digest} instead of ${expected})")
    endif()
endforeach()
if(compared EQUAL 0)
    message(FATAL_ERROR "no list compared")
endif()
if(differences GREATER 0)
    message(FATAL_ERROR "${differences} of ${compared} lists differ from the build machine's")
endif()
message(STATUS "${compared} lists equal the build machine's, byte for byte")
