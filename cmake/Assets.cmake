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
function(bixnuna_asset_files out)
  bixnuna_data_files(files "assets/*.xml")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(bixnuna_embed_assets target)
  bixnuna_embed_files(${target} embeddedAssetFiles "assets/*.xml" "Embedding the asset data")
endfunction()

# Every config/*.xml file, the hub and game configurations:
# runtime::embeddedConfigFiles().
function(bixnuna_embed_configs target)
  bixnuna_embed_files(${target} embeddedConfigFiles "config/*.xml" "Embedding the configurations")
endfunction()

# The build fails on broken asset data: tools/assetcheck validates every
# file (references, labels, instance names, spans, sounds) and prints each
# fault with its file, line and symbol. It is part of the default build.
function(bixnuna_check_assets)
  bixnuna_asset_files(files)
  set(stamp "${CMAKE_BINARY_DIR}/generated/assets.checked")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:bixnuna_assetcheck> "${PROJECT_SOURCE_DIR}" ${files}
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS bixnuna_assetcheck ${files}
    COMMENT "Checking the asset data"
    VERBATIM)
  add_custom_target(bixnuna_assets_check ALL DEPENDS "${stamp}")
endfunction()
