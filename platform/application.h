#pragma once
// What every program of the suite does once its QApplication exists: the Windows font
// names, the default form font (宋体 9 pt) and Qt's own Chinese texts for its dialogs.
namespace platform {

void initApplication();

}  // namespace platform
