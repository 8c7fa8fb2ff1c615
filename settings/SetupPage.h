#pragma once

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <vector>

class QAbstractButton;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;
class Recordset;
struct SetupValue;

// What the settings pages share: their frame, captions and boxes.
namespace SetupPage {

QString u8(const char *text);
// box inside a framed panel (the panel shows the focus colour).
QFrame *framed(QWidget *box, QWidget *parent);
QLabel *caption(const QString &text, QWidget *parent);
QLabel *note(const QString &text, QWidget *parent);
// A text box of 100 characters.
QLineEdit *lineBox(QWidget *parent);

// A page: its header bar, a section title and a grid body.
struct Page {
    QFrame *panel;
    QGridLayout *grid;
    QVBoxLayout *root;
    int row = 0;

    Page(QWidget *parent, const QString &header, const QString &section);
    void title(const QString &text);
    // caption and control, optionally a second pair on the same row.
    void field(QLabel *label, QWidget *w, QLabel *label2 = nullptr, QWidget *w2 = nullptr);
    void wide(QWidget *w);
    void notes(std::initializer_list<const char *> lines);
    void finish();
};

// ---- loading and saving a page

// A Setup column's stored text, trimmed.
QString storedText(const Recordset &row, const char *column);
// A column of the save (insertOnly: the first save only; secret: an empty box keeps the stored value).
void addColumn(std::vector<SetupValue> &save, const QString &column, const QVariant &value, bool insertOnly = false,
               bool secret = false);
// A box's text as saved: trimmed, NULL when blank.
QVariant savedText(const QLineEdit *box);
// A check box as saved: "1" or "0".
QVariant savedFlag(const QAbstractButton *box);
// A list's position as saved in a text column.
QVariant savedPosition(const QComboBox *combo);
// A list's position as saved in a number column.
QVariant savedIndex(const QComboBox *combo);

} // namespace SetupPage
