# velmorix_precompile_headers()
# The sanitizer build compiles every file with a cold cache: one precompiled
# header a target, holding the Qt and test headers most files include, saves
# parsing them again for each file. Call at the end of the top directory.
function(velmorix_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    velmorix_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(velmorix_precompile_headers)
  set(qt_headers
    <QString> <QStringList> <QVariant> <QDate> <QDir> <QFile> <QPointer>
    <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit>
    <QComboBox> <QHBoxLayout> <QVBoxLayout> <QTabBar> <QTableWidget>
    <QSqlDatabase> <QSqlQuery>
    <functional> <map> <memory> <vector>)
  velmorix_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(libs ${target} LINK_LIBRARIES)
    # Only targets that see the Qt headers (plain helpers such as the fake SMS sender do not).
    if(NOT type MATCHES "STATIC_LIBRARY|EXECUTABLE" OR NOT (target STREQUAL "core" OR "${libs}" MATCHES "core|updater|Qt6::"))
      continue()
    endif()
    if("${libs}" MATCHES "GTest::gtest")
      target_precompile_headers(${target} PRIVATE ${qt_headers} <QTest> <gtest/gtest.h>)
    else()
      target_precompile_headers(${target} PRIVATE ${qt_headers})
    endif()
  endforeach()
endfunction()
