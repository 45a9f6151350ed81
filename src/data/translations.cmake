# The built-in translation data, from one text file per language.
set(SWEEPNOVA_TRANSGEN ${CMAKE_CURRENT_BINARY_DIR}/transgen${CMAKE_HOST_EXECUTABLE_SUFFIX})
sweepnova_host_tool(${SWEEPNOVA_TRANSGEN} "translation data generator"
  ${CMAKE_CURRENT_SOURCE_DIR}/generator/TranslationGenerator.cpp
  ${PROJECT_SOURCE_DIR}/src/ui/translation/TransKeyId.cpp
  ${PROJECT_SOURCE_DIR}/src/ui/translation/TransLanguageNames.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/text/TextHashBytes.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/text/Text.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/text/UnicodeTable.cpp)
add_custom_target(sweepnova_transgen DEPENDS ${SWEEPNOVA_TRANSGEN})

file(GLOB translation_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/translations/*.txt)
set(translation_source ${generated_dir}/data/BuiltinTranslationData.cpp)
add_custom_command(
  OUTPUT ${translation_source}
  COMMAND ${SWEEPNOVA_TRANSGEN} --dir ${CMAKE_CURRENT_SOURCE_DIR}/translations --source ${translation_source}
  DEPENDS ${translation_files} ${SWEEPNOVA_TRANSGEN}
  COMMENT "Generating the built-in translation data"
  VERBATIM)
add_library(sweepnova_translation_data STATIC ${translation_source})
target_include_directories(sweepnova_translation_data PUBLIC ${PROJECT_SOURCE_DIR}/src)
add_dependencies(sweepnova_translation_data sweepnova_transgen)
sweepnova_fast_build(sweepnova_translation_data)

# The generator must refuse a language file that breaks the rules, naming file and line.
add_test(NAME transgen_refuses_bad_files
  COMMAND ${CMAKE_COMMAND} -DTRANSGEN=${SWEEPNOVA_TRANSGEN} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/transgen_refusals
          -P ${PROJECT_SOURCE_DIR}/tests/data/TranslationGeneratorRefusals.cmake)
set_tests_properties(transgen_refuses_bad_files PROPERTIES LABELS unit)
