// TNetSession: the session component. A star over TCP: the host listens, clients
// connect to it and speak to each other only through it. Keeps the players list
// (ascending ids, the local player included), the host flag and the local player,
// and raises its events on the UI thread.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/certificate_pins.h"
#include "net/host_dialer.h"
#include "net/seat_keys.h"
#include "net/session_frames.h"
#include "net/session_timers.h"

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace kem {

class TDiscoveryAnswerer;
struct TNetText;
class TPeerLink;
enum class TDropReason;

// Why joining a host did not work.
enum class TJoinFailure {
  NoConnection,      // the host cannot be reached
  NoAnswer,          // no answer within the silence limit
  Broken,            // the connection closed or spoke nonsense before the welcome
  OtherApplication,  // the host refused: another program
  WrongPassword,     // the host refused: wrong password
  Full,              // the host refused: no room for another player
  NameTaken,         // the host refused: a game runs and the name is in the session
  NoSeat,            // the host refused: a game runs and has no seat of that name
  NoTable,           // the host refused: it has no such table
  NoEncryption,        // the host did not set up an encrypted connection
  CertificateInvalid,  // the host's certificate has expired, is not valid yet, or is broken
  CertificateChanged,  // the host's certificate is not the one pinned for it
  WrongKey,  // the host refused: the name's player joined from another program; ask the host
};

// Where a client joins: the host, and which of its tables (0: any with a free seat).
struct TJoinTarget {
  QString Address;
  std::uint16_t Port = kDefaultPort;
  std::uint8_t Table = 0;
  bool Encrypted = false;  // TLS, the certificate checked as THostDialer says
};

// What the session did about a peer that misbehaved; the program tells it in its log.
enum class TSessionTrouble {
  SlowLink,        // host: a player took what was sent too slowly and was dropped
  ChatFlood,       // host: a player's chat came too fast; the excess is dropped
  Flood,           // host: a player sent more than any game does and was dropped
  TooManyPlayers,  // client: the host announced more players than a session holds
};

class TNetSession : public QObject {
  Q_OBJECT

 public:
  explicit TNetSession(TSessionTimers timers = {}, QObject* parent = nullptr);
  ~TNetSession() override;

  // Host: closes any session, listens on `port` (0: any free port) of `address`
  // (every interface, or one), and opens a session with this peer as player 1; it
  // answers discovery queries on that port while open. False (nothing open) when the
  // port cannot be listened on. Names are cut to 64 bytes; the password is kept only
  // while open.
  bool OpenHost(std::string_view sessionName, std::string_view playerName, std::uint16_t port,
                std::string_view password, const QHostAddress& address = QHostAddress(QHostAddress::Any));
  // Host of one table of a server: a session like OpenHost's that listens nowhere and
  // answers no discovery; the server's door hands it the connections (AdoptLink).
  void OpenTable(std::string_view sessionName, std::string_view hostName, std::string_view password);
  // Host: takes over `link`, a connection that has not joined yet, and judges the
  // HELLO frame it sent as if it had come here.
  void AdoptLink(TPeerLink* link, const TFrame& hello);
  // Host: the answer to a TABLES question; unset, this session is one table of no seats.
  using TTablesView = std::function<std::vector<TTableInfo>()>;
  void SetTablesView(TTablesView view) { tablesView_ = std::move(view); }
  std::vector<TTableInfo> Tables() const;

  // Client: closes any session and starts joining; Opened or JoinFailed follows.
  void OpenClient(const TJoinTarget& target, std::string_view playerName, std::string_view password);
  void OpenClient(const QString& address, std::uint16_t port, std::string_view playerName,
                  std::string_view password) {
    OpenClient(TJoinTarget{address, port, 0}, playerName, password);
  }
  // Where the certificates of TLS hosts are pinned; the program keeps them in a file.
  TCertificatePins Pins;
  // The certificates behind the last CertificateChanged failure.
  const TCertificateChange& CertificateChange() const { return dialer_.Change(); }
  // Leaves the session, or gives up joining, without raising any event.
  void Close();

  bool IsOpen() const { return state_ == TState::Open; }
  bool IsJoining() const { return state_ == TState::Joining; }
  bool IsHost() const { return IsOpen() && host_; }
  const std::string& SessionName() const { return sessionName_; }
  // Host: whether joining asks for a password.
  bool NeedsPassword() const { return IsHost() && !password_.empty(); }
  std::int32_t LocalPlayerId() const { return localId_; }
  const std::string& LocalPlayerName() const { return localName_; }
  // Every player of the open session by ascending id; empty when none is open.
  const std::vector<TSessionPlayer>& Players() const { return players_; }
  const TSessionPlayer* FindPlayer(std::int32_t id) const;
  // The port a host listens on (the chosen one when opened with 0).
  std::uint16_t ListeningPort() const;
  QHostAddress ListeningAddress() const;

  // One program message (4..292 bytes) to every other player; the sender does not
  // receive it. False when no session is open or the size is outside that range.
  bool SendToAll(std::span<const std::uint8_t> message);
  // Host: one program message to the player `id` alone. False when there is none.
  bool SendToPlayer(std::int32_t id, std::span<const std::uint8_t> message);

  // Host: asked about every newcomer whose password is right, with the name it will
  // carry; a refusal turns it away. Unset, everybody with the password comes in.
  using TJoinCheck = std::function<std::optional<TRefusal>(const std::string& name)>;
  void SetJoinCheck(TJoinCheck check) { joinCheck_ = std::move(check); }
  // Host: the next join under `name` comes in without its key and gets a new one, so a
  // player who lost the key can come back; the old key no longer works.
  void AllowNewKey(const std::string& name) { seatKeys_.Forget(name); }

  // Bytes waiting to be sent on all connections together.
  std::int64_t QueuedBytes() const;

 Q_SIGNALS:
  // Joining worked; PlayerJoined for the local player follows at once.
  void Opened();
  void JoinFailed(kem::TJoinFailure failure);
  // Also raised for the local player right after a session opens.
  void PlayerJoined(qint32 id, const std::string& name);
  // Raised while the player is still in the players list.
  void PlayerLeft(qint32 id, const std::string& name);
  void MessageArrived(qint32 senderId, const kem::TWireBytes& message);
  // The host is gone; raised while the session is still open, which then closes.
  void SessionLost();
  // Raised before what follows from it (the player leaving, the session lost).
  void Trouble(kem::TSessionTrouble trouble, const std::string& playerName);
  // Host: a join under `name` came without the key that name was given, and was
  // refused; AllowNewKey lets the next one in.
  void KeyMissing(const std::string& name);

 private:
  enum class TState { Closed, Joining, Open };

  void StartOpen(bool host, std::string_view playerName, std::string_view password);
  void Reset();
  void AddPlayer(const TSessionPlayer& player);
  void RemovePlayer(std::int32_t id);

  // Host side (net_session_host.cpp).
  void AcceptConnections();
  void HostFrame(TPeerLink* link, const TFrame& frame);
  std::optional<TRefusal> JoinRefusal(const THello& hello, const std::string& name) const;
  void HostHello(TPeerLink* link, const TFrame& frame);
  void HostData(TPeerLink* link, const TFrame& frame);
  void HostChat(TPeerLink* link, const TNetText& chat);
  void WatchLink(TPeerLink* link);
  void HostDropped(TPeerLink* link, TDropReason reason);
  void SendToJoined(const TWireBytes& frame, const TPeerLink* except);
  void ForgetLink(TPeerLink* link);

  // Client side (net_session_client.cpp).
  void ClientFrame(TPeerLink* link, const TFrame& frame);
  void ClientWelcome(const TFrame& frame);
  void ClientOpenFrame(const TFrame& frame);
  void ClientSeatKey(const TFrame& frame);
  void ClientDropped(TPeerLink* link, TDropReason reason);
  void FailJoin(TJoinFailure failure);
  void LoseSession();

  TSessionTimers timers_;
  TState state_ = TState::Closed;
  bool host_ = false;
  std::string sessionName_;
  std::string localName_;
  std::int32_t localId_ = 0;
  std::vector<TSessionPlayer> players_;
  std::string password_;  // the host's, or the one a client offers; cleared on close

  QTcpServer* server_ = nullptr;
  TDiscoveryAnswerer* answerer_ = nullptr;  // host: while the session is open
  std::vector<TPeerLink*> links_;  // host: every connection; client: the one to the host
  std::int32_t nextId_ = kHostPlayerId + 1;
  QTimer* joinTimer_ = nullptr;
  THostDialer dialer_{Pins};  // client
  TJoinCheck joinCheck_;
  TSeatKeys seatKeys_;  // host: for the life of the session
  TKeyRing keyRing_;    // client: for the life of this object
  TKeyRing::TPlace joinedAt_;  // client: where it joins, or has joined
  TTablesView tablesView_;
};

}  // namespace kem
