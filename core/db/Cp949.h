#pragma once

#include <QByteArray>
#include <QString>

// Length of the text in bytes of the Korean ANSI code page (CP949): a Hangul
// syllable counts two, ASCII one; a character CP949 cannot hold counts as the
// one "?" byte it would become.
int AnsiByteLength(const QString &text);

// The longest prefix of text whose CP949 length is at most maxBytes, never
// splitting a character (a surrogate pair counts as one character).
QString LeftAnsiBytes(const QString &text, int maxBytes);

// The text in the Korean ANSI code page; a character CP949 cannot hold becomes
// "?" (so the result is AnsiByteLength bytes long).
QByteArray EncodeAnsiBytes(const QString &text);

// Bytes of the Korean ANSI code page as text (a byte CP949 does not define
// reads as "?").
QString DecodeAnsiBytes(const QByteArray &bytes);
