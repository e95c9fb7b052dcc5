/*
 * Decides whether the default word list has to be made, runs kem-tool for it and puts the result
 * in place. GameListToMake gathers the job, and MakeGameList starts the child and returns at once;
 * the rest happens in callbacks from the event loop, which hold `program` by reference, so it must
 * outlive the run. The child writes a ".part" file that Finish checks before renaming, so the list
 * in use is never half written.
 */
#include "app/game_list_maker.h"

#include <unistd.h>

#include <QProcess>
#include <QProgressDialog>
#include <fstream>
#include <system_error>

#include "app/program.h"
#include "app/command_line.h"
#include "dictionary/game_list_check.h"
#include "dictionary/game_list_sources.h"
#include "dictionary/prepare_dictionary.h"
#include "settings/settings_defaults.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

void Log(TProgram& program, const char* utf8) {
  program.Session.Log().AddMessage(Cp1250Text(QString::fromUtf8(utf8)), MessageColor::Blue);
}

// Adds to the whole name, "lista.txt" giving "lista.txt.part", in the target's own folder, so that
// the rename in Finish stays within one folder.
std::filesystem::path PartOf(const std::filesystem::path& target) {
  std::filesystem::path part = target;
  part += ".part";
  return part;
}

// Puts the finished list in place when it is one (whatever the child wrote is checked
// as any list from outside), with the record of its sources; a failed or stopped run
// leaves nothing behind, and a list made before stays in use.
bool Finish(const TGameListJob& job, bool succeeded) {
  std::error_code error;
  succeeded = succeeded && GameListFault(PartOf(job.Target)) == nullptr;
  if (succeeded) std::filesystem::rename(PartOf(job.Target), job.Target, error);
  if (!succeeded || error) std::filesystem::remove(PartOf(job.Target), error);
  const bool made = succeeded && !error && std::filesystem::is_regular_file(job.Target, error);
  if (made) std::ofstream(GameListSourcesFile(job.Target), std::ios::binary | std::ios::trunc) << job.Sources;
  return made;
}

// As scripts/prepare-dictionary.sh makes the list of a build tree.
QStringList ToolArguments(const TGameListJob& job) {
  QStringList arguments{"dict", "convert"};
  if (!job.Morph.empty()) arguments << "--game" << "--morph" << QString::fromStdString(job.Morph.string());
  return arguments << QString::fromStdString(job.Source.string())
                   << QString::fromStdString(PartOf(job.Target).string());
}

// Runs `job` behind a window-modal progress window over `parent`; the list appears
// at its place only when complete. `done` hears whether it did.
void MakeGameList(TProgram& program, QWidget* parent, const TGameListJob& job, std::function<void(bool made)> done) {
  // The range 0 to 0 shows a busy bar, as the tool reports no progress.
  auto* window = new QProgressDialog(QString::fromUtf8("Przygotowuję słownik…"),
                                     QString::fromUtf8("Przerwij"), 0, 0, parent);
  window->setWindowTitle("Kem");
  window->setWindowModality(Qt::WindowModal);
  window->setMinimumDuration(0);
  // A child of the window, so deleting the window deletes the process too.
  auto* process = new QProcess(window);
  Log(program, "Przygotowuję słownik…");

  // Holds copies of `job` and `done`, because MakeGameList has returned by the time this runs. The
  // window goes by deleteLater since the call comes from a signal of its own child process.
  auto end = [&program, window, job, done](bool succeeded) {
    const bool made = Finish(job, succeeded);
    Log(program, made ? "Słownik przygotowany" : "Nie udało się przygotować słownika");
    window->deleteLater();
    done(made);
  };
  QObject::connect(process, &QProcess::finished, window, [end](int code, QProcess::ExitStatus status) {
    end(status == QProcess::NormalExit && code == 0);
  });
  // A process that never started sends no finished signal, so its failure is told here. Other
  // errors are passed over: a crash also arrives as finished, and `done` would be called twice.
  QObject::connect(process, &QProcess::errorOccurred, window, [end](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) end(false);
  });
  // Stopping needs no path of its own: the killed process finishes with CrashExit, which counts as
  // a failed run.
  QObject::connect(window, &QProgressDialog::canceled, process, [process] { process->kill(); });
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->setStandardOutputFile(QProcess::nullDevice());
  process->start(QString::fromStdString(job.Tool.string()), ToolArguments(job));
  window->show();
}

}  // namespace

std::optional<TGameListJob> GameListToMake(const TProgram& program) {
  const TGameSession& session = program.Session;
  const std::string dictionary = session.Store.Settings.Dictionary.Get();
  // Only the default list is made here; with another dictionary chosen there is no job.
  if (dictionary != session.Store.DefaultSettings.Dictionary.Get()) return std::nullopt;
  std::string version = VersionText();
  version.pop_back();  // its line end
  TGameListJob job{std::filesystem::path(session.ExeFolder) / "kem-tool", session.WordListSource, {},
                   DictionaryPath(session.DictionaryChoice(dictionary)),
                   GameListSources(version, session.WordListSource, session.MorphDictionary)};
  std::error_code error;
  if (std::filesystem::is_regular_file(session.MorphDictionary, error)) job.Morph = session.MorphDictionary;
  const bool current = std::filesystem::exists(job.Target, error) && GameListMadeFrom(job.Target, job.Sources);
  // MakeUserFolder stands last, so it is called only when all the other conditions hold.
  if (session.Folders.Data.empty() || job.Target.parent_path() != session.Folders.Data ||
      current || !std::filesystem::is_regular_file(job.Source, error) ||
      ::access(job.Tool.c_str(), X_OK) != 0 || !MakeUserFolder(program.Session.Folders.Data)) {
    return std::nullopt;
  }
  return job;
}

void PrepareGameList(TProgram& program, QWidget* parent, std::function<void()> then) {
  const std::optional<TGameListJob> job = GameListToMake(program);
  if (!job) {
    if (then) then();
    return;
  }
  // `then` waits for a made list or a "Nie". A "Tak" starts over from GameListToMake, so the job
  // is worked out afresh, and if none is needed any more `then` runs straight away.
  MakeGameList(program, parent, *job, [&program, parent, then](bool made) {
    const QString again = QString::fromUtf8("Nie udało się przygotować słownika. Spróbować ponownie?");
    if (!made && program.Boxes.AskYesNo(parent, "Kem", again)) {
      PrepareGameList(program, parent, then);
    } else if (then) {
      then();
    }
  });
}

}  // namespace kem
