// One look for the whole program: Qt's own dialogs (message boxes, the input box, the
// file and colour choosers) and every opened drop-down list take the program's
// colours and style instead of the desktop's grey.
#pragma once

#include <QColor>
#include <QPalette>

class QApplication;
class QWidget;

namespace kem {

// The application's palette from the colour scheme: windows in `back`, fields and
// lists in `field`, buttons and the selection in `button`, text black.
QPalette ProgramPalette(QColor back, QColor field, QColor button);

// The same style on every desktop, and the palette for every window that sets none
// of its own.
void ApplyProgramLook(QApplication& app, QColor back, QColor field, QColor button);

// The window a message box should open over: `wanted` when it is on screen, else the
// active window, else any window on screen; null (the box then centres itself on the
// screen) when none is.
QWidget* BoxOwner(QWidget* wanted);

}  // namespace kem
