# The engine's built-in vocabulary. Lists given in full are transcribed as they
# stand (duplicates and mixed case included); the others are made by the scripts
# in scripts/knowledge/, each named at the top of its list's section below.

# Executable extensions, skip keys, Windows names, class and path vocabulary.
sweepnova_builtin_list(ExeExtensions knowledge/exe_extensions.txt RULES --lower --ascii)
sweepnova_builtin_list(SkipSoftwareKeys knowledge/skip_software_keys.txt RULES --ascii)
sweepnova_builtin_list(WindowsExeNames knowledge/windows_exe_names.txt RULES --ascii)
sweepnova_builtin_list(ClassesSubkeys knowledge/classes_subkeys.txt RULES --lower --ascii)
sweepnova_builtin_list(GenericDataElems knowledge/generic_data_elems.txt RULES --lower --ascii --duplicates-allowed)
sweepnova_builtin_list(BadSearchElems knowledge/bad_search_elems.txt RULES --lower --ascii)
sweepnova_builtin_list(SpecialAppNames knowledge/special_app_names.txt RULES --ascii)
sweepnova_builtin_list(WindowsAppNames knowledge/windows_app_names.txt RULES --ascii --duplicates-allowed)
sweepnova_builtin_list(WindowsGames knowledge/windows_games.txt RULES --ascii)
sweepnova_builtin_list(CommonPathElems knowledge/common_path_elems.txt RULES --lower --ascii)
sweepnova_builtin_list(MimeTypes knowledge/mime_types.txt RULES --lower --ascii)
sweepnova_builtin_list(InstallerComponentIds knowledge/installer_component_ids.txt RULES --ids --min 20 --max 32)
sweepnova_builtin_list(GenericPathWords knowledge/generic_path_words.txt RULES --ascii)
sweepnova_builtin_list(DataFileExtensions knowledge/data_file_extensions.txt RULES --lower --ascii)
sweepnova_builtin_list(GenericRootPaths knowledge/generic_root_paths.txt RULES --ascii)
sweepnova_builtin_list(RegistryPackageKeys knowledge/registry_package_keys.txt RULES --ascii)
sweepnova_builtin_list(JunkTextMarkers knowledge/junk_text_markers.txt RULES --quoted)
sweepnova_builtin_list(CompanySuffixes knowledge/company_suffixes.txt RULES --duplicates-allowed)
# Legal forms and team words that end a publisher glued to the front of a Store package name, as written.
sweepnova_builtin_list(AppxLegalForms knowledge/appx_legal_forms.txt RULES --quoted)
sweepnova_builtin_list(UninstallerFileWords knowledge/uninstaller_file_words.txt RULES --lower --ascii)
sweepnova_builtin_list(GenericClassKeys knowledge/generic_class_keys.txt RULES --ascii)
# The class registry's root keys the generic class pass never reads, by prefix.
sweepnova_builtin_list(ClassSkipPrefixes knowledge/class_skip_prefixes.txt RULES --lower --ascii --duplicates-allowed)

# scripts/knowledge/given_names.py
sweepnova_builtin_list(GivenNames knowledge/given_names.txt RULES --lower --sorted --min 2 --max 40)
# scripts/knowledge/com_ids.py
sweepnova_builtin_list(InterfaceIds knowledge/interface_ids.txt RULES --ids --min 4 --max 32)
sweepnova_builtin_list(Clsids knowledge/clsids.txt RULES --ids --min 4 --max 32)
sweepnova_builtin_list(AppIds knowledge/app_ids.txt RULES --ids --min 4 --max 32)
# scripts/knowledge/class_words.py
sweepnova_builtin_list(ClassWords knowledge/class_words.txt RULES --lower --min 3 --max 128)
# scripts/knowledge/prefix_paths.py
sweepnova_builtin_list(DangerousPaths knowledge/dangerous_paths.txt RULES --lower --min 3 --max 260)
# The same paths as the engine looks them up.
sweepnova_builtin_list(DangerousPathKeys knowledge/dangerous_paths.txt FORM dangerous-path-key RULES --lower --min 3 --max 260)
sweepnova_builtin_list(CommonShortcutNames knowledge/common_shortcut_names.txt FORM intarray RULES --lower --min 8 --max 260)
sweepnova_builtin_list(CommonExeNames knowledge/common_exe_names.txt FORM intarray RULES --lower --min 8 --max 260)
sweepnova_builtin_list(CommonFileNames knowledge/common_file_names.txt FORM intarray RULES --lower --min 8 --max 260)
# Written by hand: programs whose names other programs' data often shares.
sweepnova_builtin_list(SpecialAppNamesMore knowledge/special_app_names_more.txt FORM scrambled RULES --ascii)
# Written by hand: lines "name|publisher" of well-known programs, the publisher
# as the program's own version resources give it.
sweepnova_builtin_list(AppPublishers knowledge/app_publishers.txt FORM scrambled RULES --ascii)
# Written by hand from general knowledge of Windows: Microsoft's Store package
# names (with the "microsoft."-less form where it cannot pass for a common
# word), texts that are never a program's name or publisher, and the names and
# publishers that Windows' own packages give through their resource strings.
sweepnova_builtin_list(MSPackageNames knowledge/ms_package_names.txt FORM scrambled RULES --lower --ascii --min 5)
sweepnova_builtin_list(RejectNames knowledge/reject_names.txt FORM scrambled RULES --lower --min 2)
sweepnova_builtin_list(WinMsResData knowledge/windows_ms_res_data.txt FORM scrambled-pairs RULES --ascii)

# Knowledge tables of the detection validation, written by hand: plain lines
# "name=>application=>elements", "key=>elements", "keys=>elements", "names=>synonym",
# fields' lists separated by "|".
sweepnova_builtin_list(BCPCommonApps knowledge/bcp_common_apps.txt FORM scrambled RULES --lower --ascii)
sweepnova_builtin_list(BCPCommonAppsReserved knowledge/bcp_common_apps_reserved.txt FORM scrambled RULES --lower --ascii)
sweepnova_builtin_list(BCPProductElements knowledge/bcp_product_elements.txt FORM scrambled RULES --ascii)
sweepnova_builtin_list(BCPReservedTerms knowledge/bcp_reserved_terms.txt FORM scrambled RULES --ascii)
sweepnova_builtin_list(BCPMicrosoftTerms knowledge/bcp_ms_terms.txt FORM scrambled RULES --ascii)
sweepnova_builtin_list(BCPCombinations1 knowledge/bcp_combinations_1.txt FORM scrambled RULES --ascii)
sweepnova_builtin_list(BCPCombinations2 knowledge/bcp_combinations_2.txt FORM scrambled RULES --ascii)
sweepnova_builtin_list(BCPCombinations3 knowledge/bcp_combinations_3.txt FORM scrambled RULES --ascii)
sweepnova_builtin_list(BCPSynonyms knowledge/bcp_synonyms.txt FORM scrambled RULES --ascii)
sweepnova_builtin_list(BCPItemFragments knowledge/bcp_item_fragments.txt FORM scrambled RULES --ascii)
# Written by hand: words that say nothing about which program a name means, removed
# with their leading blank.
sweepnova_builtin_list(GenericNameWords knowledge/generic_name_words.txt FORM scrambled RULES --lower --quoted)

# The fixed Windows keys whose subkey names, subkey contents, value names or
# value data name programs, each read in the listed order.
sweepnova_builtin_list(FixedTopKeys knowledge/fixed_top_keys.txt RULES --ascii --duplicates-allowed)
sweepnova_builtin_list(FixedSubKeyContentKeys knowledge/fixed_subkey_content_keys.txt RULES --ascii)
sweepnova_builtin_list(FixedEntryNameKeys knowledge/fixed_entry_name_keys.txt RULES --ascii)
sweepnova_builtin_list(FixedEntryValueKeys knowledge/fixed_entry_value_keys.txt RULES --ascii)

# The keys the shell, browser, software-key and policy passes read, and the
# words they test names with, as lines "table|text".
sweepnova_builtin_list(RegistryPassKeys knowledge/registry_pass_keys.txt RULES --ascii)
sweepnova_builtin_list(RegistryPassWords knowledge/registry_pass_words.txt RULES --ascii --duplicates-allowed)
