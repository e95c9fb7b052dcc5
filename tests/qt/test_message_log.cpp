// The two message logs: same lines, same colours, always plain text.
#include <QTextBlock>
#include <gtest/gtest.h>

#include "widgets/window_message_log.h"

namespace kem {
namespace {

// Drives a TWindowMessageLog through AddMessage and reads the outcome back from the documents of
// the TMessageView widgets attached to it. LinesOf turns each text block into a Line, so the tests
// compare what a view really holds instead of what was passed in. The fixture attaches two views
// to one log before each test, so a single AddMessage has to reach both.
struct Line {
  QString text;
  QColor color;
};

// Each line of a view with the colour of its characters; a line mixing colours fails.
std::vector<Line> LinesOf(const TMessageView& view) {
  std::vector<Line> lines;
  for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
    // The colour starts invalid, which marks that no fragment has been read yet; a block without
    // text keeps it that way.
    Line line{block.text(), {}};
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QColor color = it.fragment().charFormat().foreground().color();
      if (line.color.isValid()) {
        EXPECT_EQ(line.color, color) << line.text.toStdString();
      }
      // Set after the comparison, so each fragment is checked against the one just before it.
      line.color = color;
    }
    lines.push_back(line);
  }
  return lines;
}

class MessageLogTest : public testing::Test {
 protected:
  MessageLogTest() {
    log.Attach(menuView);
    log.Attach(gameView);
  }
  TMessageView menuView;
  TMessageView gameView;
  // Declared after the views, so it is destroyed before them.
  TWindowMessageLog log;
};

TEST_F(MessageLogTest, ColoursOfTheFourKinds) {
  const struct {
    MessageColor kind;
    QColor shown;
  } cases[] = {
      {MessageColor::Blue, QColor(0, 0, 255)},
      {MessageColor::Maroon, QColor(128, 0, 0)},
      {MessageColor::Black, QColor(0, 0, 0)},
      {MessageColor::DarkGray, QColor(79, 79, 79)},
  };
  for (const auto& c : cases) log.AddMessage("linia", c.kind);
  const std::vector<Line> lines = LinesOf(menuView);
  // Stops the test on a wrong count, since the loop below uses the same index for lines and cases.
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].text, "linia");
    EXPECT_EQ(lines[i].color, cases[i].shown) << i;
  }
}

TEST_F(MessageLogTest, BothLogsHoldTheSameLines) {
  // The input is in Windows-1250 bytes, such as \x9C for ś and \xE6 for ć, and the views must hold
  // the decoded letters.
  log.AddMessage("*Gra rozpocz\xEAta*", MessageColor::Blue);
  log.AddMessage("<Ala> cze\x9C\xE6", MessageColor::Black);
  const std::vector<Line> menu = LinesOf(menuView);
  const std::vector<Line> game = LinesOf(gameView);
  ASSERT_EQ(menu.size(), 2u);
  ASSERT_EQ(game.size(), 2u);
  EXPECT_EQ(menu[0].text, QString::fromUtf8("*Gra rozpoczęta*"));
  EXPECT_EQ(menu[1].text, QString::fromUtf8("<Ala> cześć"));
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(game[i].text, menu[i].text);
    EXPECT_EQ(game[i].color, menu[i].color);
  }
}

TEST_F(MessageLogTest, MarkupShowsAsItsCharacters) {
  log.AddMessage("<b>gruby</b> &amp; <font color=red>x</font>", MessageColor::Black);
  const std::vector<Line> lines = LinesOf(gameView);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "<b>gruby</b> &amp; <font color=red>x</font>");
  EXPECT_EQ(gameView.toPlainText(), lines[0].text);
}

TEST_F(MessageLogTest, LineBreaksGiveLinesOfTheSameColour) {
  // One \r\n must give one break, so two messages make three lines; the space before the break
  // stays.
  log.AddMessage("W s\xB3owniku nie ma s\xB3owa: \r\nzzyzx", MessageColor::Maroon);
  log.AddMessage("Gra wznowiona", MessageColor::Blue);
  const std::vector<Line> lines = LinesOf(menuView);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, QString::fromUtf8("W słowniku nie ma słowa: "));
  EXPECT_EQ(lines[1].text, "zzyzx");
  EXPECT_EQ(lines[0].color, QColor(128, 0, 0));
  EXPECT_EQ(lines[1].color, QColor(128, 0, 0));
  EXPECT_EQ(lines[2].color, QColor(0, 0, 255));
}

// A flood of lines keeps only the newest ones, in both logs, colours and all.
TEST_F(MessageLogTest, OnlyTheNewestLinesAreKept) {
  // The first 1000 lines must drop out, so the oldest one kept is number 1001.
  const int added = kMaxLogLines + 1000;
  for (int i = 1; i <= added; ++i) {
    log.AddMessage(std::to_string(i), i % 2 ? MessageColor::Black : MessageColor::Blue);
  }
  for (const TMessageView* view : {&menuView, &gameView}) {
    const auto lines = LinesOf(*view);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kMaxLogLines));
    EXPECT_EQ(lines.front().text, QString::number(added - kMaxLogLines + 1));
    EXPECT_EQ(lines.back().text, QString::number(added));
    // Even numbers are blue, so this expects the last number, and with it kMaxLogLines, to be
    // even.
    EXPECT_EQ(lines.back().color, QColor(0, 0, 255));
  }
}

TEST_F(MessageLogTest, AViewThatIsGoneIsSkipped) {
  TWindowMessageLog other;
  {
    TMessageView shortLived;
    other.Attach(shortLived);
  }
  other.Attach(menuView);
  other.AddMessage("po", MessageColor::Blue);
  EXPECT_EQ(menuView.toPlainText(), "po");
}

}  // namespace
}  // namespace kem
