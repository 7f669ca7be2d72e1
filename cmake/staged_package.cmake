# A package of what a build folder holds, made without building: the folder's install rules put
# into a stage folder (stripped where its package is), and cpack with the folder's own
# configuration packing that stage. `cpack -G <generator>` in the build folder first builds its
# "all", which rewrites whatever is out of date (the version's "-dirty" once any tracked file
# changed) while tests run those programs; the tests' packages come from here instead, with the
# same files, modes and control fields.
#   cmake -DBUILD=<build folder> -DGENERATOR=DEB -DOUTPUT=<folder> [-DMAINTAINER="Name <address>"]
#         -P staged_package.cmake
# MAINTAINER is the .deb's maintainer in place of the one the build folder found (which the
# commit's author may have left unusable), checked by cpack as any other.
# The package lands in OUTPUT (with cpack's _CPack_Packages/), in place of any .deb or .zip an
# earlier run left there; the stage in OUTPUT/stage.
foreach(variable BUILD GENERATOR OUTPUT)
  if(NOT ${variable})
    message(FATAL_ERROR "staged_package.cmake: give -D${variable}=")
  endif()
endforeach()
# CPACK_PACKAGING_INSTALL_PREFIX (the .deb's /usr) and CPACK_STRIP_FILES, as cpack reads them.
include(${BUILD}/CPackConfig.cmake)
set(stage ${OUTPUT}/stage)
file(GLOB earlier ${OUTPUT}/*.deb ${OUTPUT}/*.zip)
file(REMOVE_RECURSE ${stage} ${OUTPUT}/_CPack_Packages ${earlier})
set(strip "")
if(CPACK_STRIP_FILES)
  set(strip --strip)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${stage}${CPACK_PACKAGING_INSTALL_PREFIX} ${strip}
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
  message(FATAL_ERROR "cmake --install ${BUILD} failed (${failed}):\n${output}")
endif()
set(signed "")
if(MAINTAINER)
  set(signed -D "CPACK_DEBIAN_PACKAGE_MAINTAINER=${MAINTAINER}")
endif()
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G ${GENERATOR} --config ${BUILD}/CPackConfig.cmake -B ${OUTPUT}
                        -D CPACK_INSTALL_CMAKE_PROJECTS= -D "CPACK_INSTALLED_DIRECTORIES=${stage};." ${signed}
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
  message(FATAL_ERROR "cpack -G ${GENERATOR} of ${stage} failed (${failed}):\n${output}")
endif()
