/*
 * Shows a month of schedule entries as a six-week calendar grid, beside a day panel that lists the
 * selected day's entries with their text and result. Moving to another month rebuilds the grid
 * with SetDays (day numbers and holidays) and then appends entry subjects to the day cells through
 * SetMonthData in month mode. Clicking a day runs SetMonthData in day mode to fill the list, and a
 * row change shows that row's texts. BusyFlag is nonzero while the window is built and during
 * queries, and it blocks clicks and keys. Entries are added and edited in the dlgUpdateMonth
 * editor; deleting a repeated entry first asks for its scope in the PlLoopQer panel.
 */
#include "frmMonthDays.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "MsgBox.h"
#include "Rights.h"
#include "SchedulePrint.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgUpdateMonth.h"
#include "OfficeProcedures.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Rights on this screen code control reading, adding, editing and deleting.
const QString kScreen = QStringLiteral("X0006");
const QString kEditor = QStringLiteral("dlgUpdateMonth");
const QStringList kMonthDaysWeekdays{QStringLiteral("일요일"), QStringLiteral("월요일"), QStringLiteral("화요일"),
                            QStringLiteral("수요일"), QStringLiteral("목요일"), QStringLiteral("금요일"),
                            QStringLiteral("토요일")};
const QColor kRed(255, 0, 0);
const QColor kDarkBlue(0, 0, 192);

// Cells run Sunday first, so column 0 is red and column 6 dark blue. The rest get an invalid
// colour, which styleCell leaves out of the style.
QColor columnColour(int cell)
{
    const int col = cell % 7;
    return col == 0 ? kRed : col == 6 ? kDarkBlue : QColor();
}

// Stores the selection and the colour as properties so markCell and the holiday pass can restyle a
// cell without losing either.
void styleCell(QPushButton *b, const QColor &fore, bool selected)
{
    QString css = QStringLiteral("QPushButton { text-align: left; padding: 2px; font-family: '굴림'; font-size: 9pt; "
                                 "background: %1; font-weight: %2;")
                      .arg(selected ? QStringLiteral("#C0C0C0") : QStringLiteral("white"),
                           selected ? QStringLiteral("bold") : QStringLiteral("normal"));
    if (fore.isValid())
        css += QStringLiteral(" color: %1;").arg(fore.name());
    b->setStyleSheet(css + QStringLiteral(" }"));
    b->setProperty("selectedCell", selected);
    b->setProperty("foreColour", fore);
}

} // namespace

frmMonthDays::frmMonthDays(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMonthDays"));
    setWindowTitle(QStringLiteral("일정관리"));
    // Stays -1 while the widgets are built, so signals raised meanwhile, such as the grid's row
    // change, are ignored until it is set to 0 at the end.
    BusyFlag = -1;
    auto *root = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("일정관리"), this);
    root->addWidget(title);

    auto *bar = new QHBoxLayout;
    const char *stepCaptions[] = {"◀", "▶", "◀◀", "▶▶"};
    for (int i = 0; i < 4; ++i) {
        BtnMoveMonth[size_t(i)] = new QPushButton(QString::fromUtf8(stepCaptions[i]), this);
        connect(BtnMoveMonth[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnMoveMonth_Click(i); });
    }
    PlMonth = new QLabel(this);
    bar->addWidget(BtnMoveMonth[Step::PrevYear]);
    bar->addWidget(BtnMoveMonth[Step::PrevMonth]);
    bar->addWidget(PlMonth);
    bar->addWidget(BtnMoveMonth[Step::NextMonth]);
    bar->addWidget(BtnMoveMonth[Step::NextYear]);
    bar->addStretch();
    BtnFunc[Func::Print] = new QPushButton(QStringLiteral("인쇄(F7)"), this);
    BtnFunc[Func::Close] = new QPushButton(QStringLiteral("닫기(E)"), this);
    bar->addWidget(BtnFunc[Func::Print]);
    bar->addWidget(BtnFunc[Func::Close]);
    root->addLayout(bar);

    auto *body = new QHBoxLayout;
    auto *calendar = new QVBoxLayout;
    PlNowMonth = new QLabel(this);
    calendar->addWidget(PlNowMonth);
    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    for (int c = 0; c < 7; ++c) {
        auto *week = new QLabel(kMonthDaysWeekdays[c], this);
        week->setAlignment(Qt::AlignCenter);
        week->setStyleSheet(QStringLiteral("background: #C0C0C0;%1")
                                .arg(c == 0 ? QStringLiteral(" color: #FF0000;")
                                            : c == 6 ? QStringLiteral(" color: #0000C0;") : QString()));
        grid->addWidget(week, 0, c);
    }
    // 42 cells are six weeks of seven days, enough for any month: the last day falls at most in
    // cell 6 + 31 - 1 = 36.
    for (int i = 0; i < 42; ++i) {
        auto *cell = new QPushButton(this);
        cell->setObjectName(QStringLiteral("BtnDays_%1").arg(i));
        cell->setMinimumSize(84, 70);
        // The entries' texts must not widen a day: seven equal columns.
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        BtnDays[size_t(i)] = cell;
        grid->addWidget(cell, 1 + i / 7, i % 7);
        connect(cell, &QPushButton::clicked, this, [this, i] { BtnDays_Click(i); });
    }
    for (int c = 0; c < 7; ++c)
        grid->setColumnStretch(c, 1);
    calendar->addLayout(grid, 1);
    body->addLayout(calendar, 1);

    auto *day = new QVBoxLayout;
    auto *header = new QHBoxLayout;
    Panel1 = new QLabel(this);
    // Room for the longest day text in the window's font; the panel widens for it.
    Panel1->setMinimumWidth(Panel1->fontMetrics().horizontalAdvance(QStringLiteral("0000년 00월 00일 수요일"))
                            + 2 * Panel1->margin() + 4);
    header->addWidget(Panel1, 1);
    const char *funcCaptions[] = {"등록", "수정", "삭제"};
    for (int i = 0; i < 3; ++i) {
        BtnFunc[size_t(i)] = new QPushButton(QString::fromUtf8(funcCaptions[i]), this);
        header->addWidget(BtnFunc[size_t(i)]);
    }
    day->addLayout(header);
    // Print and Close were created in the bar above. All five buttons are wired only here, once
    // the three day buttons exist.
    for (int i : {Func::Add, Func::Edit, Func::Delete, Func::Print, Func::Close})
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });

    PlLoopQer = new QFrame(this);
    PlLoopQer->setFrameShape(QFrame::Box);
    auto *loop = new QVBoxLayout(PlLoopQer);
    auto *loopTitle = new QHBoxLayout;
    LblLoopTag = new QLabel(QStringLiteral("반복일정 수정확인"), PlLoopQer);
    BtnLoop[Loop::Close] = new QPushButton(QStringLiteral("X"), PlLoopQer);
    loopTitle->addWidget(LblLoopTag, 1);
    loopTitle->addWidget(BtnLoop[Loop::Close]);
    loop->addLayout(loopTitle);
    const char *loopCaptions[] = {" 선택한 일정만 수정", " 앞으로 반복되는 모든 일정 수정", " 모든 반복 일정 수정"};
    for (int i = 0; i < 3; ++i) {
        OptLoop[size_t(i)] = new QRadioButton(QString::fromUtf8(loopCaptions[i]), PlLoopQer);
        loop->addWidget(OptLoop[size_t(i)]);
        connect(OptLoop[size_t(i)], &QRadioButton::clicked, this, [this, i] { OptLoop_Click(i); });
    }
    BtnLoop[Loop::Confirm] = new QPushButton(QStringLiteral("확인"), PlLoopQer);
    loop->addWidget(BtnLoop[Loop::Confirm]);
    for (int i = 0; i < 2; ++i)
        connect(BtnLoop[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnLoop_Click(i); });
    // Hidden until deleting a repeated entry needs a scope.
    PlLoopQer->hide();
    day->addWidget(PlLoopQer);

    fpSpread = new SpreadGrid(this);
    fpSpread->setObjectName(QStringLiteral("fpSpread"));
    InitSpreadStyle(fpSpread);
    // Eight columns take the eight values of each day row. Only type, time and subject are shown;
    // the hidden ones hold the id, date, text, result and loop flag that the panel, the editor and
    // delete read.
    fpSpread->SetMaxCols(8);
    fpSpread->SetMaxRows(0);
    const struct {
        int col;
        const char *heading;
        double width;
    } columns[] = {{Col::Type, "구분", 5}, {Col::Time, "시간", 5}, {Col::Subject, "제목", 27}};
    for (const auto &c : columns) {
        fpSpread->SetColHeader(c.col, QString::fromUtf8(c.heading));
        fpSpread->SetColWidth(c.col, c.width);
    }
    fpSpread->SetColAlign(Col::Type, Qt::AlignCenter);
    fpSpread->SetColAlign(Col::Time, Qt::AlignCenter);
    for (int col : {Col::Id, Col::Date, Col::Text, Col::Result, Col::Loop})
        fpSpread->SetColHidden(col, true);
    fpSpread->SetRowHeight(0, 18);
    day->addWidget(fpSpread, 1);
    // Ignored while BusyFlag is set, so the row changes SetMonthData makes itself do not refresh
    // the panel; it calls showSelectedRow at its end.
    connect(fpSpread, &SpreadGrid::activeRowChanged, this, [this] {
        if (!BusyFlag)
            showSelectedRow();
    });
    connect(fpSpread, &SpreadGrid::cellDoubleClicked, this, [this] { BtnFunc_Click(Func::Edit); });

    PlContentSubject = new QLabel(this);
    day->addWidget(PlContentSubject);
    for (int i = 0; i < 2; ++i) {
        LblContent[size_t(i)] = new QLabel(this);
        LblContent[size_t(i)]->setWordWrap(true);
        LblContent[size_t(i)]->setTextFormat(Qt::PlainText);
        LblContent[size_t(i)]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        LblContent[size_t(i)]->setFrameShape(QFrame::Box);
        day->addWidget(LblContent[size_t(i)], 1);
    }
    PlContentSubject->setTextFormat(Qt::PlainText);
    auto *dayPanel = new QWidget(this);
    dayPanel->setLayout(day);
    // A fixed width of at least 320 pixels, so the calendar takes all the remaining room.
    dayPanel->setFixedWidth(qMax(320, dayPanel->minimumSizeHint().width()));
    body->addWidget(dayPanel);
    root->addLayout(body, 1);

    const QDate today = QDate::currentDate();
    // The window opens on the current month with today selected. Entries are fetched only on the
    // first activation.
    setMonth(QDate(today.year(), today.month(), 1));
    m_selected = today.toString(QStringLiteral("yyyy-MM-dd"));
    Panel1->setText(today.toString(QStringLiteral("yyyy년 MM월 dd일")) + u' ' + GetDayOfWeekName(today));
    SetDays();
    m_activateCount = 0;
    BusyFlag = 0;
    resize(1100, 700);
}

void frmMonthDays::setMonth(const QDate &first)
{
    // m_month is the yyyy-MM key that SetDays, SetMonthData and the day selection build on.
    m_month = first.toString(QStringLiteral("yyyy-MM"));
    PlMonth->setText(first.toString(QStringLiteral("yyyy년 MM월")));
    PlNowMonth->setText(PlMonth->text() + QStringLiteral(" 월간일정"));
}

void frmMonthDays::Form_Activate()
{
    if (m_activateCount == 0) {
        if (!CanRead(kScreen)) {
            // Never left on screen (nor asked twice): it closes once the
            // rights box is answered, queued as this runs inside its own show.
            ++m_activateCount;
            QMetaObject::invokeMethod(this, &frmMonthDays::unloadWindow, Qt::QueuedConnection);
            return;
        }
        // SetMonthData needs an open connection, so the caller opens and closes it around the
        // call.
        if (DbOpenWithRetry()) {
            SetMonthData(m_month, QStringLiteral("0"));
            DbClose();
        }
    }
    ++m_activateCount;
}

void frmMonthDays::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first show runs Form_Activate, which lifts the count above 0; after that only event
    // counts activations.
    if (m_activateCount == 0)
        Form_Activate();
}

bool frmMonthDays::event(QEvent *event)
{
    // Later activations are only counted; the data is not fetched again.
    if (event->type() == QEvent::WindowActivate && m_activateCount > 0)
        ++m_activateCount;
    return QWidget::event(event);
}

void frmMonthDays::SetDays()
{
    const QDate first = QDate::fromString(m_month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    // Qt numbers Monday 1 to Sunday 7, so the modulo puts Sunday at 0. A month that starts on a
    // Wednesday (3) puts day 1 in cell 3.
    const int offset = first.dayOfWeek() % 7; // Sunday first
    const int today = QDate::currentDate().day();
    for (int i = 0; i < 42; ++i) {
        // Every cell is reset first, so cells outside the month keep an empty tag, no text and no
        // selection.
        m_dayTags[size_t(i)].clear();
        BtnDays[size_t(i)]->setText(QString());
        styleCell(BtnDays[size_t(i)], columnColour(i), false);
    }
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        const int cell = offset + d - 1;
        m_dayTags[size_t(cell)] = QString::number(d);
        BtnDays[size_t(cell)]->setText(QString::number(d));
        styleCell(BtnDays[size_t(cell)], columnColour(cell), d == today);
    }
    // The holiday pass opens its own connection and closes it after the query.
    if (!DbOpenWithRetry())
        return;
    if (DbOpenProc(QStringLiteral("sR_Holiday"), {m_month})) {
        const Recordset holidays = DbRecordset;
        for (const QVariantList &row : holidays.Rows()) {
            // The last two characters of the first column give the day. The cell shows that day
            // with the third column's name and turns red, keeping its selection.
            const int day = row.value(0).toString().right(2).toInt();
            for (int i = 0; i < 42; ++i) {
                // Blank cells are skipped even when a row's day parses as 0, which their empty tag
                // would also give.
                if (m_dayTags[size_t(i)].toInt() != day || m_dayTags[size_t(i)].isEmpty())
                    continue;
                BtnDays[size_t(i)]->setText(QString::number(day) + u' ' + row.value(2).toString().trimmed());
                styleCell(BtnDays[size_t(i)], kRed, BtnDays[size_t(i)]->property("selectedCell").toBool());
            }
        }
    }
    DbClose();
}

void frmMonthDays::SetMonthData(const QString &nDate, const QString &nType)
{
    // The busy state lasts until the end of this method and is also reset after a failed query.
    SetBusyCursor(-1, this);
    // Type "0" is month mode: the date is cut to yyyy-MM, and each entry's subject from column 4
    // is appended to its day's cell on a new ▣ line. Type "1" is day mode and fills the grid.
    const bool month = nType == QLatin1String("0");
    // The list is emptied in both modes, so a month refresh also clears the day list until a day
    // query fills it again.
    fpSpread->SetMaxRows(0);
    PositionalArgs<ScheduleListArg::Index> args;
    args[ScheduleListArg::Date] = month ? nDate.left(7) : nDate;
    args[ScheduleListArg::Kind] = nType;
    args[ScheduleListArg::Admin] = CurrentAdminId;
    // The caller must already have opened the connection; this method neither opens nor closes it.
    if (!DbOpenProc(QStringLiteral("sR_DaysMonth"), args.list())) {
        SetBusyCursor(0, this);
        return;
    }
    const Recordset rows = DbRecordset;
    if (month) {
        for (const QVariantList &row : rows.Rows()) {
            // The last two characters of the third column give the entry's day.
            const int day = row.value(2).toString().trimmed().right(2).toInt();
            for (int i = 0; i < 42; ++i)
                if (!m_dayTags[size_t(i)].isEmpty() && m_dayTags[size_t(i)].toInt() == day)
                    BtnDays[size_t(i)]->setText(BtnDays[size_t(i)]->text() + QStringLiteral("\n▣ ")
                                                + row.value(4).toString().trimmed());
        }
    } else {
        fpSpread->SetMaxRows(rows.RecordCount());
        int r = 0;
        for (const QVariantList &row : rows.Rows()) {
            ++r;
            // Record values 0 to 7 go to grid columns 1 to 8.
            for (int c = 0; c < 8; ++c)
                fpSpread->SetText(c + 1, r, row.value(c).toString());
        }
        // The first row is made active so the panel shows it. With no rows, showSelectedRow clears
        // the panel.
        if (r > 0)
            fpSpread->SetActiveRow(1);
        showSelectedRow();
    }
    SetBusyCursor(0, this);
}

void frmMonthDays::showSelectedRow()
{
    // An active row below 1 falls back to the first row. With no rows, all three texts are
    // cleared.
    const int row = fpSpread->MaxRows() > 0 ? qMax(1, fpSpread->ActiveRow()) : 0;
    PlContentSubject->setText(row ? fpSpread->Text(Col::Subject, row).trimmed() : QString());
    LblContent[Content::Text]->setText(row ? fpSpread->Text(Col::Text, row).trimmed() : QString());
    LblContent[Content::Result]->setText(row ? fpSpread->Text(Col::Result, row).trimmed() : QString());
}

void frmMonthDays::markCell(int index)
{
    // Each cell keeps the colour stored by styleCell, so holidays stay red; only the clicked cell
    // turns grey and bold.
    for (int i = 0; i < 42; ++i)
        styleCell(BtnDays[size_t(i)], BtnDays[size_t(i)]->property("foreColour").value<QColor>(), i == index);
}

void frmMonthDays::BtnDays_Click(int index)
{
    // Cells outside the month have an empty tag, so clicks on them are ignored.
    if (BusyFlag || index < 0 || index > 41 || m_dayTags[size_t(index)].trimmed().isEmpty())
        return;
    markCell(index);
    // The tag is padded to two digits: tag "5" in month yyyy-MM selects yyyy-MM-05. The add editor
    // and the day query take this form, and Panel1 shows it as it is.
    m_selected = m_month + u'-' + m_dayTags[size_t(index)].rightJustified(2, u'0');
    Panel1->setText(m_selected);
    if (CanRead(kScreen) && DbOpenWithRetry()) {
        SetMonthData(m_selected, QStringLiteral("1"));
        DbClose();
    }
}

void frmMonthDays::BtnMoveMonth_Click(int index)
{
    if (BusyFlag)
        return;
    QDate first = QDate::fromString(m_month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    // Any index other than PrevMonth, NextMonth or PrevYear moves one year forward.
    first = index == Step::PrevMonth ? first.addMonths(-1)
            : index == Step::NextMonth ? first.addMonths(1)
            : index == Step::PrevYear  ? first.addYears(-1)
                                       : first.addYears(1);
    setMonth(first);
    // The grid is rebuilt before the month query, because that query appends to the texts SetDays
    // writes.
    SetDays();
    if (CanRead(kScreen) && DbOpenWithRetry()) {
        SetMonthData(m_month, QStringLiteral("0"));
        DbClose();
    }
}

void frmMonthDays::OptLoop_Click(int index)
{
    // The option index is kept as text and passed unchanged as the delete scope.
    m_loopChoice = QString::number(index);
}

void frmMonthDays::BtnLoop_Click(int index)
{
    if (BusyFlag)
        return;
    // Confirm runs the delete again, which now finds a scope chosen and goes on to the question.
    if (index == Loop::Confirm) {
        BtnFunc_Click(Func::Delete);
        return;
    }
    // Closing drops the choice, so the next delete of a repeated entry asks again.
    m_loopChoice.clear();
    PlLoopQer->hide();
}

void frmMonthDays::BtnFunc_Click(int index)
{
    // Close is the highest function index; anything outside Add to Close is ignored.
    if (BusyFlag || index < 0 || index > Func::Close)
        return;
    switch (index) {
    case Func::Add:
        if (CanInsert(kScreen)) {
            // The editor is unloaded before it is loaded again, then gets the selected day as its
            // date.
            WindowRegistry::instance().unload(kEditor);
            if (auto *d = qobject_cast<dlgUpdateMonth *>(WindowRegistry::instance().load(kEditor))) {
                d->setEntryDate(m_selected);
                d->pboolAdd = true;
                d->exec();
            }
        }
        break;
    case Func::Edit: {
        if (!CanUpdate(kScreen) || fpSpread->MaxRows() == 0)
            break;
        // The entry id sits in a hidden column; an active row below 1 uses the first row.
        const QString id = fpSpread->Text(Col::Id, qMax(1, fpSpread->ActiveRow())).trimmed();
        if (id.isEmpty()) {
            MsgBox(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), MsgIcon::Exclamation, MsgButtons::OK,
                   QStringLiteral("일정 수정"));
            break;
        }
        WindowRegistry::instance().unload(kEditor);
        QPointer<dlgUpdateMonth> d = qobject_cast<dlgUpdateMonth *>(WindowRegistry::instance().load(kEditor));
        if (!d)
            break;
        d->pboolAdd = false;
        // Sp_GetMonth loads the entry and shows the editor modally. The QPointer is null if the
        // editor was deleted meanwhile; otherwise the editor is unloaded here.
        d->Sp_GetMonth(id);
        if (d)
            WindowRegistry::instance().unload(kEditor);
        break;
    }
    case Func::Delete:
        if (CanDelete(kScreen))
            deleteEntry();
        break;
    case Func::Print: SetSavePictureBox(); break;
    case Func::Close: unloadWindow(); break;
    default: break;
    }
}

void frmMonthDays::deleteEntry()
{
    if (fpSpread->MaxRows() == 0)
        return;
    const int row = qMax(1, fpSpread->ActiveRow());
    const QString id = fpSpread->Text(Col::Id, row).trimmed();
    if (id.isEmpty()) {
        MsgBox(QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오."), MsgIcon::Critical, MsgButtons::OK,
               QStringLiteral("일정 삭제"));
        return;
    }
    QString scope = QStringLiteral("0");
    // An entry whose loop column is not "0" is repeated and needs a scope; a single entry is
    // deleted with scope "0".
    if (fpSpread->Text(Col::Loop, row).trimmed() != QLatin1String("0")) {
        if (m_loopChoice.isEmpty()) {
            // The preset choice shows as the checked option.
            m_loopChoice = QString::number(LoopScope::All);
            OptLoop[LoopScope::All]->setChecked(true);
            // The first delete only shows the scope panel and returns. Confirm then calls this
            // again with the choice set.
            PlLoopQer->show();
            return;
        }
        scope = m_loopChoice;
    }
    if (MsgBox(QStringLiteral("삭제확인 : ") + fpSpread->Text(Col::Subject, row).trimmed()
                   + QStringLiteral("에 대한 일정을 삭제하시겠습니까.?"),
               MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("일정 삭제"))
        != MsgAnswer::Yes)
        return;
    // A refused answer or a failed connection leaves the scope choice and the panel as they are.
    if (!DbOpenWithRetry())
        return;
    PositionalArgs<ScheduleDeleteArg::Index> entry;
    entry[ScheduleDeleteArg::Entry] = id;
    entry[ScheduleDeleteArg::Scope] = scope;
    // On success the connection is closed, the grid is rebuilt with its own connection, and a new
    // one is opened for both refreshes. The final DbClose closes the connection whether or not the
    // delete succeeded.
    if (DbOpenProc(QStringLiteral("sD_DaysMonth"), entry.list())) {
        DbClose();
        // Each repeated delete asks its scope again.
        m_loopChoice.clear();
        PlLoopQer->hide();
        SetDays();
        if (DbOpenWithRetry()) {
            SetMonthData(m_month, QStringLiteral("0"));
            // The month pass empties the day list, so the query for the selected day runs after
            // it.
            SetMonthData(m_selected, QStringLiteral("1"));
        }
        MsgBox(QStringLiteral("삭제완료 : 정상적으로 해당 일정이 삭제 되었습니다."), MsgIcon::Information, MsgButtons::OK,
               QStringLiteral("일정삭제"));
    }
    DbClose();
}

void frmMonthDays::SetSavePictureBox()
{
    PrintMonthSchedule(*this);
}

void frmMonthDays::unloadWindow()
{
    // Hidden first, then unloaded by the object name set in the constructor.
    hide();
    WindowRegistry::instance().unload(objectName());
}

void frmMonthDays::keyPressEvent(QKeyEvent *event)
{
    // While busy, every key is swallowed, including Esc.
    if (BusyFlag) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_F2: BtnFunc_Click(Func::Add); break;
    case Qt::Key_F3: BtnFunc_Click(Func::Edit); break;
    case Qt::Key_F4: BtnFunc_Click(Func::Delete); break;
    case Qt::Key_Escape: unloadWindow(); break;
    // Other keys go to QWidget and skip the accept below.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}
