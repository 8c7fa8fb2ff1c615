#pragma once

#include <QString>
#include <functional>

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgAnswer { OK, Cancel, Yes, No };

struct MsgBoxCall {
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    QString title;
};

// The program's title of message boxes.
inline const QString kAppTitle = QStringLiteral("DODAreru");

// Every message box of the program goes through here. Texts keep their CR LF
// line breaks as given; the box shows them as plain line breaks.
MsgAnswer MsgBox(const QString &text, MsgIcon icon = MsgIcon::None,
                 MsgButtons buttons = MsgButtons::OK, const QString &title = kAppTitle);

// Replaces the interactive box (tests record the calls and script answers).
// Pass an empty function to restore the real box.
using MsgBoxHandler = std::function<MsgAnswer(const MsgBoxCall &)>;
void SetMsgBoxHandler(MsgBoxHandler handler);
