#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>

class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Pieces the lookup dialogs share.

// A text button that Enter never presses by default (Enter has its own
// meaning in every lookup).
QPushButton *MakeLookupButton(const QString &text, QWidget *parent);
// The picture-only search button (a magnifier drawn here).
QPushButton *MakeSearchButton(QWidget *parent);
// The picture-only button that empties a field (a red cross drawn here).
QPushButton *MakeClearButton(QWidget *parent);
// The panel PLtxtBack that a text box lies on.
QFrame *MakeTextPanel(QLineEdit *box, QWidget *parent);
// The same for a line edit or a multi-line editor.
QFrame *MakeBoxPanel(QWidget *box, QWidget *parent);
// Locks a line edit and greys it lightly: pickers and calendars fill it.
void MakePickerBox(QWidget *box);
// The red "※" beside the caption of a required field.
QLabel *MakeRequiredMark(QWidget *parent);
// A caption label in front of a field.
QLabel *MakeTitleLabel(const QString &text, QWidget *parent);
// A row of a caption, a text box on its panel and the search button.
void AddLookupSearchRow(QBoxLayout *root, const QString &caption, QLabel *&title, QLineEdit *&box, QFrame *&panel,
                        QPushButton *&button, QWidget *parent);
// The channel-level row of the staff and channel pickers: the caption
// "채널레벨" and five options captioned in order, levels[checked] checked;
// clicked(i) runs when option i turns on.
void AddChannelLevelRow(QBoxLayout *root, QLabel *&title, std::array<QRadioButton *, 5> &levels,
                        const std::array<const char *, 5> &captions, int checked, QWidget *parent,
                        const std::function<void(int)> &clicked);
// The foot bar of a lookup: "선택(F2)" and "닫기(E)" at the right.
void AddChooseCloseBar(QBoxLayout *root, QPushButton *&choose, QPushButton *&close, QWidget *parent);
// The hint over the result grid.
inline const QString kLookupHint = QStringLiteral("검색결과 중 선택사항을 더블블릭하면 자동입력이 됩니다.");
// The box of a search that found nothing, titled "알림 - " and the caption.
void ShowNothingFound(const QString &caption);

// What a caller took from a lookup dialog.
struct LookupChoice {
    int result = 1;     // DoModal's: 0 chosen, 1 cancelled or closed
    bool chosen = false; // a row was chosen and the grid has it active
    QStringList texts;  // the chosen row's cells of the asked columns, trimmed
};

// Shows the registered lookup `name` modally for owner (the owner's pointer
// the hourglass meanwhile), with its kind set first when kind is not empty;
// reads cols of the grid's active row after a choice, then unloads it.
LookupChoice PickFromLookup(QWidget *owner, const QString &name, const QString &kind, std::initializer_list<int> cols);
