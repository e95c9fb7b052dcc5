/*
 * Puts a fixed Polish rules text, followed by the keys from GameKeysHtml, into a read-only browser
 * inside a dialog. The text is set once, when the dialog is constructed. AttachRulesKey ties a
 * window to a dialog that already exists, so several windows can share one, and F1 centres it on
 * the window where it was pressed.
 */
#include "screen/form_rules.h"

#include <QShortcut>
#include <QVBoxLayout>

#include "screen/game_keys.h"
#include "widgets/fonts.h"

namespace kem {

QString RulesHtml() {
  // A raw literal: line breaks stand as typed, and a closing bracket followed by a straight double
  // quote would end it. Figures such as 7 tiles, 3 exchanges and 50 points are written out here,
  // so a change to the rules has to be made in this text too.
  return QString::fromUtf8(R"(
<h3>Cel gry</h3>
<p>Gracze układają na planszy 15 na 15 pól słowa krzyżujące się jak w krzyżówce. Wygrywa ten,
kto po zakończeniu gry ma najwięcej punktów.</p>
<h3>Płytki i ich kolory</h3>
<p>W worku jest 100 płytek: 98 z literami i 2 blanki. Wartość litery to zarazem kolor płytki:
<b>żółty</b> – 1 punkt, <b>zielony</b> – 2 punkty, <b>niebieski</b> – 3 punkty,
<b>czerwony</b> – 5 punktów. Szary blank może zastąpić dowolną literę, ale jest wart 0 punktów;
literę blanka wybiera się przy zatwierdzaniu ruchu, a w zapisie gry jest ona wielką literą.</p>
<h3>Premie</h3>
<p>Pole zabarwione na kolor wartości potraja literę tylko wtedy, gdy wartość litery pasuje do
koloru pola (np. czerwone pole potraja tylko litery warte 5 punktów). Szare pola „2x” i „3x”
podwajają lub potrajają całe słowo. Premia działa tylko w ruchu, w którym płytka na nią trafiła.</p>
<h3>Pierwszy ruch</h3>
<p>Pierwsze słowo musi przykryć środkowe pole „!” i mieć co najmniej dwie litery. Środek
potraja literę wartą 5 punktów. Każde następne słowo musi dotykać płytek leżących na planszy.</p>
<h3>Ruch</h3>
<p>Płytki przeciąga się myszą ze stojaka na planszę i zatwierdza przyciskiem „OK” (klawisz Enter
zatwierdza tylko ruch z wyłożonymi lub wymienianymi płytkami). Wszystkie płytki jednego ruchu
leżą w jednym rzędzie lub jednej kolumnie i tworzą słowo bez przerw. Liczą się wszystkie nowe
słowa, także poprzeczne. Za wyłożenie wszystkich siedmiu płytek naraz dolicza się
<b>50 punktów</b>.</p>
<h3>Wymiana i pas</h3>
<p>Zamiast układać, można wymienić płytki, przeciągając je do rzędu „WYMIANA”. Wymieniać
można <b>tylko 3 razy w grze</b> i tylko wtedy, gdy w worku zostało co najmniej 7 płytek.
Ruch bez płytek to pas.</p>
<h3>Słowa spoza słownika</h3>
<p>Każde słowo jest sprawdzane w słowniku. Ruch ze słowem, którego w słowniku nie ma, lub ruch
niezgodny z zasadami przepada: płytki wracają na stojak, gracz traci kolejkę i zostaje mu
zapisany pas.</p>
<h3>Koniec gry</h3>
<p>Gra kończy się, gdy po opróżnieniu worka ktoś wyłoży ostatnią płytkę ze stojaka, albo gdy
każdy gracz spasuje dwa razy z rzędu. Każdy traci wtedy wartość płytek pozostałych na stojaku,
a gracz, który wyłożył wszystkie płytki, dostaje sumę tych wartości.</p>
<h3>Dwa zegary</h3>
<p><b>Czas na ruch</b> ogranicza jeden ruch: gdy minie, ruch zostaje zatwierdzony tak, jak
leży (niedokończony staje się pasem). <b>Czas na grę</b> to łączny czas gracza na całą
partię: gdy się skończy, każdy jego następny ruch jest pasem.</p>
)") + GameKeysHtml();
}

TFormRules::TFormRules(QWidget* parent) : QDialog(parent, Qt::Dialog) {
  setWindowTitle("Zasady gry");
  setFont(VerdanaFont(12, false));
  resize(520, 480);
  Text = new QTextBrowser(this);
  Text->setHtml(RulesHtml());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(Text);
}

void AttachRulesKey(QWidget& window, TFormRules& rules) {
  // A child of the window, so the shortcut goes when the window does and the captured reference is
  // not used after it.
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
  key->setContext(Qt::WindowShortcut);
  QObject::connect(key, &QShortcut::activated, &rules, [&window, &rules] {
    // Centre on centre: an 800 by 600 frame at (100, 100) has its centre at (499, 399), a 520 by
    // 480 dialog at (259, 239), so the dialog moves to (240, 160).
    rules.move(window.frameGeometry().center() - rules.rect().center());
    rules.show();
    // On a dialog that is already open show changes nothing; raise and activate bring it forward.
    rules.raise();
    rules.activateWindow();
  });
}

}  // namespace kem
