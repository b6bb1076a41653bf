# The asset data, every assets/**/*.xml file, is compiled into a library:
# tools/embed writes the files into one generated C++ source as byte arrays
# (runtime::embeddedAssetFiles()), so nothing is read from disk at run time.
# The paths are relative to the project root ("assets/samples/....xml").
# Adding or removing a file is picked up by the glob; editing one re-runs
# the generator.
function(bixnuna_asset_files out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*.xml")
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(bixnuna_embed_assets target)
  bixnuna_asset_files(files)
  set(source "${CMAKE_BINARY_DIR}/generated/EmbeddedAssetFiles.cpp")
  add_custom_command(OUTPUT "${source}"
    COMMAND bixnuna_embed "${source}" embeddedAssetFiles "${PROJECT_SOURCE_DIR}" ${files}
    DEPENDS bixnuna_embed ${files}
    COMMENT "Embedding the asset data"
    VERBATIM)
  target_sources(${target} PRIVATE "${source}")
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
