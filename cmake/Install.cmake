# `cmake --install` (and `make install PREFIX=...`): the program in bin, its assets under share/pinfall with
# the cut fonts where the asset root finds them, a desktop entry, hicolor icons drawn at build time from
# the game's own shapes, and AppStream metainfo.
set(PINFALL_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
set(PINFALL_ICONS "")
foreach(size 16 24 32 48 64 128 256)
  list(APPEND PINFALL_ICONS "${PINFALL_ICON_DIR}/hicolor/${size}x${size}/apps/pinfall.png")
endforeach()
add_custom_command(
  OUTPUT ${PINFALL_ICONS}
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/icons/make_icons.py" "${PINFALL_ICON_DIR}"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/icons/make_icons.py" "${CMAKE_SOURCE_DIR}/tools/results/make_result_sprites.py"
  COMMENT "Drawing the icons"
  VERBATIM)
add_custom_target(pinfall_icons ALL DEPENDS ${PINFALL_ICONS})

install(TARGETS pinfall RUNTIME DESTINATION bin)
install(DIRECTORY "${PINFALL_ASSET_DIR}/" DESTINATION share/pinfall/assets)
install(FILES ${PINFALL_FONTS} DESTINATION share/pinfall/assets/GameMain/Fonts)
# The installed scenes, templates and forms lose their comments and spaces (about half their size).
install(CODE "execute_process(COMMAND \"${Python3_EXECUTABLE}\" \"${CMAKE_SOURCE_DIR}/tools/install/minify_json.py\"
                                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/pinfall/assets\"
                              COMMAND_ERROR_IS_FATAL ANY)")
install(FILES "${CMAKE_SOURCE_DIR}/tools/install/pinfall.desktop" DESTINATION share/applications)
install(FILES "${CMAKE_SOURCE_DIR}/tools/install/io.github.pinfall.Pinfall.metainfo.xml" DESTINATION share/metainfo)
install(DIRECTORY "${PINFALL_ICON_DIR}/hicolor" DESTINATION share/icons)

# A build with shared game libraries (the test build) installs them beside the program's lib folder.
get_property(shared GLOBAL PROPERTY PINFALL_SHARED_LIBRARIES)
if(shared)
  install(TARGETS ${shared} LIBRARY DESTINATION lib/pinfall)
  set_target_properties(pinfall PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/pinfall")
  set_target_properties(${shared} PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()
