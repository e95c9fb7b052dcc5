#include "ai/working_move_replay.h"

#include "ai/board_line.h"
#include "text/alphabet.h"

namespace kem {
namespace {

// Goes backwards through the reference's tries on one line (rack slots in reverse,
// a blank's letters from 32 down, a try's deeper tries before the try itself) and
// notes the first time, so the last time, each wanted tile was laid.
class TBackwardReplay {
 public:
  TBackwardReplay(const TComputerPosition& position, const TWordGraph& graph, std::array<bool, kRackSize> wanted,
                  std::array<bool, kRackSize> secondBlank)
      : position_(position), graph_(graph), wanted_(wanted), secondBlank_(secondBlank) {}

  bool AllFound() const {
    for (bool w : wanted_) {
      if (w) return false;
    }
    return true;
  }
  // The whole line, or only what came before the candidate `path` on it.
  void Line(const TBoardLine& line, const TCandidatePath* path) {
    line_ = &line;
    path_ = path;
    used_.fill(false);
    Back(0, line.StartNode, path != nullptr);
  }
  std::array<int, kRackSize> LastY{};
  std::array<bool, kRackSize> Found{};

 private:
  bool Back(int s, std::uint32_t node, bool onPath);
  bool Subtree(int s, std::uint32_t node, int r, std::uint8_t letter);
  bool Laid(int s, int r);

  const TComputerPosition& position_;
  const TWordGraph& graph_;
  std::array<bool, kRackSize> wanted_;
  const std::array<bool, kRackSize> secondBlank_;
  const TBoardLine* line_ = nullptr;
  const TCandidatePath* path_ = nullptr;
  std::array<bool, kRackSize> used_{};
};

bool TBackwardReplay::Laid(int s, int r) {
  if (wanted_[r]) {
    wanted_[r] = false;
    Found[r] = true;
    LastY[r] = line_->Y[s];
  }
  return AllFound();
}

// The tries below slot s's try of rack slot r with `letter`, when its prefix passed.
bool TBackwardReplay::Subtree(int s, std::uint32_t node, int r, std::uint8_t letter) {
  if (node == kNoNode || s + 1 >= line_->Slots) return false;
  const std::uint32_t next = AfterSlot(graph_, *line_, node, s, letter);
  if (next == kNoNode) return false;
  used_[r] = true;
  const bool done = Back(s + 1, next, false);
  used_[r] = false;
  return done;
}

// Slot s's tries backwards; on the candidate's path only those before its choice,
// after (so, backwards, before) the tries deeper along the path.
bool TBackwardReplay::Back(int s, std::uint32_t node, bool onPath) {
  int top = kRackSize - 1;
  std::uint8_t topLetter = kLetterCount;
  if (onPath) {
    const TChoice& choice = path_->Choices[s];
    if (s + 1 < path_->Tiles) {
      used_[choice.Slot] = true;
      const bool done = Back(s + 1, AfterSlot(graph_, *line_, node, s, choice.Letter), true);
      used_[choice.Slot] = false;
      if (done) return true;
    }
    top = choice.Slot;
    topLetter = static_cast<std::uint8_t>(choice.Letter - 1);
  }
  for (int r = top; r >= 0; --r) {
    const std::uint8_t tile = position_.Rack[r];
    if (used_[r] || tile == kNoTile || secondBlank_[r]) continue;
    const bool candidateTile = onPath && r == path_->Choices[s].Slot;
    if (candidateTile && tile != kBlank) continue;
    if (tile == kBlank) {
      for (int letter = candidateTile ? topLetter : kLetterCount; letter >= 1; --letter) {
        if (Subtree(s, node, r, static_cast<std::uint8_t>(letter))) return true;
      }
    } else if (Subtree(s, node, r, tile)) {
      return true;
    }
    if (!candidateTile && Laid(s, r)) return true;
  }
  return false;
}

// The empty field before (x, y) in the scan's order, false when there is none.
bool EmptyFieldBefore(const TComputerPosition& position, int& x, int& y) {
  for (int at = y * kBoardSize + x - 1; at >= 0; --at) {
    x = at % kBoardSize;
    y = at / kBoardSize;
    if (position.Letters[FieldIndex(x, y)] == 0) return true;
  }
  return false;
}

}  // namespace

TMoveRecord ReferenceWorkingMove(const TComputerPosition& position, const TWordGraph& graph,
                                 TLevelLimits limits, const TCandidatePath& path) {
  TMoveRecord move;
  move.Seat = position.Seat;
  std::array<bool, kRackSize> secondBlank{};
  std::array<bool, kRackSize> wanted{};
  bool blankBelow = false;
  for (int i = 0; i < kRackSize; ++i) {
    const std::uint8_t tile = position.Rack[i];
    move.Slots[i] = tile == kNoTile ? TMoveSlot{kSlotEmpty, 0, 0}
                                    : TMoveSlot{kSlotInRack, static_cast<std::uint8_t>(i), 0};
    move.BlankLetters[i] = 1;
    secondBlank[i] = tile == kBlank && blankBelow;
    blankBelow = blankBelow || tile == kBlank;
    wanted[i] = tile != kNoTile && !secondBlank[i];
  }
  TBoardLine line;
  BuildBoardLine(position, graph, path.X, path.Y, path.AlongRow, limits.MaxTiles, line);
  for (int s = 0; s < path.Tiles; ++s) {
    const TChoice& choice = path.Choices[s];
    move.Slots[choice.Slot] = TMoveSlot{kSlotOnBoard, line.X[s], line.Y[s]};
    if (position.Rack[choice.Slot] == kBlank) move.BlankLetters[choice.Slot] = choice.Letter;
    wanted[choice.Slot] = false;
  }
  TBackwardReplay replay(position, graph, wanted, secondBlank);
  replay.Line(line, &path);
  int x = path.X;
  int y = path.Y;
  if (replay.AllFound()) {
    // Every tile left on the rack was tried on the candidate's own line already.
  } else if (!path.AlongRow) {
    // The row line of the same field came just before and tried every tile on it.
    BuildBoardLine(position, graph, x, y, true, limits.MaxTiles, line);
    replay.Line(line, nullptr);
  } else if (EmptyFieldBefore(position, x, y)) {
    BuildBoardLine(position, graph, x, y, false, limits.MaxTiles, line);
    replay.Line(line, nullptr);
  }
  for (int i = 0; i < kRackSize; ++i) {
    if (!replay.Found[i]) continue;
    move.Slots[i].Y = static_cast<std::uint8_t>(replay.LastY[i]);
    if (position.Rack[i] == kBlank) move.BlankLetters[i] = kLetterCount;
  }
  return move;
}

}  // namespace kem
