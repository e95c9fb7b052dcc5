// The flat widget layer: colours as the options set them, painted where they belong,
// and every widget usable from the keyboard.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "widgets/flat_button.h"
#include "widgets/flat_combo_box.h"
#include "widgets/flat_gauge.h"
#include "widgets/flat_tab_control.h"
#include "widgets/fonts.h"

namespace kem {
namespace {

// Renders the widget into a pixmap without needing it on screen. The pixmap is in device pixels,
// so a point matches the widget's own coordinates only at a device pixel ratio of 1.
QColor PixelOf(QWidget& widget, QPoint point) { return widget.grab().toImage().pixelColor(point); }

// Each shade is the base colour moved by the same step in all three channels: +16 focused, -16
// pressed, +32 highlight, -32 shadow. A channel stops at 0 or 255, so the highlight's red is 224 +
// 32 = 256, held at 255, and the shadow's blue stays 0.
TEST(FlatColorsTest, ButtonShadesOfTheDefaultButtonColour) {
  const TFlatColors shades = ButtonShades(QColor(224, 176, 0));
  EXPECT_EQ(shades.Color, QColor(224, 176, 0));
  EXPECT_EQ(shades.Focused, QColor(240, 192, 16));
  EXPECT_EQ(shades.Pressed, QColor(208, 160, 0));
  EXPECT_EQ(shades.Highlight, QColor(255, 208, 32));
  EXPECT_EQ(shades.Shadow, QColor(192, 144, 0));
  // One channel near each end and one in the middle: 250 + 32 is held at 255 and 5 - 32 at 0,
  // while 128 moves freely to 160 and 96.
  const TFlatColors extremes = ButtonShades(QColor(250, 5, 128));
  EXPECT_EQ(extremes.Highlight, QColor(255, 37, 160));
  EXPECT_EQ(extremes.Shadow, QColor(218, 0, 96));
}

// These values keep red in the low byte and blue in the high one, the reverse of the usual RRGGBB.
TEST(FlatColorsTest, WindowsColourValues) {
  EXPECT_EQ(WindowsColor(0xFF0000), QColor(0, 0, 255));  // blue in the high byte
  EXPECT_EQ(WindowsColor(0x000080), QColor(128, 0, 0));
  EXPECT_EQ(WindowsColorValue(QColor(79, 79, 79)), 0x4F4F4Fu);
  // 224 is E0 and 176 is B0, so red E0 comes last. The grey above reads the same in either order
  // and could not show swapped channels; this colour does.
  EXPECT_EQ(WindowsColorValue(QColor(224, 176, 0)), 0x00B0E0u);
}

TEST(FlatButtonTest, ACaptionKeepsAMarginFromTheEdges) {
  struct Case {
    const char* caption;
    int width;
    bool ownFont;  // short enough for the button's own font
  };
  const Case cases[] = {
      {"Kontynuacja", 90, false},  // the pause button of the game window
      {"O programie...", 99, false},  // the menu's button row
      {"OK", 90, true},
      {"Pauza", 90, true},
  };
  for (const Case& c : cases) {
    TFlatButton button(QString::fromUtf8(c.caption));
    button.setFont(VerdanaFont(12, true));
    button.resize(c.width, 25);
    // The fitted font is returned rather than set, so button.font() below is still the font asked
    // for.
    const QFont fitted = button.FittedFont();
    // The margin is taken off both sides: the caption gets the width less twice kCaptionMargin.
    EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(button.text()),
              c.width - 2 * TFlatButton::kCaptionMargin) << c.caption;
    // Only a caption that fits as it is must keep the button's font. The long ones just have to
    // fit, by whatever size that takes.
    if (c.ownFont) {
      EXPECT_EQ(fitted, button.font()) << c.caption;
    }
    // The lower bound keeps a long caption readable. It also requires a size set in pixels, since
    // pixelSize() is -1 for a font sized in points.
    EXPECT_GE(fitted.pixelSize(), 8) << c.caption;
  }
}

TEST(FlatButtonTest, PaintsItsFaceByState) {
  TFlatButton button("OK");
  button.resize(90, 25);
  button.SetColors(ButtonShades(QColor(100, 100, 200)));
  // The point must miss both the edge and the caption, or the pixel read would be theirs and not
  // the face's.
  const QPoint face(10, 12);
  EXPECT_EQ(PixelOf(button, face), QColor(100, 100, 200));
  button.setDown(true);
  // The pressed shade, 16 below the base in each channel: 100 to 84 and 200 to 184.
  EXPECT_EQ(PixelOf(button, face), QColor(84, 84, 184));
  button.setDown(false);
  // The button is released first, because a pressed face is painted in another shade than the base
  // colour.
  button.SetColor(Qt::red);  // the OK button's blink
  EXPECT_EQ(PixelOf(button, face), QColor(Qt::red));
}

TEST(FlatButtonTest, KeyboardPressesIt) {
  TFlatButton button("Start");
  button.show();
  EXPECT_EQ(button.focusPolicy(), Qt::StrongFocus);
  QSignalSpy clicks(&button, &TFlatButton::clicked);
  QTest::keyClick(&button, Qt::Key_Space);
  QTest::keyClick(&button, Qt::Key_Return);
  // The click from Enter comes only once the event loop has run, so the count is polled instead of
  // compared at once.
  QTRY_COMPARE(clicks.size(), 2);  // Enter clicks with a short animation
  button.setEnabled(false);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks.size(), 2);
}

TEST(FlatComboBoxTest, FieldAndArrowColours) {
  TFlatComboBox box;
  box.addItems({"Brak", "Komputer", "Gracz"});
  box.resize(120, 21);
  box.SetColor(QColor(255, 255, 200));
  box.SetArrowColor(QColor(224, 176, 0));
  // On a box 120 wide, x = 60 lies in the field and x = 117 in the arrow's part at the right end.
  // Both points are close to the top, clear of the text and the arrow sign.
  EXPECT_EQ(PixelOf(box, QPoint(60, 2)), QColor(255, 255, 200));
  EXPECT_EQ(PixelOf(box, QPoint(117, 3)), QColor(224, 176, 0));
  box.show();
  box.setFocus();
  QTest::keyClick(&box, Qt::Key_Down);
  // The first item added to an empty box becomes the current one, so a single Down leads from 0 to
  // 1.
  EXPECT_EQ(box.currentIndex(), 1);
  EXPECT_FALSE(box.isEditable());
}

TEST(FlatGaugeTest, TheBarCoversTheDonePart) {
  TFlatGauge gauge;
  gauge.resize(104, 17);
  gauge.SetBackColor(Qt::white);
  gauge.SetBarColor(QColor(0, 128, 0));
  gauge.SetMaxValue(120);
  // 60 of 120 is half, so the bar ends near x = 52 of 104. The points at 30 and 75 lie well to
  // either side of that edge, whatever a border takes.
  gauge.SetProgress(60);
  EXPECT_EQ(PixelOf(gauge, QPoint(30, 8)), QColor(0, 128, 0));
  EXPECT_EQ(PixelOf(gauge, QPoint(75, 8)), QColor(Qt::white));
  gauge.SetProgress(500);  // beyond the maximum: full, no further
  EXPECT_EQ(PixelOf(gauge, QPoint(99, 8)), QColor(0, 128, 0));
  // The progress is not reset, so the maximum of 0 alone must empty the bar, without a division by
  // it.
  gauge.SetMaxValue(0);  // no limit: empty
  EXPECT_EQ(PixelOf(gauge, QPoint(30, 8)), QColor(Qt::white));
}

TEST(FlatTabControlTest, MouseAndKeysSwitchTabs) {
  TFlatTabControl views;
  views.AddTab("Przebieg");
  views.AddTab("Informacje");
  views.resize(270, 242);
  views.show();
  QSignalSpy changes(&views, &TFlatTabControl::TabChanged);
  views.SetActiveTab(1);
  views.SetActiveTab(1);  // no change, no signal
  // An index past the last tab is ignored: the active tab stays 1 and no signal is sent.
  views.SetActiveTab(5);
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(views.ActiveTab(), 1);
  const int firstTab = views.TabAt(QPoint(5, views.TabHeight() / 2));
  EXPECT_EQ(firstTab, 0);
  QTest::mouseClick(&views, Qt::LeftButton, {}, QPoint(5, views.TabHeight() / 2));
  EXPECT_EQ(views.ActiveTab(), 0);
  QTest::keyClick(&views, Qt::Key_Right);
  EXPECT_EQ(views.ActiveTab(), 1);
  QTest::keyClick(&views, Qt::Key_Right);  // the last tab stays
  EXPECT_EQ(views.ActiveTab(), 1);
  // One signal for each real change: to 1 by the call, to 0 by the click, back to 1 by the first
  // Right.
  EXPECT_EQ(changes.size(), 3);
  EXPECT_EQ(changes.last().at(0).toInt(), 1);
  EXPECT_EQ(views.TabAt(QPoint(5, views.TabHeight() + 10)), -1);  // the body
}

// Two tabs keep their full margins; four in the same width all fit, none cut off.
TEST(FlatTabControlTest, TabsThatWouldRunPastTheEdgeNarrowTheirMargins) {
  TFlatTabControl views;
  views.setFont(VerdanaFont(12, true));
  views.resize(250, 200);
  views.AddTab("Przebieg");
  views.AddTab("Informacje");
  const int y = views.TabHeight() / 2;
  // With room to spare a tab is as wide as its caption plus 24 pixels of margins. The two points
  // below probe one pixel to either side of that edge.
  const int fullFirst = views.fontMetrics().horizontalAdvance("Przebieg") + 24;
  EXPECT_EQ(views.TabAt(QPoint(fullFirst - 1, y)), 0);
  EXPECT_EQ(views.TabAt(QPoint(fullFirst + 1, y)), 1);
  views.AddTab("Ruchy");
  views.AddTab("Pomoc");
  // Two pixels from the right edge the last tab must still be hit, so the four neither overrun the
  // width nor leave a gap there.
  EXPECT_EQ(views.TabAt(QPoint(views.width() - 2, y)), 3);
  EXPECT_NE(views.TabAt(QPoint(fullFirst - 1, y)), 0);  // the first tab narrowed too
  // The mark's place has to follow the narrowed margins, or a dot would land in a neighbouring
  // tab.
  for (int tab = 0; tab < views.TabCount(); ++tab) EXPECT_EQ(views.TabAt(views.MarkRect(tab).center()), tab);
}

TEST(FlatTabControlTest, AMarkIsADotInTheCaptionThatKeepsTheTabsInPlace) {
  TFlatTabControl views;
  views.setFont(VerdanaFont(12, true));
  views.AddTab("Przebieg");
  views.AddTab("Informacje");
  views.resize(270, 242);
  views.SetColor(Qt::white);
  views.SetUnselectedColor(QColor(224, 176, 0));
  views.SetMarkColor(QColor(208, 0, 0));
  // An x inside the second tab, derived from the tab height. The assertion guards the guess, since
  // the tab's real place depends on the font.
  const QPoint second(views.TabHeight() * 8, views.TabHeight() / 2);
  ASSERT_EQ(views.TabAt(second), 1);
  const QPoint dot = views.MarkRect(1).center();
  EXPECT_EQ(views.TabAt(dot), 1);  // inside its own tab
  // MarkRect gives the place even while the tab is unmarked, so the same pixel can be compared
  // before, during and after the mark.
  EXPECT_EQ(PixelOf(views, dot), QColor(224, 176, 0));

  views.SetTabMarked(1, true);
  views.SetTabMarked(7, true);  // no such tab
  EXPECT_TRUE(views.TabMarked(1));
  EXPECT_FALSE(views.TabMarked(0));
  EXPECT_FALSE(views.TabMarked(7));
  EXPECT_EQ(PixelOf(views, dot), QColor(208, 0, 0));
  // The same point still hits the same tab: the dot uses room the tab already had.
  EXPECT_EQ(views.TabAt(second), 1);

  views.SetActiveTab(1);  // the active tab shows its mark too, on its own colour
  EXPECT_EQ(PixelOf(views, dot), QColor(208, 0, 0));
  views.SetTabMarked(1, false);
  // With the mark gone the pixel shows the colour of the active tab, no longer that of an
  // unselected one.
  EXPECT_EQ(PixelOf(views, dot), QColor(Qt::white));
}

}  // namespace
}  // namespace kem
