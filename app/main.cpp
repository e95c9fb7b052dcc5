// Kem. Until the menu and the game window exist, the program shows an empty board
// beside the message log.
#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>

#include "menu/window_message_log.h"
#include "screen/board_render.h"
#include "screen/draw_surface.h"
#include "screen/image_list.h"
#include "widgets/fonts.h"
#include "widgets/flat_colors.h"

namespace {

kem::TGameState EmptyBoard() {
  kem::TGameState game;
  for (int x = 0; x < kem::kBoardSize; ++x) {
    for (int y = 0; y < kem::kBoardSize; ++y) {
      game.FieldKinds[kem::FieldIndex(x, y)] = kem::LayoutFieldKind(x, y);
    }
  }
  kem::FillBag(game);
  return game;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Kem - program do gry w Tarnifo");
  window.setFont(kem::VerdanaFont(12, true));

  auto* scrollBoxDXD = new QScrollArea;
  scrollBoxDXD->setFrameShape(QFrame::NoFrame);
  auto* dxd = new kem::TDrawSurface;
  scrollBoxDXD->setWidget(dxd);
  auto* messages = new kem::TMessageView;
  messages->setFixedWidth(278);
  auto* layout = new QHBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(scrollBoxDXD, 1);
  layout->addWidget(messages);
  window.resize(766, 536);

  kem::TWindowMessageLog log;
  log.Attach(*messages);
  log.AddMessage("Kem 1.22", kem::MessageColor::Blue);

  const kem::TGameState game = EmptyBoard();
  kem::TImageList images;
  images.Working = images.Standard;
  kem::TScreenState screen;
  screen.CellSize = kem::UpdateLayout(*scrollBoxDXD, *dxd, false);
  dxd->Initialize();
  kem::RedrawBoard(*dxd, kem::TBoardScene{game, screen, images.Working,
                                           kem::WindowsColor(0xC0DCC0), false, {}, {}});
  window.show();
  return app.exec();
}
