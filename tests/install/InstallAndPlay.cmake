# cmake -DBUILD_DIR=... -DPREFIX=... [-DAPPSTREAMCLI=...] [-DDESKTOP_VALIDATE=...] -P InstallAndPlay.cmake
file(REMOVE_RECURSE "${PREFIX}")

function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY / RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what} failed (${code}):\n${out}\n${err}")
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

run("cmake --install" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}")

foreach(file bin/pinfall share/pinfall/assets/GameMain/DataTables/Level.txt
             share/pinfall/assets/GameMain/Scenes/Levels/Level1.json
             share/pinfall/assets/GameMain/Fonts/DroidSansFallback.ttf share/pinfall/assets/GameMain/Fonts/DejaVuSans.ttf
             share/applications/pinfall.desktop share/metainfo/io.github.pinfall.Pinfall.metainfo.xml
             share/icons/hicolor/16x16/apps/pinfall.png share/icons/hicolor/256x256/apps/pinfall.png)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "cmake --install left out ${file}")
  endif()
endforeach()

if(APPSTREAMCLI)
  run("appstreamcli validate" "${APPSTREAMCLI}" validate --no-net "${PREFIX}/share/metainfo/io.github.pinfall.Pinfall.metainfo.xml")
endif()
if(DESKTOP_VALIDATE)
  run("desktop-file-validate" "${DESKTOP_VALIDATE}" "${PREFIX}/share/applications/pinfall.desktop")
endif()

# The menu drawn from the prefix: its assets and its cut fonts, not the checkout's or the build's.
run("the installed game's menu" "${PREFIX}/bin/pinfall" --until-menu --frames 600 --data-dir "${PREFIX}/data"
    --log-level debug)
foreach(expected "Assets from '${PREFIX}/share/pinfall/assets'"
                 "Font: drawing with '${PREFIX}/share/pinfall/assets/GameMain/Fonts/DroidSansFallback.ttf'")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the installed game did not log \"${expected}\":\n${output}")
  endif()
endforeach()

run("level 1 played from the prefix" "${PREFIX}/bin/pinfall" --level 1 --autoplay --until-result --headless
    --data-dir "${PREFIX}/data")
