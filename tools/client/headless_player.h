// A player without a window: joins a host, plays its seat with the computer at a
// chosen level, and prints what happens as JSON lines on stdout: seated, its rack at
// each of its turns, the end with the scores by seat.
#pragma once

#include <QObject>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "dictionary/word_graph.h"
#include "dictionary/word_store.h"
#include "net/net_session.h"
#include "session/game_session.h"

namespace kem {

struct THeadlessPlayerOptions {
  TJoinTarget Target;
  std::string Name;      // UTF-8
  std::string Password;  // UTF-8
  std::uint8_t CPULevel = 4;
  bool Rejoin = false;   // a dropped link is joined again, and the game goes on
  bool Json = false;
  bool Timing = false;  // each own move's time from sent to judged, as a JSON line
  // The SHA-256 fingerprint ("AB:CD:...") of a changed server certificate the user
  // has checked and accepts in place of the pinned one.
  std::string AcceptCertificate;
};

class THeadlessPlayer : public QObject, private TSessionWatcher {
  Q_OBJECT

 public:
  THeadlessPlayer(THeadlessPlayerOptions options, std::shared_ptr<const TWordStore> words, TWordGraph graph);
  ~THeadlessPlayer() override;

  void Join();

 Q_SIGNALS:
  // The exit code: 0 when the game ended, 1 otherwise (told on stderr).
  void Finished(int code);

 private:
  void StateChanged(const TSessionEvent& event) override;
  void MessageLine(std::string_view, MessageColor, TMessageWeight) override {}
  void Question(const TSessionQuestion&) override {}
  void GameEnded() override;

  void JoinFailed(TJoinFailure failure);
  void CertificateChanged();
  void Lost();
  void PlayIfMyTurn();
  void Print(const std::string& line) const;
  void Fail(const std::string& why);
  int TableNumber() const;

  THeadlessPlayerOptions options_;
  std::shared_ptr<const TWordStore> words_;
  TWordGraph graph_;
  TGameSession session_;
  QTimer retry_;
  bool seatedTold_ = false;
  bool ended_ = false;
  int retries_ = 0;
  bool joined_ = false;  // a host let us in once: a failure now is a rejoin's
  QElapsedTimer sent_;  // the own move under way to the host
};

}  // namespace kem
