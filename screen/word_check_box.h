// "Sprawdź słowo": whether a word is in the loaded list, or, for letters with '?' for
// blanks, the words they make (longest first). On the game window's "Pomoc" page and
// in the menu window's own small dialog.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/word_graph.h"
#include "dictionary/word_store.h"
#include "widgets/flat_button.h"

namespace kem {

// The graph `source` gives, with the wait cursor meanwhile: the first call for a
// dictionary reads or builds it, which may take a moment. Null without a source.
std::shared_ptr<const TWordGraph> WaitForGraph(const std::function<std::shared_ptr<const TWordGraph>()>& source);

class TWordCheckBox : public QWidget {
  Q_OBJECT

 public:
  // `words` gives the loaded store (empty when none is), `graph` its word graph, which
  // only letters with blanks need.
  using TWordsSource = std::function<std::shared_ptr<const TWordStore>()>;
  using TGraphSource = std::function<std::shared_ptr<const TWordGraph>()>;
  TWordCheckBox(TWordsSource words, TGraphSource graph, QWidget* parent);

  // The edit and its button on one line, the answer under them.
  static constexpr int kHeight = 39;

  void Bt_CheckWordClick();

  QLineEdit* WordText;
  TFlatButton* Bt_CheckWord;
  QLabel* InfoWord;

 Q_SIGNALS:
  // Letters with blanks were asked: the words they make (Windows-1250), as many as shown.
  void WordsFound(const std::vector<std::string>& words);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  const TWordsSource words_;
  const TGraphSource graph_;
};

}  // namespace kem
