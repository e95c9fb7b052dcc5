#include "tools/client/headless_player.h"

#include <cctype>
#include <cstdio>

#include "ai/computer_turn.h"
#include "net/certificate_pins.h"
#include "net/host_dialer.h"
#include "rules/seats.h"
#include "settings/user_folders.h"
#include "text/alphabet.h"
#include "text/cp1250.h"
#include "tools/tool_support.h"

namespace kem {
namespace {

// A dropped link is tried again this often, for at most this long: the server may be
// restarting, or may not have seen the old link go yet.
constexpr std::chrono::seconds kRetryEvery{1};
constexpr int kMaxRetries = 180;
// A first join meets a busy door (connections waiting to be let in are limited per
// address) or a server still starting: tried a few times, not for minutes.
constexpr int kMaxFirstTries = 5;

std::string TileText(std::uint8_t tile) {
  if (tile == kBlank) return "?";
  return Cp1250ToUtf8(std::string(1, LetterUpperChar(tile)));
}

std::string FailureText(TJoinFailure failure) {
  switch (failure) {
    case TJoinFailure::NoConnection: return "nie można połączyć się z hostem";
    case TJoinFailure::NoAnswer: return "host nie odpowiada";
    case TJoinFailure::Broken: return "połączenie przerwane";
    case TJoinFailure::OtherApplication: return "to nie jest gra Kem";
    case TJoinFailure::WrongPassword: return "błędne hasło";
    case TJoinFailure::Full: return "brak wolnych miejsc";
    case TJoinFailure::NameTaken: return "gracz o tej nazwie jest już w grze";
    case TJoinFailure::NoSeat: return "gra trwa, a gracz o tej nazwie nie ma w niej miejsca";
    case TJoinFailure::NoTable: return "nie ma takiego stołu";
    case TJoinFailure::NoEncryption: return "host nie nawiązał szyfrowanego połączenia";
    case TJoinFailure::CertificateInvalid: return "certyfikat serwera jest nieważny";
    case TJoinFailure::CertificateChanged: return "certyfikat serwera się zmienił";
    case TJoinFailure::WrongKey:
      return "gracz o tej nazwie dołączył z innego komputera; poproś gospodarza gry, by cię wpuścił, i spróbuj ponownie";
  }
  return "połączenie odrzucone";
}

// Fingerprints compared as certificate tools print them, with or without colons.
bool SameFingerprint(const std::string& given, const std::string& shown) {
  const auto bare = [](const std::string& text) {
    std::string hex;
    for (const char c : text) {
      if (c != ':') hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return hex;
  };
  return !given.empty() && bare(given) == bare(shown);
}

bool Transient(TJoinFailure failure) {
  return failure == TJoinFailure::NoConnection || failure == TJoinFailure::NoAnswer ||
         failure == TJoinFailure::Broken;
}

}  // namespace

THeadlessPlayer::THeadlessPlayer(THeadlessPlayerOptions options, std::shared_ptr<const TWordStore> words,
                                 TWordGraph graph)
    : options_(std::move(options)), words_(std::move(words)), graph_(std::move(graph)) {
  session_.Watch(*this);
  // A server's certificate is pinned where the game keeps its own pins.
  session_.Net.Pins.SetFile(CertificatePinFile(FindUserFolders().Data));
  connect(&session_.Net, &TNetSession::JoinFailed, this, &THeadlessPlayer::JoinFailed);
  connect(&session_.Net, &TNetSession::SessionLost, this, &THeadlessPlayer::Lost, Qt::QueuedConnection);
  connect(&session_.Net, &TNetSession::Opened, this, [this] {
    options_.Name = Cp1250ToUtf8(session_.Net.LocalPlayerName());  // as the host made it unique
    retries_ = 0;
    joined_ = true;
  });
  retry_.setSingleShot(true);
  retry_.setInterval(kRetryEvery);
  connect(&retry_, &QTimer::timeout, this, &THeadlessPlayer::Join);
}

THeadlessPlayer::~THeadlessPlayer() { session_.Unwatch(*this); }

void THeadlessPlayer::Join() {
  session_.CancelDeferredWork();
  session_.Net.OpenClient(options_.Target, Utf8ToCp1250(options_.Name), Utf8ToCp1250(options_.Password));
}

void THeadlessPlayer::JoinFailed(TJoinFailure failure) {
  if (failure == TJoinFailure::CertificateChanged) return CertificateChanged();
  // Coming back, the host may not have seen the old link go yet: the name is still taken.
  const bool again = joined_ ? options_.Rejoin && (Transient(failure) || failure == TJoinFailure::NameTaken) &&
                                   ++retries_ < kMaxRetries
                             : Transient(failure) && ++retries_ < kMaxFirstTries;
  if (again) return retry_.start();
  Fail(FailureText(failure));
}

// Only the certificate the user names is taken: one that changes again is refused.
void THeadlessPlayer::CertificateChanged() {
  const TCertificateChange& change = session_.Net.CertificateChange();
  const std::string shown = Fingerprint(change.Shown).toStdString();
  if (SameFingerprint(options_.AcceptCertificate, shown)) {
    session_.Net.Pins.Remember(change.Host, change.Port, change.Shown);
    return Join();
  }
  Fail("certyfikat serwera się zmienił, jego odcisk SHA-256 to teraz " + shown +
       "; jeśli to zamierzone, dołącz z --accept-certificate " + shown);
}

void THeadlessPlayer::Lost() {
  if (ended_) return;
  if (!options_.Rejoin) return Fail("utracono połączenie");
  retry_.start();
}

void THeadlessPlayer::Fail(const std::string& why) {
  std::fprintf(stderr, "kem-tool client: %s\n", why.c_str());
  emit Finished(1);
}

void THeadlessPlayer::Print(const std::string& line) const {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// The table asked for, else the number the host's table name ends in ("Stół 3").
int THeadlessPlayer::TableNumber() const {
  if (options_.Target.Table != 0) return options_.Target.Table;
  const std::string& name = session_.Net.SessionName();
  const std::size_t digits = name.find_last_not_of("0123456789") + 1;
  return digits < name.size() ? std::stoi(name.substr(digits)) : 1;
}

void THeadlessPlayer::StateChanged(const TSessionEvent& event) {
  // The own move's line is the first the host's judgement brings.
  if (event.Change == TSessionChange::RecordLine && sent_.isValid()) {
    if (options_.Timing) Print("{\"event\":\"judged\",\"ms\":" + std::to_string(sent_.nsecsElapsed() / 1e6) + "}");
    sent_.invalidate();
  }
  if (event.Change != TSessionChange::GameOpened && event.Change != TSessionChange::MoveFinished &&
      event.Change != TSessionChange::Board) {
    return;
  }
  QMetaObject::invokeMethod(this, &THeadlessPlayer::PlayIfMyTurn, Qt::QueuedConnection);
}

void THeadlessPlayer::PlayIfMyTurn() {
  TGameState& game = session_.Game;
  if (!session_.GameOpen() || game.GameOver || game.WaitingForHost) return;
  const TGameSettings& settings = session_.Store.Settings;
  const int seat = game.CurrentSeat;
  if (!IsLocalSeat(settings, session_.GameSeatLists(), seat)) return;
  if (!seatedTold_) {
    seatedTold_ = true;
    Print(options_.Json ? "{\"event\":\"seated\",\"table\":" + std::to_string(TableNumber()) + ",\"seat\":" +
                              std::to_string(seat) + "}"
                        : "stół " + std::to_string(TableNumber()) + ", miejsce " + std::to_string(seat));
  }
  std::string rack;
  for (const std::uint8_t tile : game.Player(seat).Rack) {
    if (tile != kNoTile) rack += TileText(tile);
  }
  Print(options_.Json ? "{\"event\":\"rack\",\"rack\":\"" + rack + "\"}" : "stojak: " + rack);
  TRunToEnd control;
  game.LocalMove = ChooseComputerMove(TakeComputerPosition(game), *words_, &graph_, options_.CPULevel,
                                      settings.DisabledWords, control);
  sent_.start();
  session_.SubmitLocalMove(false);
}

void THeadlessPlayer::GameEnded() {
  if (ended_) return;
  ended_ = true;
  std::string scores;
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (!SeatInPlay(session_.Store.Settings, seat)) continue;
    scores += (scores.empty() ? "" : ",") + std::to_string(session_.Game.Player(seat).Score);
  }
  Print(options_.Json ? "{\"event\":\"end\",\"table\":" + std::to_string(TableNumber()) + ",\"scores\":[" + scores + "]}"
                      : "koniec, wyniki: " + scores);
  session_.Net.Close();
  emit Finished(0);
}

}  // namespace kem
