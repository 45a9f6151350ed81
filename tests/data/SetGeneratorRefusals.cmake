# Runs the built-in set generator on lists that break the set's rules and
# checks that each is refused with the file name and the offending line.
#   cmake -DSETGEN=<generator> -DWORK=<scratch folder> -P SetGeneratorRefusals.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(ASCII 255 invalid_utf8)
string(ASCII 239 187 191 bom)
string(REPEAT "a" 129 too_long)

set(failures 0)
function(expect_refused name content line reason)
  set(list ${WORK}/${name}.txt)
  file(WRITE ${list} "${content}")
  execute_process(
    COMMAND ${SETGEN} set --name Probe --input ${list} --header ${WORK}/Probe.h --source ${WORK}/Probe.cpp
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "${name}\\.txt:${line}: error: ${reason}")
    message(SEND_ERROR "${name}: expected refusal at line ${line} (${reason}), got rc=${rc}: ${err}")
  endif()
endfunction()

expect_refused(upper_case "abc\nAbcd\n" 2 "not lower case")
expect_refused(too_short "abc\nab\n" 2 "length 2")
expect_refused(too_long "abc\n${too_long}\n" 2 "length 129")
expect_refused(exact_duplicate "abc\nabd\nabc\n" 3 "same stored bytes as line 1")
# U+0169 keeps only its low byte, 0x69: the same stored bytes as "cafi".
expect_refused(stored_duplicate "cafi\ncafũ\n" 2 "same stored bytes as line 1")
expect_refused(trailing_blank "abc\nabc \n" 2 "blank at the start or end")
expect_refused(leading_blank "abc\n abc\n" 2 "blank at the start or end")
expect_refused(blank_line "abc\n\nabd\n" 2 "empty line")
expect_refused(invalid_utf8 "abc\nab${invalid_utf8}c\n" 2 "not valid UTF-8")
expect_refused(control_character "abc\nab\tc\n" 2 "control character")
expect_refused(byte_order_mark "${bom}abc\nabd\n" 1 "byte-order mark")

# A list that keeps the rules, with CR LF line ends and no final line end.
file(WRITE ${WORK}/good.txt "abc\r\ncafé\r\nfile explorer ‘zip’ button")
execute_process(
  COMMAND ${SETGEN} set --name Probe --input ${WORK}/good.txt --header ${WORK}/Probe.h --source ${WORK}/Probe.cpp
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/Probe.cpp)
  message(SEND_ERROR "a good list was refused: ${err}")
endif()
file(READ ${WORK}/Probe.cpp generated)
if(NOT generated MATCHES "// 3 entries")
  message(SEND_ERROR "the good list did not give 3 entries")
endif()

# The list mode checks each list against the rules given for it.
function(expect_list_refused name content line reason)
  set(list ${WORK}/${name}.txt)
  file(WRITE ${list} "${content}")
  execute_process(
    COMMAND ${SETGEN} list --name Probe --input ${list} --header ${WORK}/ProbeList.h --source ${WORK}/ProbeList.cpp
            ${ARGN}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "${name}\\.txt:${line}: error: ${reason}")
    message(SEND_ERROR "${name}: expected refusal at line ${line} (${reason}), got rc=${rc}: ${err}")
  endif()
endfunction()

expect_list_refused(list_not_id "a042e98475\nA042e98476\n" 2 "not an id character" --ids)
expect_list_refused(list_id_punctuation "a042-e984\n" 1 "not an id character" --ids)
expect_list_refused(list_folded_duplicate "Notepad\nnotepad\n" 2 "duplicate of line 1")
expect_list_refused(list_unsorted "anna\nzoe\nbob\n" 3 "out of order" --sorted)
expect_list_refused(list_upper "anna\nBob\n" 2 "not lower case" --lower)
expect_list_refused(list_unquoted "\"a \"\nb\n" 2 "entry not enclosed in double quotes" --quoted)
expect_list_refused(list_too_short "abcd\nab\n" 2 "length 2 outside 3" --min 3)
expect_list_refused(list_not_ascii "abc\ncafé\n" 2 "not printable ASCII" --ascii)
expect_list_refused(list_blank_end "abc\nabc \n" 2 "blank at the start or end")

# A list given in full keeps its duplicates when told so, and quoted entries keep their blanks.
file(WRITE ${WORK}/given.txt "\" oobe \"\n\"Pte\"\n\"pte\"\n")
execute_process(
  COMMAND ${SETGEN} list --name Probe --input ${WORK}/given.txt --header ${WORK}/ProbeList.h
          --source ${WORK}/ProbeList.cpp --quoted --duplicates-allowed
  RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ ${WORK}/ProbeList.cpp generated)
if(NOT rc EQUAL 0 OR NOT generated MATCHES "u\" oobe \"")
  message(SEND_ERROR "a quoted list with allowed duplicates was refused or lost its blanks: ${err}")
endif()
