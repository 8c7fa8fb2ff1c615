/*
 * Styles calendars the Korean way, places an in-dialog panel, and parses typed dates for two event
 * filters: TypedDateFilter for date boxes and TypedDateTextFilter for text boxes. Each filter's
 * take() runs TypedDate and either sets the day or puts back the box's value and shows the
 * invalid-date box. The Accept routines attach at most one filter per box, found again by its
 * object name; the filter is a child of the box, so it lives and dies with it.
 */
#include "Calendar.h"

#include "Format.h"
#include "MsgBox.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QLocale>
#include <QTextCharFormat>

void UseKoreanCalendar(QCalendarWidget *calendar)
{
    // Read before the locale change so that the same day can be selected again afterwards.
    const QDate selected = calendar->selectedDate();
    calendar->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    calendar->setFirstDayOfWeek(Qt::Sunday);
    // A locale change moves the days under a marked cell that stays put.
    {
        // Re-selecting the day with signals blocked keeps listeners from seeing a selection
        // change.
        const QSignalBlocker quiet(calendar);
        calendar->setSelectedDate(selected);
    }
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QTextCharFormat saturday = calendar->weekdayTextFormat(Qt::Saturday);
    saturday.setForeground(QColor(Qt::blue));
    calendar->setWeekdayTextFormat(Qt::Saturday, saturday);
    QTextCharFormat sunday = calendar->weekdayTextFormat(Qt::Sunday);
    sunday.setForeground(QColor(Qt::red));
    calendar->setWeekdayTextFormat(Qt::Sunday, sunday);
}

void ShowPanelInside(QWidget *panel, const QPoint &wanted)
{
    // Sizes the panel first so that the width and height used below are its real ones.
    panel->adjustSize();
    QPoint at = wanted;
    if (QWidget *host = panel->parentWidget()) {
        // A dialog smaller than the panel grows so that none of it is cut off.
        if (host->isWindow() && (host->width() < panel->width() || host->height() < panel->height()))
            host->resize(qMax(host->width(), panel->width()), qMax(host->height(), panel->height()));
        // Clamps into 0 to host width minus panel width; qMax(0, …) keeps that bound from going
        // negative. Example: host 400 wide, panel 300, wanted x 250 gives 100.
        at.setX(qBound(0, at.x(), qMax(0, host->width() - panel->width())));
        at.setY(qBound(0, at.y(), qMax(0, host->height() - panel->height())));
    }
    panel->move(at);
    panel->show();
    panel->raise();
}

QDate TypedDate(const QString &typed, const QDate &today)
{
    static const QRegularExpression separators(QStringLiteral("[-./]"));
    const QString t = typed.trimmed();
    // "2026-12-14" splits into three parts; "20261214" stays one part of 8 and becomes 2026, 12,
    // 14; "1214" becomes 12, 14 and gets this year below.
    QStringList parts = t.split(separators);
    if (parts.size() == 1) {
        const QString d = parts.front();
        if (d.size() == 8)
            parts = {d.left(4), d.mid(4, 2), d.right(2)};
        else if (d.size() == 6)
            parts = {d.left(2), d.mid(2, 2), d.right(2)};
        else if (d.size() == 4)
            parts = {d.left(2), d.right(2)};
        else
            return {};
    }
    if (parts.size() == 2)
        parts.prepend(QString::number(today.year()));
    if (parts.size() != 3)
        return {};
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The year may have up to 4 characters, month and day up to 2; an empty part (as in
        // "12--14"), a longer one or one that is not a number refuses the text.
        bool ok = !parts[i].isEmpty() && parts[i].size() <= (i == 0 ? 4 : 2);
        numbers[i] = ok ? parts[i].toInt(&ok) : 0;
        if (!ok)
            return {};
    }
    // A year of one or two digits counts from 2000, so "261214" is 2026-12-14; a three-digit year
    // is refused.
    if (parts[0].size() <= 2)
        numbers[0] += 2000;
    else if (parts[0].size() != 4)
        return {};
    // QDate gives an invalid date for an impossible day such as month 13 or February 30.
    return QDate(numbers[0], numbers[1], numbers[2]);
}

namespace {

// Digits, and separators after the first digit, collect in m_typed and show in the box's line
// edit; those keys are eaten, so the date box's own sections do not change while the user types.
class TypedDateFilter : public QObject {
public:
    explicit TypedDateFilter(QDateEdit *box)
        : QObject(box)
        , m_box(box)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Focus in starts a fresh text and focus out takes a pending one; both return false so the
        // box still handles its focus.
        if (event->type() == QEvent::FocusIn) {
            m_typed.clear();
            return false;
        }
        if (event->type() == QEvent::FocusOut) {
            if (!m_typed.isEmpty())
                take();
            return false;
        }
        if (event->type() != QEvent::KeyPress || m_box->isReadOnly())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl and Alt shortcuts pass through untouched.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const QString text = key->text();
        const QChar c = text.size() == 1 ? text.front() : QChar();
        if (c.isDigit() || (!m_typed.isEmpty() && (c == u'-' || c == u'.' || c == u'/'))) {
            m_typed += c;
            show();
            // Eight digits with no separator (yyyyMMdd) are complete and taken at once; with
            // separators the tenth character ends the text, as in "2026-12-14".
            if (m_typed.size() == 8 && !m_typed.contains(QRegularExpression(QStringLiteral("\\D"))))
                take();
            else if (m_typed.size() >= 10)
                take();
            return true;
        }
        // With nothing typed, every other key behaves as usual.
        if (m_typed.isEmpty())
            return false;
        switch (key->key()) {
        case Qt::Key_Backspace:
            m_typed.chop(1);
            if (m_typed.isEmpty())
                restore();
            else
                show();
            return true;
        case Qt::Key_Escape:
            m_typed.clear();
            restore();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // The key goes on (Enter moves on) only after a real day.
            return !take();
        default:
            // While a text is being typed, any other key is swallowed.
            return true;
        }
    }

private:
    void show()
    {
        // The line edit's signals are blocked while the raw text is written into it.
        const QSignalBlocker blocker(m_box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly));
        if (QLineEdit *line = m_box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
            line->setText(m_typed);
    }
    // Setting the box's own date again redraws its display over the typed text.
    void restore() { m_box->setDate(m_box->date()); }
    bool take()
    {
        const QDate day = TypedDate(m_typed, QDate::currentDate());
        m_typed.clear();
        // A day outside the box's minimum and maximum dates is refused like one that does not
        // exist.
        const bool ok = day.isValid() && day >= m_box->minimumDate() && day <= m_box->maximumDate();
        if (ok)
            m_box->setDate(day);
        // Runs in both cases, so the display shows the box's date, new or kept.
        restore();
        if (!ok)
            MsgBox(kInvalidDateText, MsgIcon::Critical, MsgButtons::OK, kInvalidDateTitle);
        return ok;
    }

    QDateEdit *m_box;
    QString m_typed;
};

// Leaves typing alone and compares the text with m_taken, the text last accepted; only a changed
// text is parsed.
class TypedDateTextFilter : public QObject {
public:
    explicit TypedDateTextFilter(QLineEdit *box)
        : QObject(box)
        , m_box(box)
        , m_taken(box->text())
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // Recording the text on focus in means that leaving the box unchanged shows no box and
            // rewrites nothing.
            m_taken = m_box->text();
        } else if (event->type() == QEvent::FocusOut) {
            if (m_box->text() != m_taken)
                take();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter and Tab are eaten only when the text changed and names no day; otherwise they
            // go on.
            const bool leaves = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab
                                || key == Qt::Key_Backtab;
            // The key goes on only with a real day.
            return leaves && m_box->text() != m_taken && !take();
        }
        return false;
    }

private:
    bool take()
    {
        const QString typed = m_box->text().trimmed();
        const QDate day = TypedDate(typed, QDate::currentDate());
        const bool ok = typed.isEmpty() || day.isValid();
        // An empty text is kept empty, a real day is written as yyyy-MM-dd ("261214" becomes
        // "2026-12-14"), and a refused text puts m_taken back.
        m_taken = !ok ? m_taken : typed.isEmpty() ? QString() : day.toString(QStringLiteral("yyyy-MM-dd"));
        m_box->setText(m_taken);
        if (!ok)
            MsgBox(kInvalidDateText, MsgIcon::Critical, MsgButtons::OK, kInvalidDateTitle);
        return ok;
    }

    QLineEdit *m_box;
    QString m_taken; // the box's text as last taken
};

} // namespace

void AcceptTypedDateText(QLineEdit *box)
{
    static const char *const kName = "typedDateTextFilter";
    // A box that already has the filter is left as it is.
    if (!box || box->findChild<QObject *>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
        return;
    box->setReadOnly(false);
    (new TypedDateTextFilter(box))->setObjectName(QLatin1String(kName));
}

void AcceptTypedDates(QDateEdit *box)
{
    static const char *const kName = "typedDateFilter";
    // The read-only state is left alone here; the filter checks it on each key press.
    if (box && !box->findChild<QObject *>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
        (new TypedDateFilter(box))->setObjectName(QLatin1String(kName));
}
