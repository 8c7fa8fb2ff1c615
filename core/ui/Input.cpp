/*
 * Binds Qt text controls to the program's input rules: key filtering, masks, byte limits, amount
 * formatting, focus colours, busy pointers, and required-field and range checks. TextBox gives
 * line edits, combo boxes, spin boxes and plain and rich text edits one interface for text, caret
 * and selection. Routines get it through textBoxOf, whose OnFailure decides whether a null or
 * unsupported control is reported through DbShowError, thrown as DbException, or ignored. The text
 * itself is computed by the Format functions, and their MaskedText results are written back here.
 * The event filters and ByteLimit are created as children of their control and so are deleted with
 * it. Nonzero BusyFlag, set by SetBusyCursor, stops live amount formatting. It also makes
 * text-edit changes count as set by code rather than typed.
 */
#include "Input.h"

#include "AppState.h"
#include "Cp949.h"
#include "CurrentUser.h"
#include "Db.h"
#include "MsgBox.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Report shows the error box, Raise throws DbException, and Ignore stays silent.
enum class OnFailure { Report, Ignore, Raise };

bool fail(OnFailure onFailure, const DbError &error)
{
    switch (onFailure) {
    case OnFailure::Report: DbShowError(error); break;
    case OnFailure::Raise: throw DbException(error);
    case OnFailure::Ignore: break;
    }
    // Every mode other than Raise ends here, so callers can return the false directly.
    return false;
}

DbError objectNotSet()
{
    return DbError{DbErr::ObjectNotSet, QStringLiteral("Object variable not set"), {}};
}

// The offending text goes along as the error's source.
DbError typeMismatch(const QString &source)
{
    return DbError{RunErr::TypeMismatch, QStringLiteral("형식이 일치하지 않습니다."), source};
}

template <class Edit>
void selectInDocument(Edit *edit, int start, int length)
{
    QTextCursor cursor = edit->textCursor();
    // characterCount includes the document's final paragraph separator, so the last valid cursor
    // position is one less.
    const int last = edit->document()->characterCount() - 1;
    // The anchor is set first and the end second, with KeepAnchor, so the range becomes the
    // selection. Both ends are clamped into the document.
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(start + length, 0, last), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

template <class Edit>
void appendToDocument(Edit *edit, const QString &text)
{
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text); // kept in the undo history
    edit->setTextCursor(cursor);
}

// Text, caret and selection of whichever text control a routine is given.
class TextBox {
public:
    static std::optional<TextBox> of(QWidget *w)
    {
        TextBox box;
        box.m_widget = w;
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            box.m_line = line;
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // An editable combo is handled through its line edit. Only a combo without one is kept
            // as m_combo, and it reads and writes its current text.
            box.m_line = combo->lineEdit();
            box.m_combo = box.m_line ? nullptr : combo;
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            // A spin box's editor is its direct QLineEdit child. When none is found, the box is
            // unsupported.
            box.m_line = spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            box.m_plain = plain;
        } else {
            // Any other widget, a null one included, is tried as QTextEdit. qobject_cast then
            // yields null and the check below rejects it.
            box.m_rich = qobject_cast<QTextEdit *>(w);
        }
        if (!box.m_line && !box.m_combo && !box.m_plain && !box.m_rich)
            return std::nullopt;
        return box;
    }

    QWidget *widget() const { return m_widget; }

    QString text() const
    {
        if (m_line)
            return m_line->text();
        if (m_combo)
            return m_combo->currentText();
        return m_plain ? m_plain->toPlainText() : m_rich->toPlainText();
    }

    void setText(const QString &text)
    {
        // Equal text is not written, so an unchanged box keeps its caret, selection and document
        // as they are.
        if (text == this->text())
            return;
        if (m_line)
            m_line->setText(text);
        else if (m_combo)
            m_combo->setCurrentText(text);
        else if (m_plain)
            m_plain->setPlainText(text);
        else
            m_rich->setPlainText(text);
    }

    int caret() const
    {
        if (m_line)
            return m_line->cursorPosition();
        if (m_plain)
            return m_plain->textCursor().position();
        if (m_rich)
            return m_rich->textCursor().position();
        // A combo without an edit part has no caret, so it reports 0.
        return 0;
    }

    void setCaret(int pos) { select(pos, 0); }

    void select(int start, int length)
    {
        if (m_line) {
            const int size = int(m_line->text().size());
            const int from = std::clamp(start, 0, size);
            const int to = std::clamp(start + length, 0, size);
            // An empty range clears any selection and only places the caret. Combos without an
            // edit part are not touched.
            if (to == from) {
                m_line->deselect();
                m_line->setCursorPosition(from);
            } else {
                m_line->setSelection(from, to - from);
            }
        } else if (m_plain) {
            selectInDocument(m_plain, start, length);
        } else if (m_rich) {
            selectInDocument(m_rich, start, length);
        }
    }

    void appendLineBreak()
    {
        if (m_plain)
            appendToDocument(m_plain, QStringLiteral("\n"));
        else if (m_rich)
            appendToDocument(m_rich, QStringLiteral("\n"));
        else
            setText(text() + QStringLiteral("\r\n"));
        // The caret goes to the end of the text, not after the place the user was typing.
        setCaret(int(text().size()));
    }

private:
    QWidget *m_widget = nullptr;
    QLineEdit *m_line = nullptr;
    QComboBox *m_combo = nullptr; // a combo without an edit part
    QPlainTextEdit *m_plain = nullptr;
    QTextEdit *m_rich = nullptr;
};

std::optional<TextBox> textBoxOf(QWidget *w, OnFailure onFailure)
{
    if (std::optional<TextBox> box = TextBox::of(w))
        return box;
    // A null control reports "object not set". A control of an unsupported kind reports
    // NoSuchMember with its class name.
    if (!w) {
        fail(onFailure, objectNotSet());
    } else {
        fail(onFailure, DbError{RunErr::NoSuchMember, QStringLiteral("개체가 이 속성 또는 메서드를 지원하지 않습니다."),
                                QString::fromLatin1(w->metaObject()->className())});
    }
    return std::nullopt;
}

// Replaces the text by a mask's result and puts the caret at its end.
void applyMask(QWidget *w, OnFailure onFailure, QString (*mask)(const QString &))
{
    std::optional<TextBox> box = textBoxOf(w, onFailure);
    if (!box)
        return;
    box->setText(mask(box->text()));
    // After the mask the caret always goes to the end, wherever it was.
    box->setCaret(int(box->text().size()));
}

class KeyPressFilter : public QObject {
public:
    // The filter is the control's child and is deleted with it.
    KeyPressFilter(QWidget *control, std::function<void(int &)> handler)
        : QObject(control)
        , m_control(control)
        , m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // A key with no code, such as an arrow or a lone modifier, passes to the widget without
        // reaching the handler.
        int keyAscii = KeyAsciiOf(*static_cast<QKeyEvent *>(event));
        if (keyAscii == 0)
            return false;
        m_handler(keyAscii);
        // When the handler leaves Ctrl+V alone, the paste is screened here.
        if (keyAscii == KeyAscii::CtrlV)
            return pasteFiltered();
        // The key is swallowed only when the handler zeroed it. Any other code lets the original
        // event through unchanged.
        return keyAscii == 0;
    }

private:
    // A paste goes through the same key handler as typing, character by
    // character, so a box takes from the clipboard only what it takes from the
    // keyboard. True when the paste was made here.
    bool pasteFiltered()
    {
        QLineEdit *line = qobject_cast<QLineEdit *>(m_control);
        if (auto *combo = qobject_cast<QComboBox *>(m_control))
            line = combo->lineEdit();
        // Only line edits and editable combos are screened. Other controls paste on their own.
        if (!line)
            return false;
        const QString clip = QApplication::clipboard()->text();
        QString kept;
        bool changed = false;
        for (QChar c : clip) {
            int code = c.unicode();
            // Control characters, line breaks among them, are dropped from the paste.
            if (code < 32) {
                changed = true;
                continue;
            }
            // The handler may zero a character to drop it or change it to another code.
            m_handler(code);
            if (code != c.unicode())
                changed = true;
            if (code >= 32)
                kept += QChar(code);
        }
        // When every character survived unchanged, false lets the widget run its own paste.
        if (!changed)
            return false;
        // insert replaces any selected text, as a typed character would.
        line->insert(kept);
        return true;
    }

    QWidget *m_control;
    std::function<void(int &)> m_handler;
};

// A rule of our own after the widget's own sheet; a sheet of bare
// declarations is wrapped the way Qt reads it.
QString withFocusBackground(const QWidget *w, const QString &sheet)
{
    QString rules = sheet.trimmed();
    // A sheet without braces is a bare list of declarations. It is wrapped in "* { }" so it can
    // stand beside the added rule.
    if (!rules.isEmpty() && !rules.contains(u'{'))
        rules = QStringLiteral("* { ") + rules + QStringLiteral(" }");
    // Qt style-sheet selectors write a namespaced class with "--" instead of "::".
    const QString type = QString::fromLatin1(w->metaObject()->className()).replace(QLatin1String("::"),
                                                                                     QLatin1String("--"));
    return rules + QStringLiteral("\n.%1 { background-color: %2; }").arg(type, kFocusBoxColour.name());
}

class FocusColourFilter : public QObject {
public:
    FocusColourFilter(QWidget *box, QWidget *panel)
        : QObject(box)
        , m_box(box)
        , m_panel(panel)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        // A drop-down or menu popping up does not take the box out of use.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
            return false;
        // False is always returned, so the box still gets its focus events.
        colour(event->type() == QEvent::FocusIn);
        return false;
    }

private:
    void colour(bool on)
    {
        // A repeated FocusIn does not save the coloured sheet over the one kept for restoring.
        if (on == m_on)
            return;
        m_on = on;
        if (on) {
            // The current sheet is saved at each focus, so a sheet set by code while the box was
            // out of use is restored.
            m_boxSheet = m_box->styleSheet();
            m_box->setStyleSheet(withFocusBackground(m_box, m_boxSheet));
            if (m_panel) {
                m_panelSheet = m_panel->styleSheet();
                m_panel->setStyleSheet(withFocusBackground(m_panel, m_panelSheet));
            }
        } else {
            m_box->setStyleSheet(m_boxSheet);
            if (m_panel)
                m_panel->setStyleSheet(m_panelSheet);
        }
    }

    QWidget *m_box;
    // The panel is guarded, since it may be deleted before the box. The box is the filter's parent
    // and outlives it.
    QPointer<QWidget> m_panel;
    QString m_boxSheet;
    QString m_panelSheet;
    bool m_on = false;
};

// Windows that SetBusyCursor gave an hourglass to, so that ClearBusyCursors can reset them all.
std::vector<QPointer<QWidget>> &busyWindows()
{
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

} // namespace

void MoveFocusOnEnter(int &keyAscii, QWidget *nextControl)
{
    if (keyAscii != KeyAscii::Enter)
        return;
    if (!nextControl) {
        fail(OnFailure::Report, objectNotSet());
        return;
    }
    nextControl->setFocus();
    // Zeroing the code makes KeyPressFilter swallow the Enter after focus moves.
    keyAscii = 0;
}

void AppendNewLineOnEnter(int &keyAscii, QWidget *textBox)
{
    if (keyAscii != KeyAscii::Enter)
        return;
    std::optional<TextBox> box = textBoxOf(textBox, OnFailure::Report);
    if (!box)
        return;
    box->appendLineBreak();
    keyAscii = 0;
}

int KeyAsciiOf(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    // Main Enter and keypad Enter both count as 13.
    case Qt::Key_Enter: return KeyAscii::Enter;
    case Qt::Key_Tab: return KeyAscii::Tab;
    case Qt::Key_Backspace: return KeyAscii::Backspace;
    case Qt::Key_Escape: return KeyAscii::Escape;
    default: break;
    }
    // Ctrl with a letter maps to 1 to 26: Ctrl+A is 1 and Ctrl+V is 22.
    if ((event.modifiers() & Qt::ControlModifier) && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return event.key() - Qt::Key_A + 1;
    const QString text = event.text();
    // Keys that type nothing give 0, which KeyPressFilter lets through untouched.
    if (text.isEmpty())
        return 0;
    const int code = text.at(0).unicode();
    return code == 127 ? 0 : code; // Delete types nothing
}

void OnKeyPress(QWidget *control, std::function<void(int &keyAscii)> handler)
{
    // Each call adds another filter. Qt runs filters in reverse order of installation, so the last
    // handler added sees a key first.
    if (control && handler)
        new KeyPressFilter(control, std::move(handler));
}

void OnTextBoxKeys(QWidget *textBox, bool numeric, std::function<void()> enter)
{
    const bool multiLine = qobject_cast<QPlainTextEdit *>(textBox) || qobject_cast<QTextEdit *>(textBox);
    OnKeyPress(textBox, [textBox, numeric, multiLine, enter = std::move(enter)](int &keyAscii) {
        if (keyAscii != KeyAscii::Enter) {
            // Only keys other than Enter go through the numeric filter.
            if (numeric)
                FilterNumericKey(keyAscii);
            return;
        }
        if (multiLine)
            AppendNewLineOnEnter(keyAscii, textBox);
        // Enter is always swallowed. A multi-line box gets a line break at the end of its text,
        // and a single-line box runs the enter callback instead.
        keyAscii = 0;
        if (!multiLine && enter)
            enter();
    });
}

void SelectAllText(QWidget *textBox)
{
    std::optional<TextBox> box = textBoxOf(textBox, OnFailure::Report);
    if (box)
        box->select(0, int(box->text().trimmed().size()));
}

bool CheckRequiredText(QWidget *textBox, const QString &fieldName)
{
    std::optional<TextBox> box = textBoxOf(textBox, OnFailure::Report);
    if (!box)
        return false;
    // Text of only blanks counts as empty.
    if (!box->text().trimmed().isEmpty())
        return true;
    MsgBox(RequiredFieldText(fieldName), MsgIcon::Critical, MsgButtons::OK, fieldName);
    // Focus is moved only to a visible box, since a hidden one cannot take it.
    if (textBox->isVisible())
        textBox->setFocus();
    return false;
}

bool CheckNumberRange(QWidget *textBox, const QString &fieldName, qint64 min, qint64 max)
{
    std::optional<TextBox> box = textBoxOf(textBox, OnFailure::Report);
    if (!box)
        return false;
    QString digits = box->text().trimmed();
    // Commas are removed so that a grouped amount such as "1,000" is read as 1000.
    digits.remove(QLatin1Char(','));
    // An empty box passes; emptiness is for CheckRequiredText to judge.
    if (digits.isEmpty())
        return true;
    bool ok = false;
    // toLongLong fails on any non-digit and on values beyond qint64.
    const qlonglong n = digits.toLongLong(&ok);
    // This decides which message is shown. Digits that fail only because they overflow qint64
    // still count as a number and get the range message.
    const bool isNumber = std::all_of(digits.cbegin() + ((digits.startsWith(u'-') || digits.startsWith(u'+')) ? 1 : 0),
                                      digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (ok && n >= min && n <= max)
        return true;
    // The English locale groups the bounds with commas, as "1,000".
    const QLocale c(QLocale::English, QLocale::UnitedStates);
    // A lone sign passes the digit test because nothing follows it, so it is sent to the "numbers
    // only" message instead.
    const bool signOnly = digits == QLatin1String("-") || digits == QLatin1String("+");
    const QString text = isNumber && !signOnly
                             ? QStringLiteral("%1 : 입력할 수 있는 범위(%2 ~ %3)를 벗어났습니다.")
                                   .arg(fieldName, c.toString(min), c.toString(max))
                             : QStringLiteral("%1 : 숫자만 입력하여 주십시오.").arg(fieldName);
    MsgBox(text, MsgIcon::Exclamation, MsgButtons::OK, fieldName);
    if (textBox->isVisible())
        textBox->setFocus();
    return false;
}

bool LimitInputBytes(QWidget *textBox, int maxBytes)
{
    std::optional<TextBox> box = textBoxOf(textBox, OnFailure::Report);
    if (!box)
        return false;
    const QString text = box->text();
    // False means the text already fitted and nothing changed; true means text was cut.
    if (AnsiByteLength(text) <= maxBytes)
        return false;
    const MaskedText kept = LimitTextBytes(text, box->caret(), maxBytes);
    box->setText(kept.text);
    box->setCaret(kept.caret);
    return true;
}

namespace {
// Holds a box to its byte limit for what the user types. A stored value
// longer than the limit stays whole: the limit then is the text as it was
// before the edit, so new typing stops while deleting still works.
class ByteLimit : public QObject {
public:
    // The limit is the box's child and is deleted with it.
    ByteLimit(QWidget *box, int maxBytes)
        : QObject(box)
        , m_box(box)
        , m_maxBytes(maxBytes)
    {
    }

    // The text set by code, or left by the last edit.
    void accept() { m_accepted = TextBox::of(m_box)->text(); }

    void edited()
    {
        // LimitInputBytes writes the box, which signals again. This flag keeps that signal from
        // starting a second pass.
        if (m_limiting)
            return;
        m_limiting = true;
        // The limit is never below the accepted text. For example, with limit 10 and a stored
        // 14-byte value, deleting to 12 bytes is kept. The next edit is then held to 12.
        LimitInputBytes(m_box, std::max(m_maxBytes, AnsiByteLength(m_accepted)));
        m_limiting = false;
        // The text just left becomes the new accepted text.
        accept();
    }

    bool limiting() const { return m_limiting; }

private:
    QWidget *m_box;
    int m_maxBytes;
    QString m_accepted;
    bool m_limiting = false;
};
} // namespace

void InstallByteLimit(QWidget *textBox, int maxBytes)
{
    // Controls that TextBox cannot read get no limit.
    if (!textBox || !TextBox::of(textBox))
        return;
    auto *limit = new ByteLimit(textBox, maxBytes);
    // The text present at install time is accepted, so an over-long stored value is not cut.
    limit->accept();
    QLineEdit *line = qobject_cast<QLineEdit *>(textBox);
    if (auto *combo = qobject_cast<QComboBox *>(textBox))
        line = combo->lineEdit();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(textBox))
        line = spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    // Text set by code is left alone: only what the user types is held.
    if (line) {
        // textEdited comes before textChanged for the same edit.
        QObject::connect(line, &QLineEdit::textEdited, limit, &ByteLimit::edited);
        // Text set by code is accepted as it is. During a pass the flag skips this, and edited()
        // accepts the result itself.
        QObject::connect(line, &QLineEdit::textChanged, limit, [limit] {
            if (!limit->limiting())
                limit->accept();
        });
        return;
    }
    // Text edits signal the same way for typing and for text set by code. A nonzero BusyFlag is
    // taken to mean code is setting the text, which is then accepted and not limited.
    auto limitUnlessBusy = [limit] {
        if (limit->limiting())
            return;
        if (BusyFlag == 0)
            limit->edited();
        else
            limit->accept();
    };
    if (auto *plain = qobject_cast<QPlainTextEdit *>(textBox))
        QObject::connect(plain, &QPlainTextEdit::textChanged, limit, limitUnlessBusy);
    else if (auto *rich = qobject_cast<QTextEdit *>(textBox))
        QObject::connect(rich, &QTextEdit::textChanged, limit, limitUnlessBusy);
}

void InstallAmountBox(QWidget *textBox, int maxDigits, std::function<void()> changed)
{
    auto *line = qobject_cast<QLineEdit *>(textBox);
    // Only plain line edits are handled; other controls are left as they are.
    if (!line)
        return;
    QObject::connect(line, &QLineEdit::textEdited, line, [line, maxDigits, changed = std::move(changed)] {
        // Edits made while BusyFlag is set are not formatted, and changed is not called.
        if (BusyFlag)
            return;
        QString text = line->text();
        int caret = line->cursorPosition();
        const auto digits = [&text] { return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }); };
        // As Backspaces at the caret would, then from the end.
        for (int i = caret - 1; digits() > maxDigits && i >= 0; --i)
            if (text[i].isDigit()) {
                text.remove(i, 1);
                --caret;
            }
        // If the digits before the caret were not enough, characters are cut from the end until
        // the count fits.
        while (digits() > maxDigits)
            text.chop(1);
        // The text is written back only when something was removed. Grouping follows in either
        // case, using the caret set here.
        if (text != line->text()) {
            line->setText(text);
            line->setCursorPosition(caret);
        }
        FormatNumberText(line);
        // changed runs after every user edit that was not skipped for BusyFlag, whether or not
        // anything was cut.
        if (changed)
            changed();
    });
}

void FormatNumberText(QWidget *textBox)
{
    std::optional<TextBox> box = textBoxOf(textBox, OnFailure::Report);
    if (!box)
        return;
    const MaskedText masked = NumberMaskText(box->text(), box->caret());
    if (masked.text == box->text())
        return; // a selection the user made stays
    box->setText(masked.text);
    box->setCaret(masked.caret);
}

void ApplyInputMask(QWidget *textBox, const QString &mode)
{
    std::optional<TextBox> box = textBoxOf(textBox, OnFailure::Report);
    if (!box)
        return;
    const MaskedText masked = SeparatorMaskText(box->text(), box->caret(), mode);
    // The masked text and its adjusted caret are written back together, so the caret keeps its
    // place across added dashes.
    box->setText(masked.text);
    box->setCaret(masked.caret);
}

void FormatPhoneText(QWidget *textBox)
{
    applyMask(textBox, OnFailure::Report, PhoneMaskText);
}

void FormatPhoneNoText(QWidget *textBox)
{
    // An unsupported control throws here, where FormatPhoneText reports it; the 0505 rule applies
    // only here.
    applyMask(textBox, OnFailure::Raise, PhoneNoMaskText);
}

void FormatRegNoText(QWidget *textBox)
{
    // An unsupported or null control is passed over silently.
    applyMask(textBox, OnFailure::Ignore, RegNoMaskText);
}

void FormatDateText(QWidget *textBox)
{
    applyMask(textBox, OnFailure::Report, DateMaskText);
}

void FormatDateInputText(QWidget *textBox)
{
    std::optional<TextBox> box = textBoxOf(textBox, OnFailure::Raise);
    if (!box)
        return;
    box->setText(DateInputText(box->text()));
    // Caret 10 is the end of "yyyy-mm-dd". For shorter text it is clamped to the end.
    box->setCaret(10);
}

bool ValidateDateText(QWidget *textBox)
{
    std::optional<TextBox> box = textBoxOf(textBox, OnFailure::Raise);
    if (!box)
        return false;
    const QString text = box->text().trimmed();
    // An empty box counts as valid.
    if (text.isEmpty() || IsDateText(text))
        return true;
    // Invalid text is cleared and the focus is put back in the box before the message is shown.
    box->setText(QString());
    textBox->setFocus();
    MsgBox(kInvalidDateText, MsgIcon::Critical, MsgButtons::OK, kInvalidDateTitle);
    return false;
}

QString GetLastDayOfMonth(const QString &month)
{
    const QString day = LastDayOfMonthText(month, QDate::currentDate());
    // The error is reported, but the empty text is still returned to the caller.
    if (day.isEmpty())
        fail(OnFailure::Report, typeMismatch(month));
    return day;
}

QString GetWeekdayName(const QDate &date)
{
    if (!date.isValid()) {
        // An invalid date is reported and gives "". GetDayOfWeekName throws instead.
        fail(OnFailure::Report, typeMismatch(QString()));
        return {};
    }
    return WeekdayName(date);
}

QString GetWeekdayName(const QString &date)
{
    const QDate d = DateFromText(date);
    if (!d.isValid()) {
        fail(OnFailure::Report, typeMismatch(date));
        return {};
    }
    return WeekdayName(d);
}

QString GetDayOfWeekName(const QDate &date)
{
    // Same result as GetWeekdayName, but an invalid date throws DbException instead of being
    // reported.
    if (!date.isValid())
        throw DbException(typeMismatch(QString()));
    return WeekdayName(date);
}

QString GetDayOfWeekName(const QString &date)
{
    const QDate d = DateFromText(date);
    if (!d.isValid())
        throw DbException(typeMismatch(date));
    return WeekdayName(d);
}

QString GetUserLevelText()
{
    return UserLevelText(CurrentUserLevel);
}

void SetBusyCursor(int busy, QWidget *window)
{
    // BusyFlag takes any value given. Only -1 (busy) and 0 (idle) change a pointer.
    BusyFlag = busy;
    if (busy != -1 && busy != 0)
        return;
    // Without a window, the program-wide pointer is set.
    if (!window) {
        SetMousePointer(busy == -1 ? MousePointer::Hourglass : MousePointer::Default);
        return;
    }
    // The window's own pointer, so that DbOpen's reset of the program pointer
    // leaves the hourglass of a window that is still busy.
    auto &windows = busyWindows();
    // Entries for deleted windows and for this window are dropped first, so a window is never
    // listed twice. At 0 it simply stays off the list.
    std::erase_if(windows, [window](const QPointer<QWidget> &w) { return !w || w == window; });
    if (busy == -1) {
        window->setCursor(Qt::WaitCursor);
        windows.emplace_back(window);
    } else {
        window->unsetCursor();
    }
}

void ClearBusyCursors()
{
    for (const QPointer<QWidget> &w : busyWindows()) {
        if (w)
            w->unsetCursor();
    }
    // Every listed window has its pointer reset, and the list is emptied.
    busyWindows().clear();
}

void FitComboDropWidth(QWidget *, QComboBox *combo)
{
    if (!combo)
        return;
    const QFontMetrics metrics(combo->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    // The popup's minimum width is the widest item text plus 100 pixels, so the list may be wider
    // than the combo itself.
    combo->view()->setMinimumWidth(widest + 100);
}

void InstallFocusColour(QWidget *textBox, QWidget *panel)
{
    // The panel is optional; without it only the box is coloured.
    if (textBox)
        new FocusColourFilter(textBox, panel);
}

QString TagOf(const QWidget *control)
{
    // The tag is the "Tag" dynamic property. A control without one, or a null control, gives an
    // empty string.
    return control ? control->property("Tag").toString() : QString();
}

void SetTag(QWidget *control, const QString &tag)
{
    if (control)
        control->setProperty("Tag", tag);
}
