/*
 * Offers saving, GCG export and taking back a move as actions on the game window and in its side
 * panel's context menu. Both file commands run the same way: a check, a file dialog, a capture of
 * the session's state, the write, and on success the folder is remembered. The click handlers
 * repeat the checks themselves, because a shortcut reaches them without passing through the menu.
 * The object and its actions are children of the form and are deleted with it.
 */
#include "screen/game_file_actions.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QSaveFile>

#include "savegame/gcg_export.h"
#include "savegame/saved_game.h"
#include "screen/form_game.h"
#include "screen/games_folder.h"
#include "session/game_session.h"
#include "widgets/message_boxes.h"
#include "widgets/ui_text.h"

namespace kem {

TGameFileActions::TGameFileActions(TGameSession& session, TMessageBoxes& boxes, TFormGame& form)
    : QObject(&form), session_(session), boxes_(boxes), form_(form) {
  SaveAction = new QAction(UiText("Zapisz gr\xEA..."), &form);
  SaveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  TakeBackAction = new QAction(UiText("Cofnij ruch"), &form);
  TakeBackAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  // A shortcut works only once its action belongs to a widget, so both are added to the form
  // itself; being in the context menu, which lives only while open, would not do.
  for (QAction* action : {SaveAction, TakeBackAction}) {
    action->setShortcutContext(Qt::WindowShortcut);
    form.addAction(action);
  }
  connect(SaveAction, &QAction::triggered, this, &TGameFileActions::SaveGameClick);
  connect(TakeBackAction, &QAction::triggered, this, &TGameFileActions::TakeBackClick);
  ExportGcgAction = new QAction(UiText("Eksportuj do GCG..."), &form);
  connect(ExportGcgAction, &QAction::triggered, this, &TGameFileActions::ExportGcgClick);
  form.PanelV->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(form.PanelV, &QWidget::customContextMenuRequested, this, &TGameFileActions::ShowContextMenu);
}

// Greys out what does not apply for as long as the menu is open. exec() returns when the menu
// closes, and the actions are then enabled again: a disabled action's shortcut is dead, so Ctrl+S
// would otherwise stay off after a menu opened at the wrong moment.
void TGameFileActions::ShowContextMenu(const QPoint& at) {
  SaveAction->setEnabled(CanSave());
  TakeBackAction->setEnabled(CanTakeBack());
  QMenu menu(&form_);
  menu.addAction(SaveAction);
  menu.addAction(TakeBackAction);
  ExportGcgAction->setEnabled(CanSave());
  menu.addAction(ExportGcgAction);
  menu.exec(form_.PanelV->mapToGlobal(at));
  SaveAction->setEnabled(true);
  TakeBackAction->setEnabled(true);
  ExportGcgAction->setEnabled(true);
}

// A network client may neither save nor export; a local game or a host may.
bool TGameFileActions::CanSave() const { return form_.isVisible() && session_.Role != NetRole::Client; }

QString TGameFileActions::ChooseTarget(const char* caption, const QString& suffix) {
  QFileDialog dialog(&form_, UiText(caption));
  dialog.setNameFilter("*." + suffix);
  // A name typed without an ending gets this one: "partia" becomes "partia.kemgra".
  dialog.setDefaultSuffix(suffix);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  StartInGamesFolder(dialog, session_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void TGameFileActions::SaveGameClick() {
  if (!CanSave()) return;
  const QString path = ChooseTarget("Zapisz gr\xEA...", "kemgra");
  // The folder is kept only after a successful write, so a cancelled dialog or a failed save
  // leaves the remembered one as it was.
  if (!path.isEmpty() && SaveGame(path)) KeepGamesFolder(session_, path);
}

bool TGameFileActions::SaveGame(const QString& path) {
  const std::filesystem::path file(QFile::encodeName(path).toStdString());
  if (WriteGameFile(file, CaptureGame(session_.Context()))) return true;
  boxes_.Show(&form_, UiText("Nie uda\xB3o si\xEA zapisa\xE6 gry do pliku ") + path);
  return false;
}

void TGameFileActions::ExportGcgClick() {
  if (!CanSave()) return;
  const QString path = ChooseTarget("Eksportuj do GCG...", "gcg");
  if (!path.isEmpty() && ExportGcg(path)) KeepGamesFolder(session_, path);
}

bool TGameFileActions::ExportGcg(const QString& path) {
  // The kem:: is needed: inside the class the plain name finds this method, not the free function
  // that makes the text.
  const std::string text = kem::ExportGcg(CaptureGame(session_.Context()));
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed open, a
  // short write or a failed commit leaves an existing file at the path untouched.
  const bool written = file.open(QIODevice::WriteOnly) &&
                       file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
                       file.commit();
  if (!written) boxes_.Show(&form_, UiText("Nie uda\xB3o si\xEA zapisa\xE6 pliku ") + path);
  return written;
}

// Not while a dialog of the game window (the blank, the results) has it disabled.
bool TGameFileActions::CanTakeBack() const {
  return form_.isVisible() && form_.isEnabled() && session_.CanTakeBack();
}

void TGameFileActions::TakeBackClick() {
  if (CanTakeBack()) session_.TakeBack();
}

}  // namespace kem
