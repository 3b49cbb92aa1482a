# What `cmake --install` puts under the prefix: the libraries, the headers under
# include/lumenweave/, the command-line tool, and a CMake package so that a
# consumer writes find_package(Lumenweave) and links Lumenweave::Widgets (or
# ::Qt, ::Core without widgets).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(LW_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Lumenweave")
set(LW_HEADER_DIRS utils markup css graphics engine animation svg)

# The layers are exported too: static archives must be linked by the consumer.
set(lw_exported lw_utils lw_markup lw_css lw_graphics lw_engine lw_animation lw_svg lumenweave_core)
set_target_properties(lumenweave_core PROPERTIES EXPORT_NAME Core)
add_library(Lumenweave::Core ALIAS lumenweave_core)
if(TARGET lumenweave_qt)
  list(APPEND lw_exported lumenweave_qt)
  list(APPEND LW_HEADER_DIRS platform/qt)
  set_target_properties(lumenweave_qt PROPERTIES EXPORT_NAME Qt)
  add_library(Lumenweave::Qt ALIAS lumenweave_qt)
endif()
if(TARGET lumenweave_widgets)
  list(APPEND lw_exported lumenweave_widgets)
  list(APPEND LW_HEADER_DIRS control)
  set_target_properties(lumenweave_widgets PROPERTIES EXPORT_NAME Widgets)
  add_library(Lumenweave::Widgets ALIAS lumenweave_widgets)
endif()

if(BUILD_SHARED_LIBS)
  # The installed tool finds the installed libraries wherever the prefix is.
  set(CMAKE_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  if(TARGET lumenweave)
    set_target_properties(lumenweave PROPERTIES INSTALL_RPATH "${CMAKE_INSTALL_RPATH}")
  endif()
endif()

install(TARGETS ${lw_exported} EXPORT LumenweaveTargets
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
if(TARGET lumenweave)
  install(TARGETS lumenweave RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
install(EXPORT LumenweaveTargets NAMESPACE Lumenweave:: DESTINATION "${LW_CMAKE_DIR}")

# Headers include each other by their source-tree path ("engine/dom/document.h");
# the installed copies say "lumenweave/engine/dom/document.h", so a consumer
# needs only the include root on its path and no folder name of ours can shadow
# one of theirs.
install(CODE "
  set(LW_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")
  set(LW_STAGE_DIR \"${CMAKE_BINARY_DIR}/lw-installed-headers\")
  set(LW_HEADER_DIRS \"${LW_HEADER_DIRS}\")
  set(LW_INCLUDE_DEST \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_INCLUDEDIR}/lumenweave\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/LumenweaveInstallHeaders.cmake\")
")

set(LW_WITH_QT OFF)
if(TARGET lumenweave_qt)
  set(LW_WITH_QT ON)
endif()
configure_package_config_file("${CMAKE_SOURCE_DIR}/cmake/LumenweaveConfig.cmake.in"
  "${CMAKE_BINARY_DIR}/LumenweaveConfig.cmake" INSTALL_DESTINATION "${LW_CMAKE_DIR}")
# 0.x releases may break compatibility from one minor version to the next.
write_basic_package_version_file("${CMAKE_BINARY_DIR}/LumenweaveConfigVersion.cmake"
  VERSION "${PROJECT_VERSION}" COMPATIBILITY SameMinorVersion)
install(FILES "${CMAKE_BINARY_DIR}/LumenweaveConfig.cmake"
              "${CMAKE_BINARY_DIR}/LumenweaveConfigVersion.cmake"
        DESTINATION "${LW_CMAKE_DIR}")
