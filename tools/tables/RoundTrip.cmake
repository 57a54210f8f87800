# Run by CTest: converts every shipped table to binary, dumps both forms and compares them, then checks
# that a malformed table and a wrong row type fail with a message on stderr.
file(MAKE_DIRECTORY "${WORK}")
file(GLOB tables "${TABLES}/*.txt")
foreach(table IN LISTS tables)
  get_filename_component(name "${table}" NAME_WE)
  execute_process(COMMAND "${TOOL}" convert "${table}" "${WORK}/${name}.bytes" --row "DR${name}"
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "convert ${name}: ${error}")
  endif()
  execute_process(COMMAND "${TOOL}" dump "${table}" --row "DR${name}" OUTPUT_VARIABLE fromText RESULT_VARIABLE r1)
  execute_process(COMMAND "${TOOL}" dump "${WORK}/${name}.bytes" --row "DR${name}" OUTPUT_VARIABLE fromBinary
                  RESULT_VARIABLE r2)
  if(NOT r1 EQUAL 0 OR NOT r2 EQUAL 0 OR NOT fromText STREQUAL fromBinary OR NOT fromText MATCHES "\"Id\"")
    message(FATAL_ERROR "dump ${name}: text and binary differ or fail")
  endif()
endforeach()

file(WRITE "${WORK}/Bad.txt" "\t1\t\tLevel1\t25\n")
execute_process(COMMAND "${TOOL}" dump "${WORK}/Bad.txt" --row DRLevel RESULT_VARIABLE result ERROR_VARIABLE error)
if(result EQUAL 0 OR NOT error MATCHES "line 1: cell 5 \\(AwardCoin\\)")
  message(FATAL_ERROR "a malformed table was not refused: ${error}")
endif()
execute_process(COMMAND "${TOOL}" dump "${WORK}/Bad.txt" --row DRNothing RESULT_VARIABLE result ERROR_VARIABLE error)
if(result EQUAL 0 OR error STREQUAL "")
  message(FATAL_ERROR "an unknown row type was not refused")
endif()
