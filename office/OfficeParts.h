#pragma once

class QFrame;
class QWidget;

// The thin frame (PLtxtBack) around an entry box; it takes the focus colour
// together with the box.
QFrame *MakeEntryPanel(QWidget *box, QWidget *parent);
