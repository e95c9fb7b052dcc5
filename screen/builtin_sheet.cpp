#include "screen/builtin_sheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "screen/sheet_patterns.h"
#include "text/alphabet.h"
#include "text/cp1250.h"

namespace kem {
namespace {

const QColor kGridLine(196, 188, 170);
const QColor kFieldFace(246, 242, 232);
const QColor kBlankFace(218, 218, 214);
const QColor kLetterInk(20, 20, 20);

// Tile faces by value: yellow 1, green 2, blue 3, red 5, light enough for black ink.
QColor ValueColor(int value) {
  switch (value) {
    case 1:
      return QColor(250, 212, 72);
    case 2:
      return QColor(118, 196, 100);
    case 3:
      return QColor(110, 160, 232);
    case 5:
      return QColor(236, 104, 88);
    default:
      return kBlankFace;
  }
}

QColor Mixed(QColor a, QColor b, qreal share_of_b) {
  auto mix = [share_of_b](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * share_of_b)); };
  return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

QFont FaceFont(qreal pixelSize, bool bold) {
  QFont font;
  font.setFamilies({"DejaVu Sans", "Verdana"});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setBold(bold);
  return font;
}

// `text` with its capitals' middle at `centre`, so letters with and without
// diacritics share one baseline.
void DrawCentredText(QPainter& painter, const QString& text, QPointF centre, const QFont& font,
                     QColor ink) {
  const QFontMetricsF metrics(font);
  const qreal left = centre.x() - metrics.horizontalAdvance(text) / 2;
  const qreal baseline = centre.y() + metrics.capHeight() / 2;
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(QPointF(left, baseline), text);
}

// A square field with the grid line round it.
void DrawField(QPainter& painter, const QRectF& box, QColor face) {
  painter.fillRect(box, kGridLine);
  const qreal line = std::max(1.0, std::round(box.width() / 32));
  painter.fillRect(box.adjusted(line, line, -line, -line), face);
}

void DrawDots(QPainter& painter, const QRectF& box) {
  const qreal radius = std::max(0.6, box.width() / 40);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(200, 194, 180));
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      painter.drawEllipse(QPointF(box.left() + box.width() * i / 4, box.top() + box.height() * j / 4),
                          radius, radius);
    }
  }
}

// A raised tile: light upper-left rim, dark lower-right rim, a face shaded top to
// bottom, the corners in the grid colour so tiles sit in the board's lines.
void DrawTile(QPainter& painter, const QRectF& box, QColor face) {
  const qreal s = box.width();
  painter.fillRect(box, kGridLine);
  const QRectF tile = box.adjusted(s * 0.03, s * 0.03, -s * 0.03, -s * 0.03);
  const qreal radius = s * 0.12;
  const qreal rim = std::max(1.0, s * 0.07);

  painter.setPen(Qt::NoPen);
  painter.setBrush(face.darker(150));
  painter.drawRoundedRect(tile, radius, radius);
  painter.setBrush(face.lighter(135));
  painter.drawRoundedRect(tile.adjusted(0, 0, -rim, -rim), radius, radius);

  const QRectF top = tile.adjusted(rim, rim, -rim, -rim);
  QLinearGradient shade(top.topLeft(), top.bottomLeft());
  shade.setColorAt(0, face.lighter(108));
  shade.setColorAt(1, face.darker(106));
  painter.setBrush(shade);
  painter.drawRoundedRect(top, radius * 0.6, radius * 0.6);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(face.darker(190), std::max(1.0, s / 32)));
  painter.drawRoundedRect(tile, radius, radius);
}

QString CapitalOf(std::uint8_t letter) {
  return QString(QChar(static_cast<char16_t>(Cp1250ToUnicode(static_cast<unsigned char>(LetterUpperChar(letter))))));
}

// A lettered tile; `value` 0 (a blank showing a letter) has no digit and a centred letter.
void DrawLetterTile(QPainter& painter, const QRectF& box, std::uint8_t letter, int value) {
  DrawTile(painter, box, ValueColor(value));
  const TTileInk ink = LetterTileInk(box, letter, value);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kLetterInk);
  painter.drawPath(ink.Letter);
  painter.drawPath(ink.Digit);
}

QPainterPath TextPath(const QString& text, const QFont& font) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  return path;
}

// `path` (text drawn at the origin's baseline) moved so that its capitals' middle is
// at `centre`: letters with and without diacritics share one baseline.
QPainterPath CentredCapitals(const QPainterPath& path, const QFont& font, const QString& text,
                             QPointF centre) {
  const QFontMetricsF metrics(font);
  return path.translated(centre.x() - metrics.horizontalAdvance(text) / 2,
                         centre.y() + metrics.capHeight() / 2);
}

bool TooClose(const QRectF& letter, const QRectF& digit, qreal gap) {
  return letter.right() + gap > digit.left() && letter.bottom() + gap > digit.top();
}

void DrawMarkedField(QPainter& painter, const QRectF& box, QColor face, const QString& mark,
                     QColor ink, qreal size) {
  DrawField(painter, box, face);
  DrawCentredText(painter, mark, box.center(), FaceFont(box.width() * size, true), ink);
}

void DrawFieldPattern(QPainter& painter, int kind, const QRectF& box) {
  switch (kind) {
    case kFieldPlain:
      DrawField(painter, box, kFieldFace);
      DrawDots(painter, box);
      return;
    case kFieldCentre:
      DrawMarkedField(painter, box, QColor(246, 184, 204), "!", QColor(208, 32, 44), 0.62);
      return;
    case kFieldDoubleWord:
      DrawMarkedField(painter, box, QColor(184, 184, 184), "2x", QColor(56, 56, 56), 0.36);
      return;
    case kFieldTripleWord:
      DrawMarkedField(painter, box, QColor(136, 136, 136), "3x", QColor(255, 255, 255), 0.36);
      return;
    default: {  // a letter premium, tinted with the colour of the value it triples
      static constexpr int kValues[] = {1, 2, 3, 5};
      DrawField(painter, box, Mixed(ValueColor(kValues[kind - kFieldTriple1]), kFieldFace, 0.45));
    }
  }
}

}  // namespace

void DrawBuiltInPattern(QPainter& painter, int index, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  if (index == kBlankTilePattern) {
    DrawTile(painter, box, kBlankFace);
  } else if (index >= 1 && index <= kLetterCount) {
    const auto letter = static_cast<std::uint8_t>(index);
    DrawLetterTile(painter, box, letter, LetterValue(letter));
  } else if (index > kBlankLetterPatterns && index <= kBlankLetterPatterns + kLetterCount) {
    DrawLetterTile(painter, box, static_cast<std::uint8_t>(index - kBlankLetterPatterns), 0);
  } else if (index >= FieldPattern(kFieldPlain) && index <= FieldPattern(kFieldTripleWord)) {
    DrawFieldPattern(painter, index - kFieldPatterns, box);
  } else if (index == kRackPlacePattern) {
    DrawFieldPattern(painter, kFieldPlain, box);
  } else if (index >= kExchangePlacePatterns && index < kPatternCount) {
    static const char kWord[] = "WYMIANA";
    DrawMarkedField(painter, box, kFieldFace, QString(QChar(kWord[index - kExchangePlacePatterns])),
                    QColor(184, 184, 184), 0.62);
  }
  painter.restore();
}

void DrawValueTile(QPainter& painter, int value, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  DrawTile(painter, box, ValueColor(value));
  DrawCentredText(painter, QString::number(value), box.center(), FaceFont(box.height() * 0.6, true),
                  kLetterInk);
  painter.restore();
}

namespace {

// The capital `letter` standing a little left of and above the middle of `box`, at
// `size` times the tile; where its ink (the ogonek of Ą and Ę, the stroke of Ł) would
// come near `corner` it is lifted, as far as the tile's top allows, and else drawn a
// pixel smaller until a clear gap is left.
QPainterPath FittedCapital(const QRectF& box, std::uint8_t letter, const QRectF& corner, qreal size,
                           qreal gap) {
  const qreal s = box.width();
  const QString capital = CapitalOf(letter);
  const qreal top = box.top() + s * 0.04;
  for (qreal pixels = s * size;; pixels -= 1) {
    const QFont font = FaceFont(pixels, true);
    QPainterPath path = CentredCapitals(TextPath(capital, font), font, capital,
                                        QPointF(box.left() + s * 0.42, box.top() + s * 0.46));
    QRectF letterBox = path.boundingRect();
    if (TooClose(letterBox, corner, gap)) {
      const qreal lift = std::min(letterBox.bottom() + gap - corner.top(), letterBox.top() - top);
      if (lift > 0) path.translate(0, -lift);
      letterBox = path.boundingRect();
    }
    if (!TooClose(letterBox, corner, gap) || pixels <= s * 0.3) return path;
  }
}

}  // namespace

// The digit sits in the lower right corner, the letter clear of it.
TTileInk LetterTileInk(const QRectF& box, std::uint8_t letter, int value) {
  const qreal s = box.width();
  TTileInk ink;
  if (value == 0) {
    const QString capital = CapitalOf(letter);
    const QFont font = FaceFont(s * 0.56, true);
    ink.Letter = CentredCapitals(TextPath(capital, font), font, capital,
                                 QPointF(box.left() + s * 0.5, box.top() + s * 0.48));
    return ink;
  }
  const QPainterPath digit = TextPath(QString::number(value), FaceFont(s * 0.25, true));
  const QRectF digitInk = digit.boundingRect();
  ink.Digit = digit.translated(box.left() + s * 0.87 - digitInk.right(),
                               box.top() + s * 0.87 - digitInk.bottom());
  ink.Letter = FittedCapital(box, letter, ink.Digit.boundingRect(), 0.52, std::max(2.0, s * 0.07));
  return ink;
}

QRectF CountBadgeRect(const QRectF& box) {
  const qreal side = box.width() * 0.36;
  return QRectF(box.right() - side, box.bottom() - side, side, side);
}

QPainterPath CountedTileLetter(const QRectF& box, std::uint8_t letter) {
  return FittedCapital(box, letter, CountBadgeRect(box), 0.72, std::max(1.5, box.width() * 0.05));
}

// The count's badge takes the digit's corner; the face's colour still tells the value.
void DrawCountedTile(QPainter& painter, const QRectF& box, std::uint8_t code, int count) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  DrawTile(painter, box, ValueColor(code == 0 ? 0 : LetterValue(code)));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kLetterInk);
  if (code != 0) painter.drawPath(CountedTileLetter(box, code));
  if (count > 0) {
    const QRectF badge = CountBadgeRect(box);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.setPen(QPen(QColor(90, 90, 90), std::max(1.0, box.width() / 40)));
    painter.drawEllipse(badge);
    DrawCentredText(painter, QString::number(count), badge.center(), FaceFont(badge.height() * 0.85, true),
                    kLetterInk);
  }
  painter.restore();
}

QImage RenderStandardSheet() {
  QImage sheet(kPatternCount * kPatternSize, kPatternSize, QImage::Format_RGB32);
  sheet.fill(kGridLine);
  QPainter painter(&sheet);
  for (int i = 0; i < kPatternCount; ++i) {
    DrawBuiltInPattern(painter, i, QRectF(i * kPatternSize, 0, kPatternSize, kPatternSize));
  }
  return sheet;
}

}  // namespace kem
