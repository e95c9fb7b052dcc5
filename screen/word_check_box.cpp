/*
 * Lays out the edit, the button and the answer line, and runs a check on a click or on Enter. A
 * plain word is answered in the label from the word store alone; with '?' the word graph is
 * fetched as well and the words leave through WordsFound. Both sources are asked again at each
 * check, so the widget keeps no dictionary of its own.
 */
#include "screen/word_check_box.h"

#include <QApplication>

#include "dictionary/word_check.h"
#include "text/cp1250.h"
#include "widgets/form_controls.h"
#include "widgets/ui_text.h"
#include "widgets/zoom_layout.h"

namespace kem {
namespace {

// Limits the words listed, not the total reported beside them.
constexpr std::size_t kWordsShown = 200;

const char* ProblemText(WordCheckProblem problem) {
  switch (problem) {
    case WordCheckProblem::NotLetters: return "Tylko litery i ? (myd\xB3o)";
    case WordCheckProblem::Length: return "Od 2 do 15 liter";
    // The literal is split because a hex escape takes in every hex digit after it, and the 'e'
    // would become part of \xBF.
    case WordCheckProblem::TooManyBlanks: return "Najwy\xBF" "ej 3 znaki ?";
    case WordCheckProblem::None: break;
  }
  return "";
}

}  // namespace

TWordCheckBox::TWordCheckBox(TWordsSource words, TGraphSource graph, QWidget* parent)
    : QWidget(parent), words_(std::move(words)), graph_(std::move(graph)) {
  WordText = new QLineEdit(this);
  WordText->setMaxLength(15);
  WordText->setPlaceholderText(UiText("Sprawd\x9F s\xB3owo (? = myd\xB3o)"));
  Bt_CheckWord = AddButton(this, "Sprawd\x9F", QRect(0, 0, 70, 22));
  InfoWord = AddLabel(this, {}, QRect(0, 0, 270, 16));
  connect(Bt_CheckWord, &TFlatButton::clicked, this, &TWordCheckBox::Bt_CheckWordClick);
  connect(WordText, &QLineEdit::returnPressed, this, &TWordCheckBox::Bt_CheckWordClick);
}

void TWordCheckBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Drawn taller than designed (a larger window), everything grows in step.
  const double zoom = static_cast<double>(height()) / kHeight;
  const int w = width();
  const int line = Zoomed(22, zoom);
  // The edit stops 72 design units from the right and the button takes the last 70, so the gap
  // between them scales too.
  WordText->setGeometry(0, 0, w - Zoomed(72, zoom), line);
  Bt_CheckWord->setGeometry(w - Zoomed(70, zoom), 0, Zoomed(70, zoom), line);
  InfoWord->setGeometry(2, line + 1, w - 2, height() - line - 1);
}

std::shared_ptr<const TWordGraph> WaitForGraph(const std::function<std::shared_ptr<const TWordGraph>()>& source) {
  if (!source) return nullptr;
  // Override cursors are stacked, so each one set needs exactly one restore.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::shared_ptr<const TWordGraph> graph = source();
  QApplication::restoreOverrideCursor();
  return graph;
}

void TWordCheckBox::Bt_CheckWordClick() {
  // Held until the check is done, so the store stays alive even if the source switches to another.
  const std::shared_ptr<const TWordStore> words = words_ ? words_() : nullptr;
  if (!words || words->Count == 0) {
    InfoWord->setText(UiText("S\xB3ownik nie jest wczytany"));
    return;
  }
  const std::string text = Utf8ToCp1250(WordText->text().toStdString(), '\x7F');
  // Without a '?', or when the source gives nothing, CheckWord gets an empty graph, as it needs an
  // object and not a pointer.
  const std::shared_ptr<const TWordGraph> graph = text.find('?') == std::string::npos ? nullptr : WaitForGraph(graph_);
  const TWordCheck check = CheckWord(*words, graph ? *graph : TWordGraph{}, text, kWordsShown);
  if (check.Problem != WordCheckProblem::None) {
    InfoWord->setText(UiText(ProblemText(check.Problem)));
    return;
  }
  // A plain word ends here, without emitting WordsFound.
  if (!check.Pattern) {
    InfoWord->setText(UiText(check.Found ? "Jest w s\xB3owniku" : "Nie ma w s\xB3owniku"));
    return;
  }
  emit WordsFound(check.Words);
  // With 350 words made and 200 listed the label gives both numbers; when all are listed it gives
  // only the total.
  InfoWord->setText(UiText("S\xB3\xF3w: " + std::to_string(check.Total) +
                           (check.Total > check.Words.size() ? ", pokazano " + std::to_string(check.Words.size()) : "")));
}

}  // namespace kem
