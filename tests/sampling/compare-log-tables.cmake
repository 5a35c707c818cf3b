# Writes the log's tables again with tools/make-log-tables.py and compares them byte for byte with
# the committed sampling/NaturalLogTables.h, so that the tables and the script that works them out
# with MPFR cannot part.
#   cmake -DPYTHON=INTERPRETER -DSCRIPT=make-log-tables.py -DTABLES=NaturalLogTables.h -DOUTPUT=FILE
#         -P THIS
execute_process(COMMAND "${PYTHON}" "${SCRIPT}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} ended with ${status} (python3-gmpy2: bash tools/install-packages.sh test)")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}" "${TABLES}"
    RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${OUTPUT}, written by ${SCRIPT}, differs from ${TABLES}")
endif()
