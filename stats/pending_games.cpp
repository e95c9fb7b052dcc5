/*
 * Keeps game rows in files of their own, one game to a file, and reads them back. KeepPendingGame
 * encodes the rows and writes them under a fresh name; later PendingFiles lists the folder and
 * ReadPendingGame decodes one file into equal rows. Encoder and decoder are mirror images, field
 * by field, and share the marks for unknown values. The bytes carry no version number, so a
 * changed order or width would make files already waiting unreadable.
 */
#include "stats/pending_games.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QUuid>
#include <algorithm>
#include <string_view>

#include "text/wire_bytes.h"

namespace kem {
namespace {

constexpr std::string_view kMagic = "KEMCZEKA";
constexpr char kExtension[] = ".kemczeka";
constexpr std::size_t kTextMax = 255;
// Stand for an empty optional in the file, so neither may occur as a real value: a known 0 seconds
// is written as 0 and stays distinct from an unknown time.
constexpr std::int32_t kUnknownSeconds = INT32_MIN;
constexpr std::uint8_t kUnknownByte = 255;

}  // namespace

std::filesystem::path PendingFolder(const std::filesystem::path& databaseFile) {
  std::filesystem::path folder = databaseFile;
  // Appends to the file name itself, where /= would add a path level: "a.db" gives the folder
  // "a.db.czekajace" next to it.
  folder += ".czekajace";
  return folder;
}

std::vector<std::uint8_t> EncodePendingGame(const TGameRows& game) {
  TWireWriter out;
  out.Bytes({reinterpret_cast<const std::uint8_t*>(kMagic.data()), kMagic.size()});
  // The 64-bit time goes out as two 32-bit halves, the low one first: 4294967301 (2^32 + 5) is
  // written as 5, then 1. The cast to unsigned keeps the bits of a negative time as well.
  const auto at = static_cast<std::uint64_t>(game.FinishedAt);
  out.U32(static_cast<std::uint32_t>(at));
  out.U32(static_cast<std::uint32_t>(at >> 32));
  out.Text(game.Dictionary, kTextMax);
  out.U8(static_cast<std::uint8_t>(game.Network));
  out.U8(static_cast<std::uint8_t>(game.Seats.size()));
  for (const TSeatRow& seat : game.Seats) {
    out.U8(static_cast<std::uint8_t>(seat.Seat));
    out.Text(seat.Name, kTextMax);
    out.U8(static_cast<std::uint8_t>(seat.Play));
    out.U8(static_cast<std::uint8_t>(seat.Level));
    out.I32(seat.Score);
    out.U8(static_cast<std::uint8_t>(seat.Place));
  }
  out.U32(static_cast<std::uint32_t>(game.Moves.size()));
  for (const TMoveRow& move : game.Moves) {
    out.U8(static_cast<std::uint8_t>(move.Seat));
    out.Text(move.Kind, kTextMax);
    out.Text(move.Words, kTextMax);
    out.I32(move.Score);
    out.U8(move.TilesLaid ? static_cast<std::uint8_t>(*move.TilesLaid) : kUnknownByte);
    out.I32(move.Seconds.value_or(kUnknownSeconds));
    out.U8(move.HintUsed ? static_cast<std::uint8_t>(*move.HintUsed) : kUnknownByte);
  }
  out.U32(static_cast<std::uint32_t>(game.SavedGame.size()));
  out.Bytes(game.SavedGame);
  return out.Take();
}

namespace {

TSeatRow TakeSeat(TWireReader& in) {
  TSeatRow seat;
  seat.Seat = in.U8();
  seat.Name = in.Text(kTextMax);
  seat.Play = static_cast<TSeatPlay>(in.U8());
  seat.Level = in.U8();
  seat.Score = in.I32();
  seat.Place = in.U8();
  return seat;
}

TMoveRow TakeMove(TWireReader& in, int number) {
  TMoveRow move;
  // The number is not in the file; it follows from the position, so moves must be written in game
  // order.
  move.Number = number;
  move.Seat = in.U8();
  move.Kind = in.Text(kTextMax);
  move.Words = in.Text(kTextMax);
  move.Score = in.I32();
  if (const std::uint8_t tiles = in.U8(); tiles != kUnknownByte) move.TilesLaid = tiles;
  if (const std::int32_t seconds = in.I32(); seconds != kUnknownSeconds) move.Seconds = seconds;
  if (const std::uint8_t hint = in.U8(); hint != kUnknownByte) move.HintUsed = hint == 1;
  return move;
}

}  // namespace

std::optional<TGameRows> DecodePendingGame(std::span<const std::uint8_t> bytes) {
  TWireReader in(bytes);
  const std::span<const std::uint8_t> magic = in.Bytes(kMagic.size());
  // Ok is asked before comparing, because std::equal runs only over the bytes it was given and
  // would call an empty span equal.
  if (!in.Ok() || !std::equal(magic.begin(), magic.end(), kMagic.begin())) return std::nullopt;
  TGameRows game;
  // Read in a statement of its own: C++ does not fix which operand of | is evaluated first, so two
  // reads in one expression could swap the halves.
  const std::uint64_t low = in.U32();
  game.FinishedAt = static_cast<std::int64_t>(low | std::uint64_t{in.U32()} << 32);
  game.Dictionary = in.Text(kTextMax);
  game.Network = in.U8();
  for (int seats = in.U8(); in.Ok() && seats > 0; --seats) game.Seats.push_back(TakeSeat(in));
  const std::uint32_t moves = in.U32();
  // The count comes from the file and may be anything up to 2^32 - 1; testing Ok on each round
  // ends the loop once the bytes run out.
  for (std::uint32_t i = 0; in.Ok() && i < moves; ++i) game.Moves.push_back(TakeMove(in, static_cast<int>(i) + 1));
  const std::span<const std::uint8_t> saved = in.Bytes(in.U32());
  game.SavedGame.assign(saved.begin(), saved.end());
  if (!in.Done()) return std::nullopt;
  return game;
}

bool KeepPendingGame(const std::filesystem::path& folder, const TGameRows& game) {
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  // The time leads the name so that sorting by path follows the finishing time; the random id
  // keeps apart games that ended in the same second.
  const std::string name =
      std::to_string(game.FinishedAt) + "-" + QUuid::createUuid().toString(QUuid::Id128).toStdString() + kExtension;
  // QSaveFile puts the bytes under the final name only at commit, so a half-written game never
  // shows up there. Commit also reports an earlier failed write, which is why the result of write
  // is not tested. A folder that could not be made shows as a failed open.
  QSaveFile file(QString::fromStdString((folder / name).string()));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const std::vector<std::uint8_t> bytes = EncodePendingGame(game);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  return file.commit();
}

std::optional<TGameRows> ReadPendingGame(const std::filesystem::path& file) {
  QFile in(QString::fromStdString(file.string()));
  // The size is checked before readAll, so an oversized file is turned down without being loaded
  // into memory.
  if (!in.open(QIODevice::ReadOnly) || in.size() > static_cast<qint64>(2 * kGameFileMaxSize)) return std::nullopt;
  const QByteArray bytes = in.readAll();
  return DecodePendingGame({reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())});
}

std::vector<std::filesystem::path> PendingFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code failed;
  // With the error code given, a missing folder yields an empty range instead of an exception, and
  // so an empty list.
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
    if (entry.path().extension() == kExtension) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace kem
