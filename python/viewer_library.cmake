# Installs the viewer's 3D library with `npm ci` into the build tree and
# copies its files into the package; run by python/CMakeLists.txt as
#   cmake -DNPM=... -DSOURCE=<viewer folder> -DBUILD=<npm's tree> -DLIBRARY=<package's lib> -P viewer_library.cmake
# npm needs the registry (or its cache): where it fails, as offline, the
# package is built without the library and `view` says what is missing,
# instead of the whole build failing.
file(MAKE_DIRECTORY ${BUILD} ${LIBRARY})
file(COPY ${SOURCE}/package.json ${SOURCE}/package-lock.json DESTINATION ${BUILD})
execute_process(COMMAND ${NPM} ci --no-audit --no-fund --loglevel=error
                WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE failed)
set(three ${BUILD}/node_modules/three)
if(failed)
  message(WARNING "npm ci failed: the Python package is built without the viewer's library "
                  "(once the npm registry can be reached: remove ${BUILD}/library.stamp and rebuild)")
  file(REMOVE_RECURSE ${LIBRARY})
  return()
endif()
file(COPY ${three}/build/three.core.js ${three}/build/three.module.js
          ${three}/examples/jsm/controls/OrbitControls.js ${three}/LICENSE DESTINATION ${LIBRARY})
