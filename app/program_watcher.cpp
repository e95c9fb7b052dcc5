/*
 * Turns session events into changes that touch several windows at once. The watcher registers with
 * the session as it is made and leaves it as it is destroyed, so the session must outlive it.
 * Plain lines end in the log, other weights in a message box, and an opened game closes the
 * dialogs still showing. ApplyLook stands apart: the options window's Applied signal leads to it,
 * and it needs the windows it touches already made.
 */
#include "app/program_watcher.h"

#include <QApplication>

#include "app/program.h"
#include "menu/form_about.h"
#include "menu/form_menu2.h"
#include "menu/form_options.h"
#include "screen/form_blank.h"
#include "screen/form_end.h"
#include "screen/form_game.h"
#include "widgets/program_look.h"
#include "widgets/ui_text.h"
#include "widgets/window_colors.h"

namespace kem {

TProgramWatcher::TProgramWatcher(TProgram& program, TWindows& windows) : program_(program), windows_(windows) {
  program_.Session.Watch(*this);
}

TProgramWatcher::~TProgramWatcher() { program_.Session.Unwatch(*this); }

// Told before the menu hides: the options give the menu back as they close.
void TProgramWatcher::StateChanged(const TSessionEvent& event) {
  if (event.Change != TSessionChange::GameOpened) return;
  // The null checks matter: the watcher is made and registered before these windows exist.
  if (windows_.Options && windows_.Options->isVisible()) windows_.Options->Bt_CancelClick();
  if (windows_.About && windows_.About->isVisible()) windows_.About->Bt_OKClick();
}

// A box over the game window while a game is shown, over the menu otherwise.
void TProgramWatcher::MessageLine(std::string_view text, MessageColor color, TMessageWeight weight) {
  if (weight == TMessageWeight::Line) return program_.Log.AddMessage(text, color);
  QWidget* owner = program_.Session.GameOpen() ? static_cast<QWidget*>(windows_.Game.get()) : windows_.Menu.get();
  program_.Boxes.ShowOnce(owner, UiText(text), program_.Session.Log());
}

void ApplyLook(TProgram& program, TWindows& windows, bool graphicsChanged) {
  TFormGame& game = *windows.Game;
  // With `graphicsChanged` false, or the game window hidden, only the steps after this block run.
  if (graphicsChanged && game.isVisible()) {
    game.DXD->Finalize();
    game.DXD->Initialize();
    game.RedrawBoard();
  }
  game.ResizeHandler();
  const TGameSettings& settings = program.Session.Store.Settings;
  const QColor back = WindowsColor(settings.ColorBack);
  const QColor button = WindowsColor(settings.ColorButton);
  ApplyProgramLook(*qApp, back, WindowsColor(settings.ColorField), button);
  windows.Menu->ApplyColors(settings);
  game.ApplyColors(settings);
  SetWidgetColor(*windows.About, back);
  PaintButtons({windows.About->Bt_OK}, button);
  windows.Options->ApplyColors(settings);
  windows.End->ApplyColors(settings);
  SetWidgetColor(*windows.Blank, back);
  PaintButtons({windows.Blank->Bt_Cancel}, button);
}

}  // namespace kem
