/*
 * Sets the program's style and palette and finds a window for message boxes to open over.
 * ApplyProgramLook builds the palette with ProgramPalette and gives it to the application, from
 * where widgets inherit it.
 */
#include "widgets/program_look.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace kem {

QPalette ProgramPalette(QColor back, QColor field, QColor button) {
  QPalette palette;
  // Both groups get the same colours, so a window looks the same after it loses the focus.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Window, back);
    palette.setColor(group, QPalette::Base, field);
    palette.setColor(group, QPalette::AlternateBase, back);
    palette.setColor(group, QPalette::Button, button);
    palette.setColor(group, QPalette::Highlight, button);
    palette.setColor(group, QPalette::ToolTipBase, field);
    for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::HighlightedText, QPalette::ToolTipText}) {
      palette.setColor(group, text, Qt::black);
    }
  }
  palette.setColor(QPalette::Disabled, QPalette::Window, back);
  // Disabled fields take the window's colour. The text roles are not set for this group, so they
  // keep the default palette's colours.
  palette.setColor(QPalette::Disabled, QPalette::Base, back);
  palette.setColor(QPalette::Disabled, QPalette::Button, button);
  return palette;
}

void ApplyProgramLook(QApplication& app, QColor back, QColor field, QColor button) {
  if (app.style()->name() != "fusion") {
    // The application takes ownership of the style. If none can be created, the current one stays.
    if (QStyle* fusion = QStyleFactory::create("Fusion")) app.setStyle(fusion);
  }
  app.setPalette(ProgramPalette(back, field, button));
}

QWidget* BoxOwner(QWidget* wanted) {
  // Tests the top-level window, so a hidden child of a visible window still counts.
  if (wanted && wanted->window()->isVisible()) return wanted;
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Leaves out pop-ups, tool tips and other short-lived windows.
    const Qt::WindowType type = window->windowType();
    if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog)) return window;
  }
  return nullptr;
}

}  // namespace kem
