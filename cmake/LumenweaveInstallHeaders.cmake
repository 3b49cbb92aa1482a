# Run by `cmake --install`: copies the public headers of LW_HEADER_DIRS (folders
# of LW_SOURCE_DIR) to LW_INCLUDE_DEST, rewriting the includes between them to
# start with "lumenweave/". The rewritten copies are staged in LW_STAGE_DIR so
# that file(INSTALL) records them in the install manifest and honours DESTDIR.
set(lw_roots "utils|markup|css|graphics|engine|animation|svg|platform|control")
foreach(dir IN LISTS LW_HEADER_DIRS)
  file(GLOB_RECURSE headers RELATIVE "${LW_SOURCE_DIR}" "${LW_SOURCE_DIR}/${dir}/*.h")
  foreach(header IN LISTS headers)
    file(READ "${LW_SOURCE_DIR}/${header}" text)
    string(REGEX REPLACE "#include ([\"<])(${lw_roots})/" "#include \\1lumenweave/\\2/" text "${text}")
    get_filename_component(sub "${header}" DIRECTORY)
    # Written only when different, so a reinstall leaves unchanged headers alone.
    set(staged "")
    if(EXISTS "${LW_STAGE_DIR}/${header}")
      file(READ "${LW_STAGE_DIR}/${header}" staged)
    endif()
    if(NOT staged STREQUAL text)
      file(WRITE "${LW_STAGE_DIR}/${header}" "${text}")
    endif()
    file(INSTALL "${LW_STAGE_DIR}/${header}" DESTINATION "${LW_INCLUDE_DEST}/${sub}")
  endforeach()
endforeach()
