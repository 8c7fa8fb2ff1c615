#pragma once

#include <QString>

#include <initializer_list>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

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

} // namespace SetupPage
