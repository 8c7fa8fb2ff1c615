#pragma once

#include <QString>

class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Pieces the lookup dialogs share.

// A text button that Enter never presses by default (Enter has its own
// meaning in every lookup).
QPushButton *MakeLookupButton(const QString &text, QWidget *parent);
// The picture-only search button (a magnifier drawn here).
QPushButton *MakeSearchButton(QWidget *parent);
// The panel PLtxtBack that a text box lies on.
QFrame *MakeTextPanel(QLineEdit *box, QWidget *parent);
// A caption label in front of a field.
QLabel *MakeTitleLabel(const QString &text, QWidget *parent);
// A row of a caption, a text box on its panel and the search button.
void AddLookupSearchRow(QBoxLayout *root, const QString &caption, QLabel *&title, QLineEdit *&box, QFrame *&panel,
                        QPushButton *&button, QWidget *parent);
// The foot bar of a lookup: "선택(F2)" and "닫기(E)" at the right.
void AddChooseCloseBar(QBoxLayout *root, QPushButton *&choose, QPushButton *&close, QWidget *parent);
// The hint over the result grid.
inline const QString kLookupHint = QStringLiteral("검색결과 중 선택사항을 더블블릭하면 자동입력이 됩니다.");
// The box of a search that found nothing, titled "알림 - " and the caption.
void ShowNothingFound(const QString &caption);
