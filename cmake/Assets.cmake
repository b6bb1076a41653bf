# The data files are compiled into the libraries: tools/embed writes a set of
# files into one generated C++ source as byte arrays, behind one function
# (std::span<const runtime::EmbeddedFile> runtime::<function>()), so nothing
# is read from disk at run time. The paths are relative to the project root
# ("assets/samples/....xml", "config/config_hub.xml"). Adding or removing a
# file is picked up by the glob; editing one re-runs the generator.
function(bixnuna_data_files out pattern)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${pattern}")
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(bixnuna_embed_files target function pattern comment)
  bixnuna_data_files(files "${pattern}")
  set(source "${CMAKE_BINARY_DIR}/generated/${function}.cpp")
  add_custom_command(OUTPUT "${source}"
    COMMAND bixnuna_embed "${source}" ${function} "${PROJECT_SOURCE_DIR}" ${files}
    DEPENDS bixnuna_embed ${files}
    COMMENT "${comment}"
    VERBATIM)
  target_sources(${target} PRIVATE "${source}")
endfunction()

# Every assets/**/*.xml file: runtime::embeddedAssetFiles().
function(bixnuna_embed_assets target)
  bixnuna_embed_files(${target} embeddedAssetFiles "assets/*.xml" "Embedding the asset data")
endfunction()

# Every config/*.xml file, the hub and game configurations:
# runtime::embeddedConfigFiles().
function(bixnuna_embed_configs target)
  bixnuna_embed_files(${target} embeddedConfigFiles "config/*.xml" "Embedding the configurations")
endfunction()

# A build step that runs `tool` on every file matching `pattern` and fails
# the build on a fault; it runs again when a file or the tool changes.
function(bixnuna_check_files name tool pattern comment)
  bixnuna_data_files(files "${pattern}")
  set(stamp "${CMAKE_BINARY_DIR}/generated/${name}.checked")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:${tool}> "${PROJECT_SOURCE_DIR}" ${files}
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${tool} ${files}
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(bixnuna_${name}_check ALL DEPENDS "${stamp}")
endfunction()

# The build fails on broken asset data: tools/assetcheck validates every
# file (references, labels, instance names, spans, sounds) and prints each
# fault with its file, line and symbol. It is part of the default build.
function(bixnuna_check_assets)
  bixnuna_check_files(assets bixnuna_assetcheck "assets/*.xml" "Checking the asset data")
endfunction()

# The build fails on a broken configuration: tools/configcheck reads every
# config/*.xml file as the application does and checks it against the
# registered classes and the compiled assets (classes, skins, buttons,
# sounds, navigation targets, unique ids, each view class's own contract),
# printing each fault as file:line: element: what is wrong.
function(bixnuna_check_configs)
  bixnuna_check_files(configs bixnuna_configcheck "config/*.xml" "Checking the configurations")
endfunction()
